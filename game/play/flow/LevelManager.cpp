/*
 * Sets up a level for play and looks after what surrounds it: boosters, undo records, the gift and
 * purchase offers after a level, and the saved stars. LoadLevel and LoadFF_Level both deal the
 * cards through GenerateCards and then call InitLevelObj, which resets the panels, the Level
 * component and the usage record for the new board. Nearly everything hangs on currentLevel, which
 * counts from 1, is -1 for the reward level and must be set before loading. The star marks in
 * LevelDate count from 0, so level n is at index n - 1.
 */
#include "game/play/flow/LevelManager.h"

#include "game/farm/FertileFieldCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Model.h"
#include "game/play/board/PushConfigTest.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/board/Card.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Rope.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SetPanel.h"
#include "engine/core/Log.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/data/Date.h"
#include "game/core/data/TaskDate.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/PropCtrl.h"
#include "game/services/AudioManager.h"
#include "game/shop/ADManager.h"
#include "game/ui/FlowPanels.h"
#include <climits>
#include <cstdio>

namespace game {

eng::Ref<LevelManager> LevelManager::_instance;

LevelManager* LevelManager::getinstance() {
    if (!_instance) _instance = eng::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    return _instance.Get();
}

void LevelManager::Awake() {
    _instance = this;
    AwakeMap();
}

// Only the registered instance clears the reference, so destroying an older manager leaves a newer
// one in place.
void LevelManager::OnDestroy() {
    if (_instance == this) _instance.Reset();
}


// The order matters: the stamp pack needs the dealt cards, and the boosters must come after
// InitLevelObj, which wipes the record they write to.
void LevelManager::LoadLevel(const PushConfigTest& obj, bool isChallenge, bool isFixed) {
    isFixedLevel = isFixed;
    AudioManager::PlayBgAudio(1);
    LevelDate* progress = LevelDate::GetInstance();
    const int index = currentLevel - 1;
    // A mark of 0 is a level that is open but not yet won. The reward level gives index -2 and so
    // never counts as open.
    const bool open = index >= 0 && index < progress->levelStarMark.Count() && progress->levelStarMark[index] == 0;
    const bool firstTry = open && progress->firstTry;
    // The flag is used up only by an open, unwon level; replaying a won level leaves it for later.
    if (firstTry) progress->firstTry = false;
    GenerateCards(obj, isChallenge, firstTry);
    InitLevelObj(isFixed);
    ConsumeBoosters();
    InitStampPackCard();
    WildTipPanel::tipShow = false;
}

// A fertile field takes no boosters and no stamp pack, and is never dealt as a first try.
void LevelManager::LoadFF_Level(const PushConfigTest& obj) {
    AudioManager::PlayBgAudio(1);
    FertileFieldCtrl::GetInstance()->GeneratePlayPanelTips(obj.GameDocuments.task);
    GenerateCards(obj, false, false);
    InitLevelObj(false);
}

// Charges the three boosters chosen before the level. For each, a money value of 1 or more is set
// to 0 and the count stays untouched; otherwise one is taken from the count. With a value of 1 and
// a count of 4, the count is still 4 afterwards.
void LevelManager::ConsumeBoosters() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    for (int k = 0; k < 3; ++k) {
        if (!isUseDaoJu[static_cast<size_t>(k)]) continue;
        switch (k) {
            case 0:
                if (player->CardswiperMoney() >= 1)
                    player->CardswiperMoney(0);
                else
                    player->CardSweeperCount(player->CardSweeperCount() - 1);
                player->levelFlurry.cardswiper = 1;
                break;
            case 1:
                PropCtrl::GetInstance()->UseWildDaoJu();
                if (player->WildfallMoney() >= 1)
                    player->WildfallMoney(0);
                else
                    player->WildFallCount(player->WildFallCount() - 1);
                player->levelFlurry.wildfall = 1;
                break;
            default:
                if (player->CardslotMoney() >= 1)
                    player->CardslotMoney(0);
                else
                    player->CardSlotCount(player->CardSlotCount() - 1);
                player->levelFlurry.cardslot = 1;
                break;
        }
        // Reached with a false entry only at the first use of a booster. The changed list has to
        // go back through the setter, since used is a local variable.
        eng::List<bool> used = player->IsHavedUseDaoJu();
        if (k < used.Count() && !used[k]) {
            used[k] = true;
            player->IsHavedUseDaoJu(used);
            if (k == 0) CardAnimCtrl::GetInstance()->isFristUseCardSweeper = true;
        }
    }
}

void LevelManager::InitLevelObj(bool isFixed) {
    PlayPanel* panel = PlayPanel::GetInstance();
    const bool reward = currentLevel == -1;
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Takes an index, not a level number, and gives -1 outside the list, so a level that doesn't
    // exist reads like one not yet opened.
    auto mark = [&](int i) { return i >= 0 && i < marks.Count() ? marks[i] : -1; };
    // The wild-card button: before tutorial step 4 it waits for level 4.
    if (TipsPanel::isTipsIndex4Complete || reward) {
        panel->wildCardBtnShown = !reward;
    } else {
        // Index 3 is level 4: without a star there the button is both transparent and hidden.
        if (mark(3) <= 0) panel->wildCardBtnAlpha = 0.f;
        panel->wildCardBtnShown = mark(3) > 0;
        // Used as an index, currentLevel points at the following level: on level 5 this reads the
        // mark of level 6, and the price shows while that one is unopened.
        panel->wildCardPriceShown = mark(currentLevel) < 0;
    }
    // The stock buttons; on level 1 only once level 2 is open.
    panel->functionListShown = !reward && (currentLevel != 1 || mark(1) >= 0);
    if (panel->revokeBtn) panel->revokeBtn->SetActive(false);
    panel->upgradeBarShown = !reward;
    // The reward level's coin and time displays.
    if (panel->rewardConisGo) panel->rewardConisGo->SetActive(reward);
    if (panel->rewardTimeGo) panel->rewardTimeGo->SetActive(reward);
    if (reward) {
        panel->UpdateRewardCoin(0);
        panel->UpdateRewardTime();
    }
    // Taps on the board wait for the first draw.
    SetPanel::isOnSettingPanel = true;
    CardAnimCtrl::GetInstance()->LicensingAnimGetready();
    panel->TestDataClear();
    MyGameManager::GetInstance()->SetMatchProbability(isFixed);
    // The bomb that exploded in the last level goes now.
    if (eng::Ref<Boom>& boom = ObstacleCardCtrl::GetInstance()->boom) {
        // The object is destroyed before the reference is dropped, as the reference is the way to
        // reach it. Dropping it keeps the next level from destroying it a second time.
        eng::Destroy(boom->GetGameObject());
        boom.Reset();
    }
    // One Level component is made at the first load and reused from then on, so its fields must be
    // set again for each level.
    if (!currentLevelObj) currentLevelObj = GetGameObject()->AddComponent<Level>();
    currentLevelObj->levelId = currentLevel;
    currentLevelObj->starCount = 0;
    {
        const auto& marks = LevelDate::GetInstance()->levelStarMark;
        // Starts from the saved mark, so that SaveLevelDate writes the old value back if nothing
        // changes it during play. Levels outside the list, such as the reward level, start from 0.
        currentLevelObj->starMark = currentLevel >= 1 && currentLevel <= marks.Count() ? marks[currentLevel - 1] : 0;
    }
    // The ropes show whether their pairs can be played.
    for (const auto& c : Model::GetInstance()->tableCard)
        if (c && c->cordLock && c->cordLock->rope && c->cordLock->rope->A == c->cordLock) c->cordLock->rope->SetCordLock();
    if (streakBonus) {
        streakBonus->SetLevelParameter();
        streakBonus->HideHitTask();
    }
    auto& flurry = PlayerInfo::GetInstance()->levelFlurry;
    // Anything noted in the record before this point is lost. GetIAPProp later reads it to see
    // what was used in the level.
    flurry = {};
    flurry.left_cards_first = -1;
    flurry.oriLeftCard = -1;
}

// ladderList is emptied after LadderClear, so that call still finds the entries in place.
void LevelManager::Clear() {
    if (streakBonus) streakBonus->Clear();
    LadderClear();
    ladderList.Clear();
    documentLength = 0;
    IsUseDaoJuClear();
}

// Picks a random level with other than three stars and returns its number, counted from 1, or -1
// if there is none. Stars 3, 1, 3, 0 leave levels 2 and 4 to choose from.
int LevelManager::GetNoThreeStarLevel() {
    noThreeStarLevelIndex.Clear();
    for (int i = 0; i < levelButtonStars.Count(); ++i)
        if (levelButtonStars[i] != 3) noThreeStarLevelIndex.Add(i + 1);
    if (noThreeStarLevelIndex.Empty()) return -1;
    return noThreeStarLevelIndex[eng::Random::Range(0, noThreeStarLevelIndex.Count())];
}

// The level number is set before the state changes, so whatever they start already sees the new
// level.
void LevelManager::LoadMapLevel(int level) {
    MyGameManager* flow = MyGameManager::GetInstance();
    flow->CancelChallenge();
    currentLevel = level;
    flow->TurnGameState(GameState::Loading);
    flow->TurnGameState(GameState::Waiting);
}

// Starts the undo history from the open card. Without an open card the card stack stays empty.
void LevelManager::InitRevokeStack() {
    Model* model = Model::GetInstance();
    model->revokeCardStack.Clear();
    CardCtrl* cards = CardCtrl::GetInstance();
    if (cards->currentCard) {
        const TempStackCard floor = CardCtrl::CopyCard(*cards->currentCard);
        // The same record goes in twice, so the stack begins at a depth of 2; code that judges by
        // depth has to allow for that.
        model->revokeCardStack.Add(floor);
        model->revokeCardStack.Add(floor);
    }
    if (streakBonus) {
        streakBonus->comboStack = {};
        // The 0 at the bottom gives the stack a value to read before the first combo is pushed.
        streakBonus->comboStack.push(0);
    }
}

// Marks one random plain card of the dealt board as carrier of the level's stamp pack. A grade of
// 0 means that the level has none.
void LevelManager::InitStampPackCard() {
    if (MyGameManager::GetInstance()->isFertileFieldMode) return;
    const int grade = AlbumCtrl::IsMapStampPackLevel(currentLevel);
    if (grade == 0) return;
    eng::List<Card*> candidates;
    for (const auto& c : Model::GetInstance()->tableCard)
        if (c && (c->type == CardType::FixedCard || c->type == CardType::NormalCard)) candidates.Add(c.Get());
    // A board without a plain card carries no pack.
    if (candidates.Empty()) return;
    // This takes a number from the random generator only when there is a candidate, so moving it
    // changes what later draws return in a seeded run.
    const int index = eng::Random::Range(0, candidates.Count());
    Card* card = candidates[index];
    card->stampPackLevel = grade;
    char line[160];
    std::snprintf(line, sizeof line, "普通牌数: %d, randomIndex: %d, StampPackLevel: %d, Suit: %d, Rank: %d",
                  candidates.Count(), index, grade, card->suit, card->rank);
    eng::Log::Info(line);
}

// Counts calls in a row for the same level. Calls on levels 7, 7, 7 count 1, 2, 3, and the third
// decides on the gift; a call on level 8 then starts again at 1. A level already in the gift list
// restarts the count every time, so it never reaches 3. Below 3 isSendGift is left as it was.
void LevelManager::SameLevelLostGift() {
    const auto& gifted = TaskDate::GetInstance()->GiftLevelIndexList;
    if (currentLevel == preLevel && !gifted.Contains(currentLevel)) {
        ++sameLevelLoseTime;
        preLevel = currentLevel;
        if (sameLevelLoseTime >= 3) {
            ADManager* ads = Ctrl::GetInstance()->adManager.Get();
            // A missing ad manager counts as having no ads, which rules the gift out.
            const bool noAds = !ads || ads->thereIsNoAds;
            GiftPanel::isSendGift = !GiftRewardLimit() && !noAds && Date::GetInstance()->isCanWatchAd();
        }
        return;
    }
    sameLevelLoseTime = 1;
    preLevel = currentLevel;
}

// True means that the gift is withheld. Players outside the two groups are never limited; for the
// others a single reason is enough, such as coins for the add5 price, a leftover add5 or wild
// card, or 200 open levels or fewer.
bool LevelManager::GiftRewardLimit() const {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (!player->IOSCA22300() && !player->Google_CA_GB_22600()) return false;
    // Without a streak bonus the price is 0, so any balance that isn't negative already limits the
    // gift.
    const int add5Price = streakBonus ? streakBonus->add5Price : 0;
    return player->Money() >= add5Price || player->Add5Count() != 0 || player->WildCardCount() != 0 ||
           LevelDate::GetInstance()->OpenLevelCount() <= 200 || Date::GetInstance()->IsFirstPurChase() ||
           player->IsHaveBuySth();
}

void LevelManager::TryShowGameEndIAP(int bgIndex) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (!player->IOSCA22300() && !player->Google_CA_GB_22600()) return;
    // The offer starts at 14 open levels. GetIAPProp is called only past this point, so a skipped
    // offer doesn't change which prop was offered last.
    if (LevelDate::GetInstance()->OpenLevelCount() <= 13) return;
    EndPropBuyPanel::GetInstance()->PANEL_ACTIVE_Show(bgIndex, GetIAPProp());
}

// Chooses the prop to offer: of those used in the level, the one the player has fewest of,
// avoiding the last offer. If add5 (2 left) and wild (0 left) were used, wild is offered first;
// the same state next time drops wild and offers add5.
CropAwardType LevelManager::GetIAPProp() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const auto& used = player->levelFlurry;
    struct Candidate {
        CropAwardType prop;
        int count;
    };
    std::vector<Candidate> list;
    if (used.add5 > 0) list.push_back({CropAwardType::add5, player->Add5Count()});
    if (used.Undo > 0) list.push_back({CropAwardType::undo, player->RevokeCount()});
    if (used.wild > 0) list.push_back({CropAwardType::wild, player->WildCardCount()});
    if (used.cardswiper > 0) list.push_back({CropAwardType::cardSweeper, player->CardSweeperCount()});
    if (used.wildfall > 0) list.push_back({CropAwardType::wildFall, player->WildFallCount()});
    if (used.cardslot > 0) list.push_back({CropAwardType::cardSlot, player->CardSlotCount()});
    // If none was used, three standard props stand in, so the list is never empty.
    if (list.empty())
        list = {{CropAwardType::add5, player->Add5Count()},
                {CropAwardType::undo, player->RevokeCount()},
                {CropAwardType::wild, player->WildCardCount()}};
    // Each prop is listed at most once, so this removes one entry at most and leaves at least one.
    // A sole candidate stays even if it was the last offer.
    if (list.size() > 1)
        std::erase_if(list, [&](const Candidate& c) { return c.prop == lastIAProp; });
    // The smallest stock wins; the earlier candidate wins a tie.
    Candidate best{CropAwardType::none, INT_MAX};
    for (const auto& c : list)
        if (c.count < best.count) best = c;
    lastIAProp = best.prop;
    return best.prop;
}

// The main panel takes input only for ToMap and None, and is locked while Next or Retry is
// pending. Without a main panel just the value is stored.
void LevelManager::SetEndLevelOperation(EndLevelOperation value) {
    endLevelOperation = value;
    if (auto hub = MyUIManager::GetInstance()->mainPanel)
        hub->MainPanelInteractable(value == EndLevelOperation::ToMap || value == EndLevelOperation::None);
}

}  // namespace game

namespace game {

// Saves the starMark of the Level component, not its starCount. The range check keeps the reward
// level from being written.
void LevelManager::SaveLevelDate() {
    Level* button = currentLevelObj.Get();
    LevelDate* progress = LevelDate::GetInstance();
    if (!button || currentLevel < 1 || currentLevel > progress->levelStarMark.Count()) return;
    progress->SaveLevelInfo(currentLevel - 1, button->starMark);
}

// Map 1 ends at level 190 and map 2 at 390; from map 3 on each has 250 levels, so the formula
// gives 640 for map 3 and 890 for map 4.
bool LevelManager::IsMapLastLevel() const {
    const int map = GetMapNum(currentLevel);
    const int last = map == 1 ? 190 : map == 2 ? 390 : 250 * map - 110;
    return currentLevel == last;
}

// Finds the Level component with this number among all root objects, inactive ones included. Null
// means that the number is out of range, or that none was found and makeBare is false.
Level* LevelManager::LevelButton(int level, bool makeBare) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    if (level < 1 || level > marks.Count()) return nullptr;
    Level* found = nullptr;
    eng::GameObject::ForEachRoot([&](eng::GameObject* root) {
        // The walk goes on after a hit, so the test on found keeps the first match from being
        // replaced.
        for (auto& button : root->GetComponentsInChildren<Level>(true))
            if (!found && button->levelId == level) found = button.Get();
    });
    if (found || !makeBare) return found;
    auto button = eng::GameObject::Create("Level" + std::to_string(level))->AddComponent<Level>();
    button->levelId = level;
    button->starMark = marks[level - 1];
    return button.Get();
}

}  // namespace game
