/*
 * Runs the screen that explains the basket grades, and the animation that moves its ladder one
 * place left for the bigger basket. InitUI hides the parts and ShowUI brings them in step by step,
 * ending with the let's-go button. UpgradeAni restores the plain ladder, opens the panel if
 * needed, waits for that button to be opaque, and then plays the shift; FinishUpgrade settles the
 * layout and raises the basket's grade. The flag isUpgarde decides which grades and labels are
 * used, and upgradeing blocks closing and page changes during the shift. Closing the panel also
 * carries on the level flow.
 */
#include "game/farm/CMintroducePanel.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/DelayManager.h"
#include "game/core/configs.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/Basket.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/CollectUpgradePanel.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/StarLog.h"
#include "game/farm/CropManager.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

// Screen pixels per world unit of the layout's offsets (the head's place and bob, the light's lift).
constexpr float kWorldUnit = 100;

// Null while there is no basket, so callers check it or fall back to a default.
Basket* TheBasket() { return CropMasterCtrl::currentBasket.Get(); }

void SetScrolling(bool on) {
    auto ui = MyUIManager::GetInstance();
    if (ui->mainPanel && ui->mainPanel->panelSR) ui->mainPanel->panelSR->horizontal = on;
}

void SetX(eng::RectTransform* t, float x) {
    if (!t) return;
    const eng::Vector3 p = t->LocalPosition();
    t->SetLocalPosition({x, p.y, p.z});
}

float X(const eng::RectTransform* t) { return t ? t->LocalPosition().x : 0; }

void SetScale(eng::RectTransform* t, float s) {
    if (t) t->SetLocalScale({s, s, s});
}

void Reparent(eng::RectTransform* t, eng::Transform* parent) {
    if (t && parent) t->SetParent(parent, true);
}

}  // namespace

void CMintroducePanel::VisitRefs(eng::RefVisitor& v) {
    v(cmIntroducePanel);
    v(wooden);
    v(steel);
    v(golden);
    v(ruby);
    v(mega);
    v(woodenCg);
    v(megaCg);
    for (auto& a : basketCountText) v(a);
    for (auto& t : starCountTexts) v(t);
    for (auto& s : starRts) v(s);
    v(head);
    v(light);
    v(starCountText);
    v(starCountBg);
    v(starImage);
    v(introduceText);
    v(introducePanel);
    v(moreStarPanel);
    v(obj_howtobecomemaster);
    v(letsGoBtn);
    v(saleBtn);
    v(letsGo);
    v(allObj);
    v(glint);
}

// Runs once: opening the panel and UpgradeAni both call it directly, so the engine's own call may
// come second and must not shift the ladder again.
void CMintroducePanel::Start() {
    if (created) return;
    created = true;
    if (Basket* basket = TheBasket()) SetStarCountText(basket->cropIndex);
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    if (layout->AspectRatio >= 562 && allObj) {
        auto ui = MyUIManager::GetInstance();
        auto* canvas = ui->UICanvas ? dynamic_cast<eng::RectTransform*>(ui->UICanvas->GetTransform()) : nullptr;
        // A canvas 2160 wide gives a scale of 1.125; a missing or zero width counts as 1920 and
        // leaves the scale at 1.
        const float width = canvas && canvas->SizeDelta().x > 0 ? canvas->SizeDelta().x : 1920;
        ratioChange = width / 1920;
        SetScale(allObj.Get(), ratioChange);
    }
    if (light)
        eng::Tweens::LocalRotate(light->GetTransform(), {0, 0, 360}, 8, eng::RotateMode::LocalAxisAdd)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Restart);
    // The test of isUpgarde matters because a second Upgrade would put golden on top of steel.
    if (PlayerInfo::GetInstance()->IsCollectUpgrade() && !isUpgarde) Upgrade();
}

// The offer is for players who may see it and have not bought it yet.
bool CMintroducePanel::OfferShown() const {
    PlayerInfo* player = PlayerInfo::GetInstance();
    return player->ShowCollectUpgrade() && !player->IsCollectUpgrade();
}

void CMintroducePanel::SetStarCountText(int cropIndex) {
    starTextCrop = cropIndex;
    const auto& keys = configs::cropConfig.CropKeys;
    // An index outside the crop list uses row 0, and the clamp keeps the row inside the four of
    // the table.
    const int type = cropIndex >= 0 && cropIndex < keys.Count() ? std::clamp(keys[cropIndex].basketStarSumType, 0, 3) : 0;
    // The current basket's table; the shipped one while there is no basket.
    static const std::array<std::array<int, 5>, 4> kShipped = {
        {{0, 4, 14, 18, 22}, {0, 6, 22, 32, 40}, {0, 8, 32, 40, 48}, {0, 10, 40, 50, 60}}};
    const auto& table = TheBasket() ? TheBasket()->basketConfig : kShipped;
    const auto& row = table[static_cast<size_t>(type)];
    for (auto& t : starCountTexts)
        if (t) t->text.clear();
    // Column 0 is skipped. For row 0, 4, 14, 18, 22 the plain ladder fills labels 0 to 3 with 4,
    // 14, 18, 22 and leaves label 4 empty; the bigger basket fills labels 1 to 4 and leaves label
    // 0 empty.
    for (size_t k = 0; k < 4; ++k) {
        const size_t at = isUpgarde ? k + 1 : k;
        if (starCountTexts[at]) starCountTexts[at]->text = std::to_string(row[k + 1]);
    }
}

void CMintroducePanel::Upgrade() {
    isUpgarde = true;
    // The order matters: each grade takes its left neighbour's place before that neighbour moves.
    // With wooden, steel, golden and ruby at 0, 100, 200 and 300, ruby goes to 200, golden to 100
    // and steel to 0. Starting with steel would pile all three up at 0.
    SetX(ruby.Get(), X(golden.Get()));
    SetX(golden.Get(), X(steel.Get()));
    SetX(steel.Get(), X(wooden.Get()));
    for (auto* g : {steel.Get(), golden.Get(), ruby.Get()}) SetScale(g, 0.8f);
    SetStarCountText(starTextCrop);
}

// Opening sets the panel up and returns early. Closing frees the map's scrolling, then starts what
// the finished level asked for: the next level, a retry or nothing.
void CMintroducePanel::CMINTRODUCE_PANEL_ACTIVE(bool b) {
    // The panel can be opened before the engine has started it, and the labels and ladder must be
    // ready by then.
    Start();
    isActiving = b;
    setPanelActive(cmIntroducePanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (b) {
        if (saleBtn) saleBtn->GetGameObject()->SetActive(OfferShown());
        // The light stays off until ShowUI has found its place under the current grade.
        if (light) light->GetGameObject()->SetActive(false);
        SetScrolling(false);
        if (starCountText) starCountText->text = std::to_string(TheBasket() ? TheBasket()->starCount : 0);
        return;
    }
    SetScrolling(true);
    if (!TaskDate::GetInstance()->isTipsNextLevelComplete && Level::SavedMark(6) <= 0) {
        // The next-level tip locks scrolling again, so this must follow the unlock above.
        SetScrolling(false);
        TipsPanel::GetInstance()->Invoke("NextLevelTips", 1);
    }
    LevelManager* levels = LevelManager::getinstance();
    MyGameManager* flow = MyGameManager::GetInstance();
    // Both branches set the state and the map position at once but load after a second; a retry is
    // passed over when the current level equals LEVEL_COUNT.
    if (levels->endLevelOperation == EndLevelOperation::Next) {
        flow->gameState = GameState::Selecting;
        InterfaceCtrl::GetInstance()->SetWorldPos(true);
        WinPanel::GetInstance()->Invoke("LoadNextLevel", 1);
    } else if (levels->endLevelOperation == EndLevelOperation::Retry && levels->currentLevel != LevelDate::LEVEL_COUNT) {
        flow->gameState = GameState::Selecting;
        InterfaceCtrl::GetInstance()->SetWorldPos(true);
        if (Level* button = levels->GetLevelByIDInCurrentLevels(levels->currentLevel, true)) button->Invoke("LoadLevel", 1);
    }
    // The bob loops without end, so it has to be killed by hand when the panel closes.
    eng::Tweens::Kill("123");
    playerHeadStay.Kill();
}

void CMintroducePanel::InitUI() {
    auto ui = MyUIManager::GetInstance();
    auto* canvas = ui->UICanvas ? dynamic_cast<eng::RectTransform*>(ui->UICanvas->GetTransform()) : nullptr;
    // One whole canvas height above the canvas's own position, or 2000 without a canvas.
    const float top = canvas ? canvas->Position().y + canvas->SizeDelta().y : 2000;
    for (eng::RectTransform* g : Ladder()) {
        if (!g) continue;
        const eng::Vector3 p = g->Position();
        g->SetPosition({p.x, top, p.z});
    }
    Basket* basket = TheBasket();
    // The clamp keeps the grade within the six anchors; without a basket the head goes to anchor
    // 0.
    const int grade = std::clamp(basket ? basket->basketType : 0, 0, 5);
    if (head && basketCountText[static_cast<size_t>(grade)]) {
        eng::Transform* anchor = basketCountText[static_cast<size_t>(grade)].Get();
        head->SetParent(anchor, false);
        head->SetLocalPosition({-0.4f * kWorldUnit, 1.0f * kWorldUnit, 0});
    }
    // ShowUI fades these back in, so they have to start at alpha 0.
    for (eng::Graphic* g : {static_cast<eng::Graphic*>(introduceText.Get()), static_cast<eng::Graphic*>(starCountBg.Get()),
                            static_cast<eng::Graphic*>(starImage.Get()), static_cast<eng::Graphic*>(starCountText.Get()),
                            static_cast<eng::Graphic*>(letsGo.Get())})
        if (g) g->color.a = 0;
    if (letsGoBtn) {
        if (auto* image = letsGoBtn->GetGameObject()->GetComponent<eng::Image>().Get()) image->color.a = 0;
        letsGoBtn->GetGameObject()->SetActive(false);
    }
}

void CMintroducePanel::ShowUI2() { StartRoutine(ShowUI()); }

// The plain ladder drops wooden to ruby and the upgraded one steel to mega. Either way four grades
// fall with three gaps of 0.1 s, so the later steps keep the same timing.
eng::Routine CMintroducePanel::ShowUI() {
    const auto ladder = Ladder();
    for (size_t i = 0; i < ladder.size(); ++i) {
        if (i == 0 && isUpgarde) continue;
        if (i == 4 && !isUpgarde) break;
        if (ladder[i]) eng::Tweens::LocalMoveY(ladder[i], kDropY[i], 0.25f);
        if (i < 3 || (i == 3 && isUpgarde)) co_await eng::Seconds(0.1);
    }
    // The last drop takes 0.25 s, so it has ended before the bob reads the head's height and the
    // light reads its label's position.
    co_await eng::Seconds(0.3);
    HeadAnim();
    Basket* basket = TheBasket();
    const int grade = basket ? basket->basketType : 0;
    // Labels count from 0 and grades from 1, so golden, grade 3, uses label 2 and a light scale of
    // 1.5. Grade 0 gets no light.
    if (grade > 0 && light && starCountTexts[static_cast<size_t>(grade - 1)]) {
        const eng::Vector3 at = starCountTexts[static_cast<size_t>(grade - 1)]->GetTransform()->Position();
        light->GetGameObject()->SetActive(true);
        light->GetTransform()->SetPosition({at.x, at.y + 0.1f * kWorldUnit, at.z});
        const float s = 1 + 0.25f * static_cast<float>(grade - 1);
        light->GetTransform()->SetLocalScale({s, s, s});
    }
    co_await eng::Seconds(0.3);
    for (eng::Graphic* g : {static_cast<eng::Graphic*>(introduceText.Get()), static_cast<eng::Graphic*>(starCountText.Get()),
                            static_cast<eng::Graphic*>(starCountBg.Get()), static_cast<eng::Graphic*>(starImage.Get())})
        if (g) eng::Tweens::Fade(g, 1, 1);
    co_await eng::Seconds(1);
    ShowLetsGoBtn(true);
}

void CMintroducePanel::HeadAnim() {
    if (!head) return;
    playerHeadStay.Kill();
    eng::Tweens::Kill("123");
    // The bob runs between this height and 20 below it, 1.5 s each way.
    const float y = head->LocalPosition().y;
    playerHeadStay = eng::Tweens::NewSequence();
    playerHeadStay.Append(eng::Tweens::LocalMoveY(head.Get(), y - 0.2f * kWorldUnit, 1.5f).SetEase(eng::Ease::Linear));
    playerHeadStay.SetLoops(-1, eng::LoopType::Yoyo).SetId("123");
}

// Showing has to activate the object before the fade. UpgradeAni watches the alpha of letsGo that
// is raised here.
void CMintroducePanel::ShowLetsGoBtn(bool b) {
    if (!letsGoBtn) return;
    if (b) letsGoBtn->GetGameObject()->SetActive(true);
    if (auto* image = letsGoBtn->GetGameObject()->GetComponent<eng::Image>().Get()) eng::Tweens::Fade(image, b ? 1 : 0, 1);
    if (letsGo) eng::Tweens::Fade(letsGo.Get(), b ? 1 : 0, 1);
}

void CMintroducePanel::LetsGoBtnClick() {
    // Closing in the middle of the shift would run the level flow while the ladder is still
    // moving.
    if (upgradeing) return;
    CMINTRODUCE_PANEL_ACTIVE(false);
}

void CMintroducePanel::SaleBtnClick() {
    if (auto offer = MyUIManager::GetInstance()->GetPanel<CollectUpgradePanel>()) offer->PANEL_ACTIVE_Show(3);
}

// Cross-fades the introduction and the page on earning stars. The sale button belongs to the
// introduction and returns only if the offer still stands.
void CMintroducePanel::ShowMoreStarPanel(bool b) {
    if (upgradeing) return;
    if (saleBtn) saleBtn->GetGameObject()->SetActive(!b && OfferShown());
    if (obj_howtobecomemaster) obj_howtobecomemaster->SetActive(!b);
    if (b) {
        if (moreStarPanel) {
            moreStarPanel->GetGameObject()->SetActive(true);
            eng::Tweens::Fade(moreStarPanel.Get(), 1, 1);
        }
        if (introducePanel) eng::Tweens::Fade(introducePanel.Get(), 0, 0.5f);
        return;
    }
    if (moreStarPanel) {
        eng::Ref<eng::GameObject> page(moreStarPanel->GetGameObject());
        // The page is switched off after its fade, since doing so at once would cut the fade
        // short.
        eng::Tweens::Fade(moreStarPanel.Get(), 0, 0.5f).OnComplete([page] {
            if (page) page->SetActive(false);
        });
    }
    if (introducePanel) eng::Tweens::Fade(introducePanel.Get(), 1, 1);
}

void CMintroducePanel::UpgradeAni() {
    // If the purchase is already recorded, this first Start lays the ladder out as upgraded, which
    // the block below then undoes.
    Start();
    upgradeing = true;
    if (saleBtn) saleBtn->GetGameObject()->SetActive(false);
    if (isUpgarde) {
        // Back to the plain ladder first, so that the shift plays from it.
        isUpgarde = false;
        // The reverse of Upgrade, so it runs from the left: steel takes golden's place before
        // golden moves on. Ruby's old place is read from mega, which therefore has to stand there.
        SetX(steel.Get(), X(golden.Get()));
        SetX(golden.Get(), X(ruby.Get()));
        SetX(ruby.Get(), X(mega.Get()));
        for (auto* g : {steel.Get(), golden.Get(), ruby.Get()}) SetScale(g, 1);
        SetStarCountText(starTextCrop);
    }
    if (!isActiving) {
        // Cleared before opening, or an alpha of 1 left from an earlier show would end the wait
        // below at once.
        if (letsGo) letsGo->color.a = 0;
        CMINTRODUCE_PANEL_ACTIVE(true);
    }
    eng::Ref<CMintroducePanel> self(this);
    // The let's-go picture turns opaque as the last step of ShowUI, so it marks the end of the
    // drop-in. Without that picture there is nothing to wait for.
    DelayManager::UpdateCallBack([self](float, bool done) {
        if (!self) return true;
        if (done) {
            self->PlayUpgradeSequence();
            return true;
        }
        return !self->letsGo || self->letsGo->color.a >= 1;
    });
}

void CMintroducePanel::PlayUpgradeSequence() {
    // The stars and the head move to the first anchor, so that they do not travel with the grades.
    eng::Transform* first = basketCountText[0].Get();
    for (auto& s : starRts) Reparent(s.Get(), first);
    Reparent(head.Get(), first);
    if (megaCg) megaCg->alpha = 0;
    // The plain drop-in leaves mega above the screen, so it is put at its final height while
    // transparent.
    if (mega) {
        const eng::Vector3 p = mega->LocalPosition();
        mega->SetLocalPosition({p.x, kDropY[4], p.z});
    }
    eng::Sequence seq = eng::Tweens::NewSequence();
    if (woodenCg) seq.Insert(0, eng::Tweens::Fade(woodenCg.Get(), 0, 1));
    // The targets are read here, before anything moves, so each grade heads for its neighbour's
    // old place.
    const std::array<std::pair<eng::RectTransform*, float>, 3> moves = {
        std::pair{steel.Get(), X(wooden.Get())}, {golden.Get(), X(steel.Get())}, {ruby.Get(), X(golden.Get())}};
    for (size_t i = 0; i < moves.size(); ++i) {
        auto [g, x] = moves[i];
        if (!g) continue;
        // Steel moves from 1 s to 2 s, golden from 1.5 s to 2.5 s and ruby from 2 s to 3 s; mega
        // starts to fade in at 2.5 s and the stars move at 3.5 s.
        const float at = 1 + 0.5f * static_cast<float>(i);
        seq.Insert(at, eng::Tweens::LocalMoveX(g, x, 1));
        seq.Insert(at, eng::Tweens::Scale(g, 0.8f, 1));
    }
    if (megaCg) seq.Insert(2.5f, eng::Tweens::Fade(megaCg.Get(), 1, 1));
    const float ys[4] = {17, 52, 56.2f, 56};
    for (size_t i = 0; i < 4; ++i) {
        if (!starRts[i]) continue;
        seq.Insert(3.5f, eng::Tweens::LocalMoveY(starRts[i].Get(), ys[i], 1));
        if (i < 3) seq.Insert(3.5f, eng::Tweens::Scale(starRts[i].Get(), 0.8f, 1));
    }
    seq.AppendInterval(0);
    eng::Ref<CMintroducePanel> self(this);
    seq.OnComplete([self] {
        if (self) self->FinishUpgrade();
    });
}

void CMintroducePanel::FinishUpgrade() {
    // Set before the labels are refilled below, since SetStarCountText uses it to choose their
    // positions.
    isUpgarde = true;
    // The star icons under their grades, each its parent's first child.
    const std::array<std::pair<eng::Transform*, eng::Vector2>, 4> homes = {
        std::pair{static_cast<eng::Transform*>(wooden.Get()), eng::Vector2{0, -9}},
        {static_cast<eng::Transform*>(steel.Get()), eng::Vector2{0, -21}},
        {static_cast<eng::Transform*>(golden.Get()), eng::Vector2{0, 0}},
        {static_cast<eng::Transform*>(ruby.Get()), eng::Vector2{0, 29}}};
    for (size_t i = 0; i < homes.size(); ++i) {
        eng::RectTransform* icon = starRts[i].Get();
        if (!icon || !homes[i].first) continue;
        icon->SetParent(homes[i].first, false);
        icon->SetSiblingIndex(0);
        icon->SetAnchoredPosition(homes[i].second);
        if (i == 3) SetScale(icon, 1);
    }
    if (starRts[4] && megaCg) {
        starRts[4]->SetParent(megaCg->GetTransform(), false);
        starRts[4]->SetSiblingIndex(0);
        starRts[4]->SetLocalPosition({0, -7, 0});
    }
    SetStarCountText(starTextCrop);
    if (Basket* basket = TheBasket()) {
        // A ruby basket, 4, becomes mega, 5; a basket of grade 0 has earned nothing and stays at
        // 0.
        if (basket->basketType > 0) basket->ChangeBasketType(basket->basketType + 1);
        basket->InitBasketInfo(CropManager::HarvestLevel(PlayerInfo::GetInstance()->GetLastestBasketIndex() + 1));
        if (StarLog* log = CropMasterCtrl::starLog.Get()) log->ChangeBasketType(basket->basketType);
        auto ui = MyUIManager::GetInstance();
        // The basket panel is refreshed only if it already exists.
        if (ui->IsExist<BasketPanel>())
            if (auto panel = ui->GetPanel<BasketPanel>()) {
                panel->UpgradeBasket(BasketPanel::basketType, basket->starCount);
                if (panel->upgradeTextColor) panel->upgradeTextColor->InitColor(BasketPanel::basketType);
            }
    }
    if (glint) glint->Show(false);
    // Comes last, so the buttons answer again once the layout and the basket agree.
    upgradeing = false;
}

}  // namespace game
