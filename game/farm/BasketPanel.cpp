/*
 * Runs the basket popup from opening to closing. BASKET_PANEL_ACTIVE records the request in
 * statics, has BuildView fill the widgets for the mode and, on a close, either resumes the map's
 * star flow or lets the event queue move on. A grade change is a chain of timed tweens ending in
 * RaiseGrade, which changes the basket first and then brings the panel in line through
 * UpgradeBasket. The basket belongs to CropMasterCtrl and may be null, so the methods fetch it
 * afresh and check it before use.
 */
#include "game/farm/BasketArt.h"
#include "game/farm/BasketPanel.h"

#include <algorithm>
#include <string>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/MissionManager.h"
#include "game/farm/Basket.h"
#include "game/farm/BasketType.h"
#include "game/farm/CollectPanel.h"
#include "game/farm/CollectUpgradePanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/StarLog.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/services/ANAManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// Both tables are indexed by grade, 0 for none to 5 for mega, and UpgradeBasket's range check
// relies on their having six entries.
const char* const kGradeNames[] = {"none", "wooden", "steel", "golden", "ruby", "mega"};
constexpr int kPicks[6] = {0, 1, 3, 5, 10, 15};

Basket* TheBasket() { return CropMasterCtrl::currentBasket.Get(); }

// This decides the top grade: mega for a player with the bigger basket, ruby for the others. The
// replay button, the sound and the mission report all depend on it.
bool Upgraded() { return PlayerInfo::GetInstance()->IsCollectUpgrade(); }

// A hidden text keeps its old parameters. A shown one gets both parameters before UpdateText,
// which would otherwise build the string from the previous values.
void SetText(LocalizationText* text, bool show, const std::string& p0, const std::string& p1 = {}) {
    if (!text) return;
    text->GetGameObject()->SetActive(show);
    if (!show) return;
    text->parameter[0] = p0;
    text->parameter[1] = p1;
    text->UpdateText();
}

}  // namespace

void BasketPanel::VisitRefs(eng::RefVisitor& v) {
    v(basketPanel);
    v(basketImage);
    v(lightImage);
    v(basketHead);
    v(starImage);
    v(basketHeadUpgradeSp);
    v(starCountText);
    v(pickBtn);
    v(saleBtn);
    v(pickCountImage);
    v(pickAdditionImage);
    v(upGradeObj);
    v(upgradeText);
    v(upgradeTextColor);
    v(upgradeTextBg);
    v(shiZiLight);
    v(replayText);
    v(tNextUpgrade);
    v(tNextPickTips);
    v(glint);
}

void BasketPanel::Awake() {
    // BuildBasketPanel already fills this field, so the lookup only serves a panel that was set up
    // without it.
    if (!basketPanel) basketPanel = GetComponent<eng::PanelAnimation>();
}

void BasketPanel::Start() { Create(); }

void BasketPanel::Create() {
    // Start and BuildView both call this, and either may come first. The flag keeps a second call
    // from stacking another endless rotation on the light.
    if (created) return;
    created = true;
    Basket* basket = TheBasket();
    UpgradeBasket(basketType, basket ? basket->starCount : 0);
    if (upgradeTextColor) upgradeTextColor->InitColor(basketType);
    // One full turn takes 10 seconds. Linear easing keeps the speed even, so the restart of each
    // loop does not show.
    if (lightImage)
        eng::Tweens::LocalRotate(lightImage->GetTransform(), {0, 0, 360}, 10, eng::RotateMode::LocalAxisAdd)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Restart);
}

void BasketPanel::BASKET_PANEL_ACTIVE(bool b, BasketState s) {
    // The old value is kept because a close lets the next popup in only if the panel was really
    // showing; a repeated close must not take a second entry from the queue.
    const bool wasShowing = isShowing;
    isShowing = b;
    state = s;
    auto ui = MyUIManager::GetInstance();
    if (!ui) return;
    auto panel = ui->GetPanel<BasketPanel>();
    if (!panel) return;
    if (b) panel->BuildView(s);
    panel->setPanelActive(panel->basketPanel, b, panel->panelID);
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (b) return;
    // The mode is read before it is reset, as it decides below which flow continues. An upgrade
    // close returns early and so leaves the queue alone.
    const bool fromUpgrade = panel->basketState == BasketState::upgrade;
    panel->basketState = BasketState::none;
    // The map's star flow goes on a second after the grade-up view has gone.
    if (fromUpgrade) {
        panel->StartRoutine(ObjAnimCtrl::GetInstance()->InvokeMapStarAnimEndHandle());
        return;
    }
    // A queued showing lets the next popup in once it is closed.
    if (wasShowing) EventQueue::Dequeue();
}

void BasketPanel::BuildView(BasketState s) {
    Create();
    // The mode has to be set before RefreshReplay, which shows the replay button only in the
    // complete mode.
    basketState = s;
    Basket* basket = TheBasket();
    RefreshReplay();
    starCount = basket ? basket->starCount : 0;
    if (starCountText) starCountText->text = std::to_string(starCount);
    const int n = basket ? basket->NextBasketStarCount() : 0;
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (s == BasketState::complete) {
        if (upGradeObj) upGradeObj->SetActive(false);
        if (pickBtn) pickBtn->GetGameObject()->SetActive(true);
        // The offer button needs both conditions: the offer has been introduced to the player, and
        // the bigger basket is not yet owned.
        if (saleBtn) saleBtn->GetGameObject()->SetActive(player->ShowCollectUpgrade() && !player->IsCollectUpgrade());
        if (pickCountImage) {
            pickCountImage->count = std::to_string(basket ? basket->pickCount : 0);
            pickCountImage->GetSprite1();
        }
        if (pickAdditionImage) pickAdditionImage->SetActive(player->PickUpAddition() > 0);
        RefreshPickTips(n);
        return;
    }
    if (s != BasketState::upgrade) return;
    if (upGradeObj) upGradeObj->SetActive(true);
    if (pickBtn) pickBtn->GetGameObject()->SetActive(false);
    if (saleBtn) saleBtn->GetGameObject()->SetActive(false);
    if (tNextPickTips) tNextPickTips->GetGameObject()->SetActive(false);
    if (basket && basket->basketType > 0) {
        if (upgradeTextBg) upgradeTextBg->Key("箱子升级页面本文2");
    } else {
        if (basketHead) {
            // The fade runs on the image and the other lid tweens on its transform, so both
            // targets are killed. An earlier OpenBaksetAnim leaves the lid clear, moved and turned
            // by -60 degrees, and the lines below undo each of these.
            eng::Tweens::KillTarget(basketHead.Get());
            eng::Transform* lid = basketHead->GetTransform();
            eng::Tweens::KillTarget(lid);
            basketHead->GetGameObject()->SetActive(true);
            basketHead->color = eng::Color::White();
            lid->SetLocalEulerAngles({0, 0, 0});
            lid->SetLocalScale({1.2f, 1.2f, 1.2f});
            lid->SetLocalPosition({0, 0, 0});
            if (Upgraded()) {
                if (basketHeadUpgradeSp) basketHead->sprite = basketHeadUpgradeSp;
                lid->SetLocalPosition({0, 100, 0});
            }
        }
        if (upgradeTextBg) upgradeTextBg->Key("箱子升级页面本文3");
    }
    SetText(tNextUpgrade.Get(), n > 0, std::to_string(n));
    // The view stands still for a second before the grade-up starts. The name must match one
    // registered in Declare.
    Invoke("StarAnim", 1);
}

void BasketPanel::RefreshReplay() {
    if (!replayText) return;
    const int grade = basketType;
    const bool show = IsShowReplayBtn() && basketState == BasketState::complete &&
                      grade != static_cast<int>(BasketType::mega) &&
                      (grade != static_cast<int>(BasketType::ruby) || Upgraded());
    replayText->SetActive(show);
}

void BasketPanel::RefreshPickTips(int n) {
    Basket* basket = TheBasket();
    SetText(tNextPickTips.Get(), n > 0, std::to_string(n), std::to_string(basket ? basket->NextBasketPickExtra() : 0));
}

void BasketPanel::UpgradeBasket(int type, int stars) {
    basketType = type;
    // The grade and stars are stored even for a type outside 0 to 5; the check below then keeps
    // such a type away from the tables and leaves the picture as it was.
    shownBasketType = type;
    shownStarCount = stars;
    if (type < 0 || type > 5) return;
    // A basket without a grade borrows a picture: steel for owners of the bigger basket, wooden
    // for the others.
    std::string sprite = type == 0 ? (Upgraded() ? "steel篮子完整-迷你" : "wooden篮子完整-迷你")
                                   : std::string(kGradeNames[type]) + "篮子完整-迷你";
    if (basketImage)
        if (eng::SpriteAtlas* atlas = BasketArt::Atlas()) {
            basketImage->sprite = atlas->GetSprite(sprite);
            if (basketImage->sprite) basketImage->SetNativeSize();
        }
    // This writes to the basket itself, not just to the panel: grade 3 sets 5 picks. Grade 0
    // leaves the basket's count untouched.
    if (type > 0)
        if (Basket* basket = TheBasket()) basket->pickCount = kPicks[type];
    if (starCountText) starCountText->text = std::to_string(stars);
}

bool BasketPanel::IsShowReplayBtn() {
    Basket* basket = TheBasket();
    return basket && basket->starCount < basket->MAX_STAR_COUNT;
}

int BasketPanel::GetNoThreeStarLevelInThisCrop(int startIndex, int endIndex) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Marks are indexed from 0 and levels from 1. With startIndex 10 and endIndex 15 the loop
    // reads marks 10 to 14, and a mark of 2 at index 12 returns level 13. An end below the start
    // gives an empty range and -1, and the end never passes the list's size.
    const int end = std::min(std::max(startIndex, endIndex), marks.Count());
    for (int i = std::max(0, startIndex); i < end; ++i)
        if (marks[i] < 3) return i + 1;
    return -1;
}

void BasketPanel::PlayUpgradeSound() {
    Basket* basket = TheBasket();
    const int grade = basket ? basket->basketType : basketType;
    // This runs before RaiseGrade, so the grade is still the old one: golden without the bigger
    // basket is about to become ruby, its top, and ruby with it is about to become mega.
    const bool top = grade == static_cast<int>(BasketType::ruby) ||
                     (grade == static_cast<int>(BasketType::golden) && !Upgraded());
    ANAManager::GetInstance()->PlayCropMasterAudio(top ? 0 : 1);
}

void BasketPanel::RaiseGrade() {
    Basket* basket = TheBasket();
    if (!basket) return;
    // The new grade is read back from the basket in the later steps instead of being computed
    // again. UpgradeBasket comes last, so the pick count from the table is the one that stays:
    // wooden becomes steel with 3 picks.
    basket->ChangeBasketType(basket->basketType + 1);
    basket->InitBasketInfo(CropManager::HarvestLevel(PlayerInfo::GetInstance()->GetLastestBasketIndex() + 1));
    if (StarLog* log = CropMasterCtrl::starLog.Get()) log->ChangeBasketType(basket->basketType);
    UpgradeBasket(basket->basketType, starCount);
}

void BasketPanel::StarAnim() {
    // The basket has not been raised yet, so the title takes the colour of the grade to come.
    if (upgradeTextColor) upgradeTextColor->ChangeColor(basketType + 1);
    if (shiZiLight) shiZiLight->Shine();
    eng::Ref<BasketPanel> self(this);
    auto grow = [self] {
        // The tweens can outlive the panel, so each callback checks the reference before touching
        // it.
        if (!self) return;
        PlayUpgradeSound();
        if (self->basketHead) eng::Tweens::Scale(self->basketHead->GetTransform(), 1.1f, 0.15f);
        auto done = [self] {
            if (!self) return;
            Basket* basket = TheBasket();
            // The lid must be handled before RaiseGrade, after which the basket no longer has
            // grade none and the lid would stay on.
            if (basket && basket->basketType == static_cast<int>(BasketType::none)) self->OpenBaksetAnim();
            if (self->basketImage)
                eng::Tweens::Scale(self->basketImage->GetTransform(), 1.2f, 0.15f).SetEase(eng::Ease::OutBack);
            self->RaiseGrade();
            self->Invoke("HidePanel", 2);
            basket = TheBasket();
            const int grade = basket ? basket->basketType : basketType;
            // Now the raised grade is tested, so the mission counts the step that reaches the
            // player's top grade.
            if (grade == static_cast<int>(BasketType::mega) || (grade == static_cast<int>(BasketType::ruby) && !Upgraded()))
                MissionManager::Report(MissionsType::completeRubyBasketTwice);
        };
        if (self->basketImage) eng::Tweens::Scale(self->basketImage->GetTransform(), 1.1f, 0.15f).OnComplete(done);
        else done();
    };
    // Two yoyo loops of 0.5 seconds swell the star and shrink it back, so the basket's part starts
    // after one second.
    if (starImage) eng::Tweens::Scale(starImage->GetTransform(), 1.3f, 0.5f).SetLoops(2, eng::LoopType::Yoyo).OnComplete(grow);
    else grow();
}

void BasketPanel::OpenBaksetAnim() {
    if (!basketHead) return;
    eng::Transform* lid = basketHead->GetTransform();
    eng::Tweens::Scale(lid, 1.2f, 0.15f);
    // All four tweens start together. The lid ends fully clear but still active, which is why
    // BuildView resets it.
    eng::Tweens::Jump(lid, {300, 200, 0}, 200, 1, 0.6f, true);
    eng::Tweens::LocalRotate(lid, {0, 0, -60}, 0.6f);
    eng::Tweens::Fade(basketHead.Get(), 0, 0.6f);
}

void BasketPanel::PickBtnClick() {
    BASKET_PANEL_ACTIVE(false, BasketState::none);
    PlayerInfo* player = PlayerInfo::GetInstance();
    if ((player->IOSCA22300() || player->Google_CA_GB_22600()) && !player->IsCollectUpgrade() &&
        !player->ShowCollectUpgrade() && LevelDate::GetInstance()->OpenLevelCount() >= 31) {
        // The offer is introduced once, at this first pick; closing it starts the pick game.
        player->ShowCollectUpgrade(true);
        auto ui = MyUIManager::GetInstance();
        if (ui->mainPanel) ui->mainPanel->ShowCollectUpgradeSaleBtn(true);
        if (auto offer = ui->GetPanel<CollectUpgradePanel>()) offer->PANEL_ACTIVE_Show(0);
        return;
    }
    StartPickGame();
}

void BasketPanel::StartPickGame() {
    Basket* basket = TheBasket();
    if (basket) {
        basket->isPicking = true;
        // The bonus is added to the basket's own count, so each call adds it again: a golden
        // basket goes from 5 picks to 7. It must come before the pick panel opens.
        if (PlayerInfo::GetInstance()->PickUpAddition() > 0) basket->pickCount += 2;
    }
    auto pick = MyUIManager::GetInstance()->GetPanel<CollectPanel>();
    if (!pick) return;
    pick->COLLECT_PANEL_ACTIVE(true);
    pick->Init(basketType);
}

void BasketPanel::ReplayBtnClick() {
    // The queue is emptied first so that no waiting popup opens over the level about to be
    // entered.
    EventQueue::Clear();
    // Closed directly: a replay does not go back to the map's star flow.
    isShowing = false;
    state = BasketState::none;
    basketState = BasketState::none;
    setPanelActive(basketPanel, false, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
    Basket* basket = TheBasket();
    if (!basket) return;
    const int level = GetNoThreeStarLevelInThisCrop(basket->startLevelIndex, basket->endLevelIndex);
    // The basket's map may not be the one shown: then there is no button to enter.
    if (level < 1) return;
    if (Level* button = LevelManager::getinstance()->GetLevelByIDInCurrentLevels(level, true)) button->LoadLevel();
}

void BasketPanel::SaleBtnClick() {
    if (auto offer = MyUIManager::GetInstance()->GetPanel<CollectUpgradePanel>()) offer->PANEL_ACTIVE_Show(4);
}

void BasketPanel::UpgradeAni() {
    if (!isShowing) BASKET_PANEL_ACTIVE(true, BasketState::complete);
    // Input stays off until the last callback turns it on again, so the pick button cannot be used
    // while the grade is changing.
    SetInteractable(basketPanel, false);
    if (saleBtn) saleBtn->GetGameObject()->SetActive(false);
    eng::Ref<BasketPanel> self(this);
    auto grow = [self] {
        if (!self) return;
        PlayUpgradeSound();
        auto done = [self] {
            if (!self) return;
            if (self->basketImage)
                eng::Tweens::Scale(self->basketImage->GetTransform(), 1.2f, 0.15f).SetEase(eng::Ease::OutBack);
            // The pick label, the replay button and the tip all depend on the grade, so they are
            // refreshed only after it has been raised.
            self->RaiseGrade();
            Basket* basket = TheBasket();
            if (self->pickCountImage) {
                self->pickCountImage->count = std::to_string(basket ? basket->pickCount : 0);
                self->pickCountImage->GetSprite1();
            }
            self->RefreshReplay();
            self->RefreshPickTips(basket ? basket->NextBasketStarCount() : 0);
            if (self->glint) self->glint->Show(false);
            SetInteractable(self->basketPanel, true);
        };
        if (self->basketImage) eng::Tweens::Scale(self->basketImage->GetTransform(), 1.1f, 0.15f).OnComplete(done);
        else done();
    };
    if (starImage) eng::Tweens::Scale(starImage->GetTransform(), 1.3f, 0.5f).SetLoops(2, eng::LoopType::Yoyo).OnComplete(grow);
    else grow();
}

}  // namespace game
