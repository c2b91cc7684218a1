// The album's star flight from an opened pack to the map's album button.
#include "engine/tween/Tweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/collections/AlbumCtrl.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/TopCanvas.h"

namespace game {

// Null entries are skipped. With no main panel or album button the target stays a default vector,
// so the stars still fly and are still credited on landing.
void ObjAnimCtrl::CollectStampCardStar(const std::vector<eng::Ref<eng::GameObject>>& starObjs) {
    auto ui = MyUIManager::GetInstance();
    auto hub = ui ? ui->mainPanel : eng::Ref<MainPanel>();
    const eng::Vector3 album = hub && hub->albumRect ? hub->albumRect->GetTransform()->Position() : eng::Vector3{};
    int k = 0;
    for (const auto& star : starObjs) {
        if (!star) continue;
        auto* t = star->GetTransform();
        if (TopCanvas::Rect) t->SetParent(TopCanvas::Rect.Get());
        // Only live stars advance the counter, so gaps in the list leave no pause: the third live
        // star starts at 0.3 s and lands at 0.8 s.
        const float delay = 0.15f * static_cast<float>(k++);
        eng::Ref<eng::GameObject> go = star;
        eng::Tweens::Scale(t, 0.f, 0.5f).SetEase(eng::Ease::InBack).SetDelay(delay);
        // The move shares its delay and length with the shrink, so a star vanishes as it arrives.
        // Each landing credits one star separately.
        eng::Tweens::Move(t, album, 0.5f).SetEase(eng::Ease::InBack).SetDelay(delay).OnComplete([go] {
            if (go) eng::Destroy(go);
            if (auto* ctrl = AlbumCtrl::Instance()) ctrl->ExchangeStampCardToStars(1);
        });
    }
}

void ObjAnimCtrl::AddCoinAnim(eng::Transform* /*from*/, int /*amount*/) {}

void ObjAnimCtrl::AddPropsAnim(eng::Transform* /*icon*/) {}

}  // namespace game
