/*
 * Runs the bigger-basket offer from opening to close or purchase. Showing it stores the opener in
 * from, and hiding leaves that value alone, so the close and purchase paths can hide first and
 * still pick the next step from it. Show and hide mirror each other over the dim layer, particles
 * and light tweens. The info page is a second canvas group that a click swaps in and the per-frame
 * update swaps out.
 */
#include "game/farm/CollectUpgradePanel.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/core/configs.h"
#include "game/farm/Basket.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/CMintroducePanel.h"
#include "game/farm/CollectPanel.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

namespace {

void SetMaskOrder(int order) {
    auto mask = MyUIManager::GetInstance()->maskPanel();
    if (!mask || !mask->maskPanel) return;
    if (auto canvas = mask->maskPanel->GetComponent<eng::Canvas>()) canvas->sortingOrder = order;
}

}  // namespace

// Fills only what was not already set: a wired animation or a non-empty particle list is kept.
void CollectUpgradePanel::Awake() {
    if (!collectUpgradePanel) collectUpgradePanel = GetComponent<eng::PanelAnimation>();
    if (particles.empty())
        for (auto& p : GetGameObject()->GetComponentsInChildren<eng::ParticleSystem>(true)) particles.push_back(p);
}

void CollectUpgradePanel::VisitRefs(eng::RefVisitor& v) {
    v(collectUpgradePanel);
    v(mainCg);
    v(infoCg);
    for (auto& p : particles) v(p);
    v(buyBtn);
    v(closeBtn);
    v(infoBtn);
    v(title);
    v(upgrade);
    for (auto& t : starCountTexts) v(t);
    for (auto& r : lightRts) v(r);
}

void CollectUpgradePanel::PANEL_ACTIVE_Show(int opener) {
    from = opener;
    isActiving = true;
    if (title) title->Key("Bigger Basket,More Reward!");
    if (upgrade) upgrade->Key("Upgrade");
    setPanelActive(collectUpgradePanel, true, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
    for (auto& p : particles)
        if (p) p->Play();
    // The turns loop without end, so those of an earlier show are killed first; otherwise a second
    // show would stack another rotation on each light.
    for (auto& t : lightTweens) t.Kill();
    lightTweens.clear();
    for (auto& light : lightRts)
        if (light)
            lightTweens.push_back(eng::Tweens::LocalRotate(light.Get(), {0, 0, 360}, 10, eng::RotateMode::LocalAxisAdd)
                                      .SetEase(eng::Ease::Linear)
                                      .SetLoops(-1, eng::LoopType::Restart));
    // The crop's thresholds two by two: labels 2k and 2k + 1 show entry k + 1 of its row.
    if (Basket* basket = CropMasterCtrl::currentBasket.Get()) {
        const auto& keys = configs::cropConfig.CropKeys;
        // A crop index outside the table falls back to type 0, and the clamp keeps a configured
        // type within rows 0 to 3.
        const int type = basket->cropIndex >= 0 && basket->cropIndex < keys.Count()
                             ? std::clamp(keys[basket->cropIndex].basketStarSumType, 0, 3)
                             : 0;
        const auto& row = basket->basketConfig[static_cast<size_t>(type)];
        // Labels 0 and 1 read entry 1, labels 6 and 7 read entry 4, so the row needs at least five
        // entries; entry 0 is not shown.
        for (size_t i = 0; i < starCountTexts.size(); ++i)
            if (starCountTexts[i]) starCountTexts[i]->text = std::to_string(row[i / 2 + 1]);
    }
    if (from >= 3) SetMaskOrder(kRaisedMaskOrder);
}

void CollectUpgradePanel::PANEL_ACTIVE_Hide() {
    isActiving = false;
    setPanelActive(collectUpgradePanel, false, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    for (auto& p : particles)
        if (p) p->Stop();
    for (auto& t : lightTweens) t.Kill();
    lightTweens.clear();
    // Same test as in the show call, so the order is put back only for openers that raised it.
    if (from >= 3) SetMaskOrder(MaskPanel::kOrder);
}

void CollectUpgradePanel::CloseClick() {
    PANEL_ACTIVE_Hide();
    if (from == 0) BasketPanel::StartPickGame();
    else if (from == 1)
        if (auto pick = MyUIManager::GetInstance()->GetPanel<CollectPanel>()) pick->RealCollectBtnClick();
}

void CollectUpgradePanel::InfoClick() {
    if (!mainCg || !infoCg) return;
    mainCg->interactable = false;
    mainCg->blocksRaycasts = false;
    mainCg->alpha = 0;
    infoCg->GetGameObject()->SetActive(true);
    infoCg->alpha = 0;
    eng::Tweens::Fade(infoCg.Get(), 1, 0.3f);
    infoShown = true;
}

void CollectUpgradePanel::Update() {
    // The press counts only once the fade in has passed 0.99, so the tap that opened the page
    // cannot also close it.
    if (!infoShown || !infoCg || !mainCg || infoCg->alpha <= 0.99f || !eng::Input::PointerDown()) return;
    infoShown = false;
    infoCg->alpha = 0.99f;
    // The callback keeps its own ref and tests it, since the group may be gone when the fade ends.
    eng::Ref<eng::CanvasGroup> main = mainCg;
    eng::Sequence seq = eng::Tweens::NewSequence();
    // Both fades start at 0 and overlap, so the swap takes 0.3 seconds; the main page takes input
    // only afterwards.
    seq.Insert(0, eng::Tweens::Fade(mainCg.Get(), 1, 0.3f));
    seq.Insert(0, eng::Tweens::Fade(infoCg.Get(), 0, 0.3f));
    seq.OnComplete([main] {
        if (!main) return;
        main->interactable = true;
        main->blocksRaycasts = true;
    });
}

void CollectUpgradePanel::IsNotNet() {
    if (eng::Application::InternetReachability() != eng::NetworkReachability::NotReachable) return;
    NoAdsPanel* notice = NoAdsPanel::GetInstance();
    notice->tipsType = TipsType::NoNetToPurchase;
    notice->NOADS_PANEL_ACTIVE(true);
}

void CollectUpgradePanel::BuySucceed() {
    PANEL_ACTIVE_Hide();
    auto ui = MyUIManager::GetInstance();
    switch (from) {
        case 2:
        case 3:
            if (auto intro = ui->GetPanel<CMintroducePanel>()) intro->UpgradeAni();
            // Returns early because the introduction has just played the upgrade itself; the other
            // openers go on to update it below if it exists.
            return;
        case 0:
        case 4:
            if (auto basket = ui->GetPanel<BasketPanel>()) basket->UpgradeAni();
            break;
        case 1:
        case 5:
            if (auto pick = ui->GetPanel<CollectPanel>()) pick->UpgradeAni();
            break;
        default: return;
    }
    if (ui->IsExist<CMintroducePanel>())
        if (auto intro = ui->GetPanel<CMintroducePanel>()) intro->Upgrade();
}

}  // namespace game
