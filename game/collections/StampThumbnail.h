#pragma once
// The view of one pack: its picture, name, progress bar and new badge
// (the catalogue, the pack page's header and the completion rewards).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collections/AlbumConfig.h"

namespace game {

class StampThumbnail;

struct StampThumbnailClickEventArgs {
    std::string stampPackName;
};

class StampThumbnail : public eng::Behaviour {
public:
    eng::Event<StampThumbnail*, const StampThumbnailClickEventArgs&> OnStampThumbnailClick;
    eng::Ref<eng::Image> m_Thumbnail;    // the pack picture
    eng::Ref<eng::Image> m_ProgressBar;  // filled by the collected share
    eng::Ref<eng::Text> m_Progress;
    eng::Ref<eng::Text> m_StampName;
    eng::Ref<eng::GameObject> m_NewSign;
    bool m_ShowNewSignStatus = true;  // whether the new badge may show
    eng::Ref<eng::Button> m_StampThumbnailButton;
    StampPackConfig m_StampConfig;

    void Awake() override;
    void Start() override;
    void OnDestroy() override { OnStampThumbnailClick.RemoveAll(); }

    // Keeps the pack's configuration and shows its picture.
    void Init(const StampPackConfig& stampConfig);
    // Progress, name and badge from the album state.
    void UpdateStamp();
    // "Completed" when every card is held, else "current/count"; the bar by the share.
    void UpdateProgress(int current);
    void UpdateText();
    void UpdateStatus(bool status);
    // Raised only when someone listens.
    void StampThumbnailOnClick();
    // The completed look: not tappable, no badge, full bar, "count/count".
    void ShowComplete(const StampPackConfig& config);
    // The progress text fades out, turns to "Completed" and fades back in.
    void ShowCollect();

    void VisitRefs(eng::RefVisitor& v) override {
        OnStampThumbnailClick.VisitRefs(v);
        v(m_Thumbnail);
        v(m_ProgressBar);
        v(m_Progress);
        v(m_StampName);
        v(m_NewSign);
        v(m_StampThumbnailButton);
    }

private:
    bool m_Bound = false;
    int CardCount() const { return m_StampConfig.stampCards.Count(); }
};

}  // namespace game
