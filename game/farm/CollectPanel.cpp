/*
 * Runs the pick game: Init deals prizes to the slots, the slots are revealed one by one, and picks
 * use up pickCount. PickEnd then offers to collect and, where a video is available, one extra
 * pick. Collecting flies the picked prizes to the button, saves them, marks the basket used and
 * closes the panel; OutAnimComplete then returns to the level flow. The flag isCollecting locks
 * the buttons during collecting and the basket upgrade, while isOneMorePick and
 * isShowUnPickedAward keep their steps to once per game.
 */
#include "game/farm/BasketArt.h"
#include "game/farm/CollectPanel.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/events/MissionManager.h"
#include "game/events/PassPanel.h"
#include "game/events/PassTipsPanel.h"
#include "game/farm/Basket.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/BasketType.h"
#include "game/farm/CollectUpgradePanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/services/ANAManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/ADManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/WaitPanel.h"

namespace game {

namespace {


// These values are passed as numbers to PlayCropMasterAudio, so their order must not change.
enum CropMasterSound { kBiggest = 0, kNormal = 1, kShowCropAward = 2, kCollectCrop = 3, kCollectBtnClick = 4 };

// Indexed by grade and used as the first part of sprite names, so both the order and the spelling
// matter.
const char* const kGradeNames[] = {"none", "wooden", "steel", "golden", "ruby", "mega"};

MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

ADManager* Ads() {
    Ctrl* ctrl = Ctrl::GetInstance();
    return ctrl ? ctrl->adManager.Get() : nullptr;
}

// A missing ad manager counts as having no video.
bool NoVideo() {
    ADManager* ads = Ads();
    return !ads || ads->thereIsNoAds;
}

// Shows a button and fades it and its pictures in over 1 s.
void FadeIn(eng::Button* button, std::initializer_list<eng::Image*> pictures) {
    if (!button) return;
    button->GetGameObject()->SetActive(true);
    for (eng::Image* p : pictures) {
        if (!p) continue;
        // Cleared first, so the fade starts from nothing even if the picture was left opaque.
        p->color.a = 0;
        eng::Tweens::Fade(p, 1, 1);
    }
}

// Fades a button's pictures out over 1 s, then hides it.
void FadeOut(eng::Button* button, std::initializer_list<eng::Image*> pictures) {
    // A hidden button is left alone, so callers need not know whether it was shown.
    if (!button || !button->GetGameObject()->ActiveSelf()) return;
    eng::Ref<eng::GameObject> go(button->GetGameObject());
    bool first = true;
    for (eng::Image* p : pictures) {
        if (!p) continue;
        auto tween = eng::Tweens::Fade(p, 0, 1);
        // Only the first picture present carries the hiding, which then runs once for the whole
        // button.
        if (first) tween.OnComplete([go] {
            if (go) go->SetActive(false);
        });
        first = false;
    }
    // With no picture to fade there is no tween to wait for, so the button is hidden at once.
    if (first) go->SetActive(false);
}

std::string BasketSprite(int grade, const char* part) {
    // Grades outside 1 to 5 take the nearest end: 0 gives the wooden pictures and 7 the mega ones.
    const int g = grade < 1 ? 1 : grade > 5 ? 5 : grade;
    return std::string(kGradeNames[g]) + part;
}

}  // namespace

// Hands each slot a reference back to this panel.
void CollectPanel::Awake() {
    if (!collectPanel) collectPanel = GetComponent<eng::PanelAnimation>();
    for (auto& slot : cropAwards)
        if (slot) slot->panel = eng::Ref<CollectPanel>(this);
}

void CollectPanel::VisitRefs(eng::RefVisitor& v) {
    v(collectPanel);
    for (auto& s : cropAwards) v(s);
    v(pickCountImage);
    v(collectBtn);
    v(collectImage);
    v(oneMorePickBtn);
    v(oneMorePickBtnImage);
    v(AD);
    v(ad);
    v(saleBtn);
    v(basketInImage);
    v(basketOut);
    v(boardUI);
    v(pickFireWork);
    v(preMoney);
    v(glint);
    v(glintIm);
}

// Opening clears the extra-pick flag and raises the canvas order; closing brings the hub back and
// sets the basket up for its next harvest. The canvas order is not restored here but in
// OutAnimComplete, once the panel has left.
void CollectPanel::COLLECT_PANEL_ACTIVE(bool b) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    isActiving = b;
    setPanelActive(collectPanel, b, panelID);
    if (saleBtn) saleBtn->GetGameObject()->SetActive(b && player->ShowCollectUpgrade() && !player->IsCollectUpgrade());
    MainPanel* hub = Hub();
    if (hub) hub->UIBtnActive(!b);
    auto ui = MyUIManager::GetInstance();
    if (b) {
        isOneMorePick = false;
        if (ui->UICanvas) ui->UICanvas->sortingOrder = 7;
        return;
    }
    if (hub) hub->MAIN_PANEL_ACTIVE(true);
    if (Basket* basket = CropMasterCtrl::currentBasket.Get())
        basket->InitBasketInfo(CropManager::HarvestLevel(player->GetLastestBasketIndex() + 1));
    WaitPanel::GetInstance()->JudgeIsShowWaitPanel();
}

void CollectPanel::SetBasketPictures(int grade) {
    eng::SpriteAtlas* atlas = BasketArt::Atlas();
    if (!atlas) return;
    for (auto [image, part] : {std::pair{basketInImage.Get(), "篮子里面"}, std::pair{basketOut.Get(), "篮子外面"}}) {
        if (!image) continue;
        image->sprite = atlas->GetSprite(BasketSprite(grade, part));
        // The size follows the new sprite, and is left alone when the atlas has no such picture.
        if (image->sprite) image->SetNativeSize();
    }
}

void CollectPanel::ShowPickCount() {
    if (!pickCountImage) return;
    // The count's sprite is named by the number itself, so 3 picks show the sprite "3".
    if (eng::SpriteAtlas* atlas = BasketArt::Atlas())
        pickCountImage->sprite = atlas->GetSprite(std::to_string(pickCount));
}

// Prepares a new game. It has to run before the reveal, because it shrinks the crops to scale 0
// and gives the slots their prizes.
void CollectPanel::Init(int basketType) {
    isShowUnPickedAward = false;
    SetBasketPictures(basketType);
    Basket* basket = CropMasterCtrl::currentBasket.Get();
    pickCount = basket ? basket->pickCount : 0;
    cropType = basket ? basket->cropIndex : 0;
    ShowPickCount();
    for (size_t i = 0; i < cropAwards.size(); ++i) {
        awardsDistribute[i] = 0;
        if (cropAwards[i] && cropAwards[i]->cropImage) cropAwards[i]->cropImage->GetTransform()->SetLocalScale({0, 0, 0});
    }
    // Entry k is how many slots get award type k + 1. The counts add up to 18.
    awardsDistributeType1 = {4, 3, 4, 2, 2, 1, 1, 1};
    if (CropManager::GetInstance()->GetCurrentCrop() > 10) {
        awardsDistributeType1[7] = 0;
        // Half of the draws, 51 to 100, keep one prize of type 8; the others swap it for a second
        // prize of type 6. The sum stays 18 either way.
        if (eng::Random::RangeInclusive(1, 100) >= 51) awardsDistributeType1[7] = 1;
        else awardsDistributeType1[5] = 2;
    }
    // Each slot is drawn among the slots not dealt yet, so a deal always ends.
    std::vector<int> free;
    for (int i = 0; i < kSlots; ++i) free.push_back(i);
    const int open = LevelDate::GetInstance()->OpenLevelCount();
    for (int k = 0; k < kKinds; ++k)
        for (int n = 0; n < awardsDistributeType1[static_cast<size_t>(k)] && !free.empty(); ++n) {
            const int pick = eng::Random::Range(0, static_cast<int>(free.size()));
            const int slot = free[static_cast<size_t>(pick)];
            // Removing the drawn slot keeps a later prize from landing on it.
            free.erase(free.begin() + pick);
            awardsDistribute[static_cast<size_t>(slot)] = 1;
            auto kind = static_cast<CropAwardType>(k + 1);
            // Prizes whose level is not reached turn into coins. With 40 levels open the sweeper
            // and wildFall stay and cardSlot becomes money; cardSlot needs 61, as 60 still counts
            // as too few.
            if ((kind == CropAwardType::cardSweeper && open < 16) || (kind == CropAwardType::wildFall && open < 36) ||
                (kind == CropAwardType::cardSlot && open <= 60))
                kind = CropAwardType::money;
            if (cropAward* s = cropAwards[static_cast<size_t>(slot)].Get()) s->InitCropAward(cropType, static_cast<int>(kind));
        }
    // Unlocks the buttons, which the last collect left locked.
    isCollecting = false;
}

void CollectPanel::ShowCropAwardOneByOne2() {
    StartRoutine(ShowCropAwardOneByOne());
    if (eng::RectTransform* board = boardUI ? dynamic_cast<eng::RectTransform*>(boardUI->GetTransform()) : nullptr)
        eng::Tweens::AnchorPosY(board, -400, 1);
}

eng::Routine CollectPanel::ShowCropAwardOneByOne() {
    for (int i = 0; i < kSlots; ++i) {
        cropAward* slot = cropAwards[static_cast<size_t>(i)].Get();
        if (slot && slot->cropImage) {
            // Three groups of slots grow to different sizes: the first six to 1, the next six to
            // 1.15 and the rest to 1.3.
            const float to = i < 6 ? 1.0f : i < 12 ? 1.15f : 1.3f;
            eng::Tweens::Scale(slot->cropImage->GetTransform(), to, 0.5f).SetEase(eng::Ease::OutBack);
        }
        // Played on odd slots, which is one sound per 0.2 s rather than one per slot.
        if (i % 2 == 1) ANAManager::GetInstance()->PlayCropMasterAudio(kShowCropAward);
        co_await eng::Seconds(0.1);
    }
}

// A random spot inside the basket, with a wider and higher range for better grades. Grade 1
// spreads 0.9 units to either side and up to 0.7 high; grade 5 spreads 1.7 and up to 1.1.
eng::Vector3 CollectPanel::BasketSpot(int t) const {
    const eng::Vector3 base = basketInImage ? basketInImage->GetTransform()->Position() : eng::Vector3{};
    const float w = 0.7f + 0.2f * static_cast<float>(t);
    const float x = eng::Random::Range(-w, w);
    const float y = eng::Random::Range(0.f, 0.6f + 0.1f * static_cast<float>(t));
    return {base.x + x * kWorldUnit, base.y + y * kWorldUnit, base.z};
}

// Spends one pick. The count is not tested here, so the caller has to make sure that one is left.
void CollectPanel::Pick() {
    --pickCount;
    ShowPickCount();
    PlayPickFireWork();
    ANAManager::GetInstance()->PlayCropMasterAudio(kCollectCrop);
}

void CollectPanel::PickEnd() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    FadeIn(collectBtn.Get(), {collectImage.Get()});
    // Under the bigger basket the other prizes are revealed as soon as no extra pick can follow,
    // either because it was taken or because there is no video. Otherwise the reveal waits for the
    // collect press.
    if (player->IsCollectUpgrade() && (isOneMorePick || NoVideo())) ShowUnPickedAward();
    // Fast picks land one after another: the extra-pick button is offered once.
    const bool offered = IsInvoking("ShowOneMorePickBtn") || (oneMorePickBtn && oneMorePickBtn->GetGameObject()->ActiveSelf());
    if (!NoVideo() && !isOneMorePick && !offered) Invoke("ShowOneMorePickBtn", 0.5f);
}

void CollectPanel::ShowOneMorePickBtn() {
    FadeIn(oneMorePickBtn.Get(), {oneMorePickBtnImage.Get(), AD.Get(), ad.Get()});
}

// Asks for the extra pick. The pick is not granted here: OneMorePick does that.
void CollectPanel::OneMorePickBtnClick() {
    if (isCollecting) return;
    AnalyticsManager::GetInstance()->SendRewardVideoBtnClick("more_pick_btn");
    ADManager* ads = Ads();
    if (!ads || ads->thereIsNoAds) {
        NoAdsPanel* notice = NoAdsPanel::GetInstance();
        notice->tipsType = TipsType::NoAdv;
        notice->NOADS_PANEL_ACTIVE(true);
        return;
    }
    // Set before the ad is shown, so the reward can be matched to this button.
    ads->rewardVideoType = RewardVideoType::more_pick_btn;
    ads->showRewardAd();
}

void CollectPanel::OneMorePick() {
    eng::Log::Info("CollectPanel::OneMorePick");
    if (isOneMorePick) return;  // one extra pick per game
    // The collect button goes away until the extra picks are spent and PickEnd fades it in again.
    FadeOut(collectBtn.Get(), {collectImage.Get()});
    FadeOut(oneMorePickBtn.Get(), {oneMorePickBtnImage.Get(), AD.Get(), ad.Get()});
    pickCount += oneMorePickTime;
    ShowPickCount();
    PlayPickFireWork();
    ANAManager::GetInstance()->PlayCropMasterAudio(kCollectCrop);
    // Also tells PickEnd not to offer the button a second time.
    isOneMorePick = true;
}

void CollectPanel::CollectBtnClick() {
    if (isCollecting) return;
    PlayerInfo* player = PlayerInfo::GetInstance();
    // For the players these checks select, the press opens the upgrade offer and collects nothing;
    // isCollecting stays false, so the button still works afterwards.
    if ((player->IOSCA22300() || player->Google_CA_GB_22600()) && player->ShowCollectUpgrade() &&
        !player->IsCollectUpgrade()) {
        if (auto offer = MyUIManager::GetInstance()->GetPanel<CollectUpgradePanel>()) offer->PANEL_ACTIVE_Show(1);
        return;
    }
    RealCollectBtnClick();
}

void CollectPanel::RealCollectBtnClick() {
    if (isCollecting) return;
    // Set before the routine starts, since a second press would pay the prizes out twice.
    isCollecting = true;
    StartRoutine(PickedAwardMove());
    ANAManager::GetInstance()->PlayCropMasterAudio(kCollectBtnClick);
    ShowUnPickedAward();
}

// Runs once per deal, whether PickEnd or the collect press gets here first; Init clears the flag.
// Picked slots have their light enlarged, and the others show their prize at half strength.
void CollectPanel::ShowUnPickedAward() {
    if (isShowUnPickedAward) return;
    isShowUnPickedAward = true;
    for (auto& ref : cropAwards) {
        cropAward* slot = ref.Get();
        if (!slot) continue;
        if (slot->isPicked) {
            if (slot->lightImage) eng::Tweens::Scale(slot->lightImage->GetTransform(), 1.2f, 1);
            continue;
        }
        if (slot->cropImage) slot->cropImage->GetGameObject()->SetActive(false);
        if (slot->lightImage) {
            slot->lightImage->GetTransform()->SetLocalScale({1, 1, 1});
            slot->lightImage->color.a = 0;
        }
        if (slot->countText) slot->countText->color.a = 0.5f;
        if (slot->propImage) slot->propImage->color.a = 0.5f;
    }
}

// Pays out in three stages: coins burst from the money slots, the picked prizes fly to the button
// one by one, and the coin total is paid in one sum. The panel closes when the buttons have faded.
eng::Routine CollectPanel::PickedAwardMove() {
    BtnScale(true);
    moneyCount = 0;
    MainPanel* hub = Hub();
    const eng::Vector3 coinTarget =
        hub && hub->moneyImage ? hub->moneyImage->GetTransform()->Position() : eng::Vector3{};
    for (auto& ref : cropAwards) {
        cropAward* slot = ref.Get();
        if (!slot || !slot->isPicked || slot->cropAwardType1 != CropAwardType::money) continue;
        moneyCount += slot->awardCount;
        // The callbacks below run after this loop has ended, so the coins of all money slots share
        // one timer. Two money slots send 20 coins with times from 1.00 up to 1.95 in steps of
        // 0.05, which makes them arrive in a row.
        getMoneyTimer = 1.0f;
        if (!preMoney) continue;
        const eng::Vector3 at = slot->GetTransform()->Position();
        for (int c = 0; c < 10; ++c) {
            auto coin = eng::Instantiate(preMoney, GetTransform());
            coin->SetActive(true);
            eng::Transform* t = coin->GetTransform();
            t->SetPosition(at);
            const eng::Vector3 burst{at.x + eng::Random::Range(-1.f, 1.f) * kWorldUnit,
                                     at.y + eng::Random::Range(-1.f, 1.f) * kWorldUnit, at.z};
            eng::Ref<CollectPanel> self(this);
            eng::Ref<eng::GameObject> coinRef(coin);
            eng::Tweens::Move(t, burst, 0.5f).OnComplete([self, coinRef, coinTarget] {
                if (!self || !coinRef) return;
                ObjAnimCtrl::GetInstance()->objMove(1, coinRef->GetTransform(), {coinTarget.x, coinTarget.y},
                                                    self->getMoneyTimer, 0, true);
                self->getMoneyTimer += 0.05f;
            });
        }
    }
    // Each picked prize flies to the collect button and is saved as it lands; the
    // basket is marked used once the last one has landed, so a quit in between
    // leaves it unused with the landed prizes kept.
    std::vector<cropAward*> picked;
    for (auto& ref : cropAwards)
        if (ref && ref->isPicked) picked.push_back(ref.Get());
    Basket* basket = CropMasterCtrl::currentBasket.Get();
    // The saved index is one less than the crop index; -1 stands for no basket, and then nothing
    // is marked.
    const int basketIndex = basket ? basket->cropIndex - 1 : -1;
    auto markUsed = [basketIndex] {
        if (basketIndex >= 0) PlayerInfo::GetInstance()->SaveBasketDate(basketIndex);
    };
    const eng::Vector3 button = collectBtn ? collectBtn->GetTransform()->Position() : eng::Vector3{};
    for (size_t i = 0; i < picked.size(); ++i) {
        // With three prizes the flights start at 0.2, 0.4 and 0.6 s and land a second later, so
        // the last prize to start is also the last to land.
        co_await eng::Seconds(0.2);
        eng::Ref<cropAward> slot(picked[i]);
        if (!slot) continue;
        const bool last = i + 1 == picked.size();
        auto land = [slot, last, markUsed] {
            if (!slot) return;
            if (slot->lightImage) slot->lightImage->GetGameObject()->SetActive(false);
            // Money slots pass through here too, but GetProp adds nothing for them; their coins
            // are already in moneyCount.
            GetProp(slot->cropAwardType1, slot->awardCount);
            if (last) markUsed();
        };
        if (slot->lightImage) eng::Tweens::Move(slot->lightImage->GetTransform(), button, 1).OnComplete(land);
        else land();
    }
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (moneyCount > 0) StartRoutine(player->GetMoney(moneyCount, player->Money(), true, true, false, 0, false));
    // With no prize in flight there is no landing to mark the basket, so it is done here.
    if (picked.empty()) markUsed();
    // Longer than the one-second flight, so the last prize has landed and the basket is marked
    // before the panel closes.
    co_await eng::Seconds(1.2);
    BtnScale(false);
    co_await eng::Seconds(0.5);
    FadeOut(collectBtn.Get(), {collectImage.Get()});
    FadeOut(oneMorePickBtn.Get(), {oneMorePickBtnImage.Get(), AD.Get(), ad.Get()});
    // Matches the one-second fade of the buttons.
    co_await eng::Seconds(1);
    COLLECT_PANEL_ACTIVE(false);
}

// Adds the count to the player's stock of that prize; the same name reads the stock without an
// argument and writes it with one.
void CollectPanel::GetProp(CropAwardType kind, int count) {
    PlayerInfo* p = PlayerInfo::GetInstance();
    switch (kind) {
        case CropAwardType::freePlay: p->FreePlayCount(p->FreePlayCount() + count); break;
        case CropAwardType::add5: p->Add5Count(p->Add5Count() + count); break;
        case CropAwardType::undo: p->RevokeCount(p->RevokeCount() + count); break;
        case CropAwardType::wild: p->WildCardCount(p->WildCardCount() + count); break;
        case CropAwardType::cardSweeper: p->CardSweeperCount(p->CardSweeperCount() + count); break;
        case CropAwardType::wildFall: p->WildFallCount(p->WildFallCount() + count); break;
        case CropAwardType::cardSlot: p->CardSlotCount(p->CardSlotCount() + count); break;
        default: break;  // coins go through moneyCount
    }
}

// Swaps the basket for the next grade in the middle of a game and adds picks. The picked crops
// fade out by 0.5 s, the basket shrinks until 0.65 s, the pictures change, and the crops fade in
// at their new places.
void CollectPanel::UpgradeAni() {
    // Locks the buttons until the sequence ends and clears it.
    isCollecting = true;
    if (saleBtn) saleBtn->GetGameObject()->SetActive(false);
    FadeOut(collectBtn.Get(), {collectImage.Get()});
    FadeOut(oneMorePickBtn.Get(), {oneMorePickBtnImage.Get(), AD.Get(), ad.Get()});
    // Read now and carried by value, so the swap at 0.65 s works with the grade from before the
    // upgrade.
    const int grade = BasketPanel::basketType;
    const int t = grade + 1;
    eng::Sequence seq = eng::Tweens::NewSequence();
    eng::Ref<CollectPanel> self(this);
    for (auto& ref : cropAwards) {
        if (!ref || !ref->isPicked || !ref->cropImage) continue;
        eng::Ref<cropAward> slot(ref.Get());
        seq.Insert(0, eng::Tweens::Fade(ref->cropImage.Get(), 0, 0.5f).OnComplete([self, slot, t] {
            // Moved while transparent, so the jump to a spot in the larger basket is not seen.
            if (self && slot && slot->cropImage) slot->cropImage->GetTransform()->SetPosition(self->BasketSpot(t));
        }));
    }
    for (eng::Image* b : {basketInImage.Get(), basketOut.Get()})
        if (b) seq.Insert(0.5f, eng::Tweens::Scale(b->GetTransform(), 0.9f, 0.15f));
    seq.InsertCallback(0.65f, [self, grade, t] {
        if (!self) return;
        self->SetBasketPictures(t);
        // Going from wooden or steel adds 2 picks, from golden or ruby 5; other grades add none.
        // With 1 pick left, a golden basket goes to 6.
        if (grade == 1 || grade == 2) self->pickCount += 2;
        else if (grade == 3 || grade == 4) self->pickCount += 5;
        self->ShowPickCount();
        self->PlayPickFireWork();
        ANAManager::GetInstance()->PlayCropMasterAudio(kCollectCrop);
    });
    for (eng::Image* b : {basketInImage.Get(), basketOut.Get()})
        if (b) seq.Insert(0.65f, eng::Tweens::Scale(b->GetTransform(), 1, 0.15f).SetEase(eng::Ease::OutBack));
    for (auto& ref : cropAwards)
        if (ref && ref->isPicked && ref->cropImage) seq.Insert(0.65f, eng::Tweens::Fade(ref->cropImage.Get(), 1, 0.5f));
    seq.OnComplete([self] {
        if (!self) return;
        if (self->glintIm && self->basketOut) {
            // The glint takes the new basket's outline, which is known only after the swap.
            self->glintIm->sprite = self->basketOut->sprite;
            self->glintIm->SetNativeSize();
        }
        if (self->glint) self->glint->Show(false);
        self->isCollecting = false;
    });
}

void CollectPanel::SaleBtnClick() {
    if (isCollecting) return;
    if (auto offer = MyUIManager::GetInstance()->GetPanel<CollectUpgradePanel>()) offer->PANEL_ACTIVE_Show(5);
}

// Undoes what the game changed on screen, then moves on. Waiting events go first, with the level
// load queued behind them.
void CollectPanel::OutAnimComplete() {
    auto ui = MyUIManager::GetInstance();
    if (ui->UICanvas) ui->UICanvas->sortingOrder = 5;
    if (eng::RectTransform* board = boardUI ? dynamic_cast<eng::RectTransform*>(boardUI->GetTransform()) : nullptr)
        board->SetAnchoredPosition({board->AnchoredPosition().x, 0});
    if (EventQueue::EventCount() == 0) {
        LoadStartIndexLevel();
        return;
    }
    eng::Ref<CollectPanel> self(this);
    EventQueue::AddLast([self] {
        if (self) self->LoadStartIndexLevel();
        else EventQueue::Dequeue();
    });
    EventQueue::Dequeue();
}

// Returns to the level the basket was opened from, if the last level was not won and that level is
// on the current map. Otherwise the wait panel is shown.
void CollectPanel::LoadStartIndexLevel() {
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
    Basket* basket = CropMasterCtrl::currentBasket.Get();
    const int mapNum = Date::GetInstance()->mapNum;
    if (basket && !Basket::LastLevelWon() && LevelManager::GetMapNum(basket->startLevelIndex + 1) == mapNum) {
        // If the open level count is at a map's last level and the next map's files are not
        // cached, the player goes back to the hub instead of into a level.
        if (LevelManager::IsMapLastLevel(LevelDate::GetInstance()->OpenLevelCount()) &&
            !LoadAssetBundle::GetInstance()->IsAimSceneFilesCache(mapNum + 1)) {
            if (MainPanel* hub = Hub()) hub->OnSelecting();
        } else if (Level* button = LevelManager::getinstance()->GetLevelByIDInCurrentLevels(basket->startLevelIndex + 1, true)) {
            button->LoadLevel();
        }
        return;
    }
    WaitPanel::GetInstance()->ShowWaitPanel();
}

void CollectPanel::BtnScale(bool b) {
    if (collectBtn) eng::Tweens::Scale(collectBtn->GetTransform(), b ? 1.1f : 1.0f, 0.5f);
}

void CollectPanel::OneMorePickBtnScale(bool b) {
    if (oneMorePickBtn) eng::Tweens::Scale(oneMorePickBtn->GetTransform(), b ? 1.1f : 1.0f, 0.5f);
}

void CollectPanel::PlayPickFireWork() {
    if (pickFireWork) pickFireWork->Play();
}

// Showing slides the board to -400 over a second; hiding puts it back to 0 at once.
void CollectPanel::ShowUI(bool b) {
    auto* board = boardUI ? dynamic_cast<eng::RectTransform*>(boardUI->GetTransform()) : nullptr;
    if (!board) return;
    if (b) eng::Tweens::AnchorPosY(board, -400, 1);
    else board->SetAnchoredPosition({board->AnchoredPosition().x, 0});
}

}  // namespace game
