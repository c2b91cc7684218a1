#pragma once
// One mission row of the missions panel: it counts the progress reports of
// its code while it is going, and shows its text, progress and state.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/MissionsType.h"

namespace game {

class Mission : public eng::Behaviour {
public:
    int Mission_Max = 0;
    int progress = 0;
    eng::Ref<LocalizationText> describeText;
    eng::Ref<eng::Text> progressText;
    eng::Ref<eng::GameObject> lockText;
    eng::Ref<eng::Image> gou;
    eng::Ref<eng::Button> btn;
    eng::Ref<eng::Slider> slider;
    MissionsType missionsType = MissionsType::win8Stars;
    MissionGrade missionGrade = MissionGrade::daily;
    MissionState missionState = MissionState::Going;
    eng::Ref<eng::Image> Bg;
    eng::Ref<eng::Image> image;
    eng::Ref<eng::Image> ptsImage;

    float percent() const { return Mission_Max > 0 ? static_cast<float>(progress) / static_cast<float>(Mission_Max) : 0.f; }

    // Goal, text and progress of the row's code; the state from the progress.
    void MissionInit();
    // Stores the state and sets the look; a completion that is not an
    // initialisation also adds the mission's points.
    void ChangeState(MissionState state, bool isInit);
    // The progress handler: one unit of `type`.
    void MissionValueChange(MissionsType type);
    // A new daily code drawn for the row (i unused), progress 0, going;
    // false when every daily code is taken.
    bool RefreshMission(int i);
    // The go button: closes the missions panel and, unless this is the
    // harvest mission, opens the latest open level.
    void GotoCompleteBtnClick();
    // Registers the row's handler once; the manager's delegate drops it when the row is destroyed.
    void Bind();

    void Start() override { Bind(); }
    void OnDestroy() override;

    static void Declare(eng::Methods<Mission> m) { m.Call("GotoCompleteBtnClick", &Mission::GotoCompleteBtnClick); }
    void VisitRefs(eng::RefVisitor& v) override {
        v(describeText);
        v(progressText);
        v(lockText);
        v(gou);
        v(btn);
        v(slider);
        v(Bg);
        v(image);
        v(ptsImage);
    }

private:
    eng::Event<MissionsType>::ListenerId listener = 0;
    const void* boundTo = nullptr;  // the manager whose delegate holds the listener
};

}  // namespace game
