// The streak task and the score: set-up, hits, group ends, awards, the
// markers, the marks and their undo.
#include "game/play/rules/StreakBonus.h"

#include <algorithm>

#include "engine/math/Num.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/MissionManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/services/ANAManager.h"
#include "game/ui/LosePanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TipsPanel.h"

namespace game {

namespace {

int LevelNow() { return LevelManager::getinstance()->currentLevel; }

// The saved mark of the level after `level` (its entry at index level); -1 when there is none.
int NextLevelMark(int level) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return level >= 0 && level < marks.Count() ? marks[level] : -1;
}

void Raise(MissionsType t) {
    MissionManager::Report(t);
}

// Starts from the current alpha, and stops an earlier tween on the same renderer first so that two
// do not write its colour at once.
void FadeIn(const eng::Ref<eng::SpriteRenderer>& r, float time) {
    if (!r) return;
    eng::Tweens::KillTarget(r);
    eng::Tweens::To(
        r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, 1.f, time, "color.a");
}

// The running fade is stopped first; otherwise its next step would overwrite the alpha set here.
void Opaque(const eng::Ref<eng::SpriteRenderer>& r) {
    if (!r) return;
    eng::Tweens::KillTarget(r);
    r->color = eng::Color::White();
}

// The largest value of a stack.
int MaxOf(std::stack<int> s) {
    // The stack arrives by value, so emptying it leaves the caller's history whole. An empty stack
    // gives 0.
    int best = 0;
    for (; !s.empty(); s.pop()) best = std::max(best, s.top());
    return best;
}

}  // namespace

// ---- Set-up and end ----

void StreakBonus::SetLevelParameter() {
    LevelManager* levels = LevelManager::getinstance();
    FertileFieldCtrl::GetInstance()->IsPaintAward();
    // Level 4 opens with HandCard, whose row needs five hits; the tip in HitClickHandle counts on
    // that five. The next award is rolled even there.
    curAwardType = levels->currentLevel == 4 ? AwardType::HandCard : SetAwardType(true);
    nextAwardType = SetAwardType(false);
    if (awardImage[0]) awardImage[0]->sprite = GetAwardSprite(curAwardType);
    if (awardImage[1]) awardImage[1]->sprite = GetAwardSprite(nextAwardType);
    SetAwardImageNativeSize();

    // The current list must be the last entry of the history, because undo walks back through it.
    // This adds to the histories without emptying them, so they have to be empty beforehand, as
    // Clear leaves them.
    hitsSuitListList.Add(hitsSuitList);
    comboStack.push(0);

    revokeTimes = 0;
    currentLevel = levels->currentLevel;
    RevokePriceJudge();
    WildCardPriceJudge();
    add5times = 0;
    add5Price = AddCardPriceJudge();

    PlayPanel* panel = PlayPanel::GetInstance();
    panel->SetTaskLength();
    // Must be false before InitHitsMarkCombo: ClearHits then builds the markers at once instead of
    // after its delay.
    isHitsChange = false;
    InitHitsMarkCombo();

    collectMoney = 0;
    challengeMoney = 0;
    preClickHitAwardMoney = 0;
    sweeperComboSpeedUp = false;
    // Counts the cards on the table at this moment, so the board has to be dealt before the set-up
    // runs.
    FullMarksNumJudge();

    if (panel->markSlider) {
        eng::Tweens::KillTarget(panel->markSlider);
        panel->markSlider->SetValue(0);
    }
    if (panel->add3Btn) panel->add3Btn->SetActive(MyGameManager::GetInstance()->ShouldShowAdd3RewardBtn());
    LosePanel::GetInstance()->isLockOrBoomLose = false;
    panel->isFristNoHandCardLeft = true;
    CropMasterCtrl::starIncrement = 0;
    MyGameManager::GetInstance()->isWin = false;
    canShowWildTip = true;
}

void StreakBonus::HideHitTask() {
    if (!hitTaskPanel) return;
    const int level = LevelNow();
    // A level up to 2 hides the task until its next level has a saved mark: on level 2, an entry
    // of -1 at index 2 hides it and 0 or more shows it.
    const bool hide = level == -1 || (level <= 2 && NextLevelMark(level) < 0);
    hitTaskPanel->SetActive(!hide);
}

// The current list is replaced, not emptied, since the history shares its pointers. The markers
// and currentHitsIndex are left alone; ClearHits resets them during the next set-up.
void StreakBonus::Clear() {
    hitsSuitList = std::make_shared<eng::List<int>>();
    AllAwardType.Clear();
    comboStack = {};
    hitsSuitListList.Clear();
    mark = {};
    curMarkStack = {};
    awardrevokeCardStack = {};
    paintMarkCardStack = {};
    handCardMarkList.Clear();
    handCardMoneyList.Clear();
    AwardCompletedDic = {};
}

// ---- Hits ----

bool StreakBonus::HitCounts() const {
    const int level = LevelNow();
    return level > 2 || (level >= 1 && NextLevelMark(level) >= 0);
}

// Suits 1 and 3 count as red, 2 and 4 as black, the same odd and even split that JudgeDoubleAward
// uses. Other suits report nothing.
void StreakBonus::RaiseSuitMissions(int suit) const {
    switch (suit) {
        case 1:
            Raise(MissionsType::get25RedCards), Raise(MissionsType::get15DiamondCards);
            Raise(MissionsType::get200DiamondCards);
            break;
        case 2:
            Raise(MissionsType::get25BlackCards), Raise(MissionsType::get15ClubCards);
            Raise(MissionsType::get200ClubCards);
            break;
        case 3:
            Raise(MissionsType::get25RedCards), Raise(MissionsType::get15HeartCards);
            Raise(MissionsType::get200HeartCards);
            break;
        case 4:
            Raise(MissionsType::get25BlackCards), Raise(MissionsType::get15SpadeCards);
            Raise(MissionsType::get200SpadeCards);
            break;
        default:
            break;
    }
}

void StreakBonus::StepCombo() {
    if (comboStack.empty()) comboStack.push(0);
    ANAManager* audio = ANAManager::GetInstance();
    // The note is the combo before this card, so the first card after a draw plays note 0. Past
    // the end it stays on the last but one: with 10 sounds, a combo of 10 or more plays note 8.
    int note = comboStack.top();
    const int notes = audio->GetCardSoundList.Count();
    if (note >= notes) note = notes - 2;
    audio->PlayNativeGetCardAudio(note);
    audio->PlayNativeGetCardAudio(24);
    // The new combo is pushed on top of the old one instead of replacing it, which lets MaxOf find
    // the longest run in the stack.
    comboStack.push(comboStack.top() + 1);
}

// The marks of a run are 100, 150, 200 and so on, each pushed on both stacks: mark gives the next
// card its base, curMarkStack is what CurMark adds up. Emptying the table adds a separate 400, but
// only from the second card of a run on. The played card must already have left tableCard for that
// test to hold.
void StreakBonus::ComboAndMarks() {
    StepCombo();
    if (comboStack.top() == 1) {
        mark.push(100);
        curMarkStack.push(100);
    } else {
        mark.push((mark.empty() ? 0 : mark.top()) + 50);
        curMarkStack.push(mark.top());
        if (Model::GetInstance()->tableCard.Empty()) {
            mark.push(400);
            curMarkStack.push(400);
        }
    }
}

void StreakBonus::ShowMarker(Hit& hit, int suit, bool fade) {
    if (hit.suitImage) hit.suitImage->sprite = Model::GetInstance()->GetPlayPanelSprite(kSuitSprite + std::to_string(suit));
    if (fade) {
        FadeIn(hit.suitImage, 0.5f);
        FadeIn(hit.image, 0.5f);
    } else {
        Opaque(hit.suitImage);
        Opaque(hit.image);
    }
}

// The coins are paid before ComboAndMarks, so they use the combo as it stood before this card.
// With a ticket of 2500 the base is 2, and the third card of a run, with 2 on top of the stack,
// pays 4. An AddNCard pays no coins but still raises the combo and the marks.
void StreakBonus::HitClickHandle(Card* card) {
    if (!card) return;
    if (comboStack.empty()) comboStack.push(0);
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (card->type != CardType::AddNCard) {
        moneyAward = eng::num::TruncToInt(ticket / 1000.f);
        const int add = moneyAward + comboStack.top();
        player->ChangeMoneyInUI(player->Money() + add);
        collectMoney += add;
        ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
        objs->ClickMoneyAnim(card, objs->TakeMoney());
    }
    ComboAndMarks();

    // The longest run still in the stack, not the current one: a draw pushes 0 and leaves earlier
    // runs below it.
    const int best = std::max(1, MaxOf(comboStack));
    player->TempComboCount(best);
    if (player->levelFlurry.maxCombo < best) player->levelFlurry.maxCombo = best;

    if (HitCounts()) {
        // The index moves on first, but currentHit still points at the marker for this hit;
        // CheckHitsTaskComplete moves it afterwards.
        ++currentHitsIndex;
        if (currentHit) currentHit->suit = card->suit;
        RaiseSuitMissions(card->suit);
        // While a completed row waits to be rebuilt the marker is not drawn here. The suit still
        // enters the list, and GenerateHit draws it from there.
        if (!isHitsChange && currentHit) ShowMarker(*currentHit, card->suit, true);
        hitsSuitList->Add(card->suit);
    }

    TipsPanel* tips = TipsPanel::GetInstance();
    // The fifth hit would fill the HandCard row that level 4 starts with. The tip takes the place
    // of the check, so this call does not complete the group.
    if (LevelNow() == 4 && hitsSuitList->Count() == 5 && tips->isTipsIndex4Complete && !tips->isTipsIndex5On)
        tips->TipsON();
    else
        CheckHitsTaskComplete(card);

    Raise(MissionsType::get50Cards);
    switch (card->rank) {
        case 1: Raise(MissionsType::get100A); break;
        case 11: Raise(MissionsType::get100J); break;
        case 12: Raise(MissionsType::get100Q); break;
        case 13: Raise(MissionsType::get100K); break;
        default: break;
    }
}

// A hit with marks and a marker but without the coins, combo record and mission reports of
// HitClickHandle. It can complete the row as well.
void StreakBonus::IceCardHitClickHandle(Card* card) {
    if (!card) return;
    ComboAndMarks();
    const int level = LevelNow();
    if (!(level <= 2 && NextLevelMark(level) < 0)) {
        ++currentHitsIndex;
        if (currentHit) currentHit->suit = card->suit;
        if (!isHitsChange && currentHit) ShowMarker(*currentHit, card->suit, true);
        hitsSuitList->Add(card->suit);
    }
    CheckHitsTaskComplete(card);
}

// The combo grows, but the card earns no marks and fills no marker. The money is paid while
// rewardLevel still holds its value, since the next step resets it.
void StreakBonus::RewardHitClickHandle(Card* card) {
    if (!card) return;
    CardAnimCtrl::GetInstance()->AwardCardMoney(card);
    card->rewardLevel = 0;
    if (card->rewardIm) card->rewardIm->GetGameObject()->SetActive(false);
    StepCombo();
}

void StreakBonus::InitAllHits() {
    for (auto& h : hits) {
        if (!h) continue;
        // Tweens are stopped before Init; a fade still running would go on changing the marker
        // after its reset.
        if (h->image) eng::Tweens::KillTarget(h->image);
        if (h->suitImage) eng::Tweens::KillTarget(h->suitImage);
        h->Init();
    }
}

// Closing a group turns a history of [L1] into [L1, L1, L2], with L2 the new current list. Undo
// removes the last two entries and is back at [L1], with L1 current again.
void StreakBonus::AddToSuitListList() {
    hitsSuitListList.Add(hitsSuitList);
    hitsSuitList = std::make_shared<eng::List<int>>();
    hitsSuitListList.Add(hitsSuitList);
}

// The 0 starts a new run, so the next card makes the combo 1 and scores 100.
void StreakBonus::InitHitsMarkCombo() {
    ClearHits();
    mark.push(100);
    comboStack.push(0);
}

// A draw closes the group without an entry in AwardCompletedDic, which is how RevokeHits tells it
// from a completed row. The suit list is replaced before ClearHits runs, so rebuilt markers never
// show the closed group's suits.
void StreakBonus::DrawEndsGroup() {
    InitAllHits();
    AddToSuitListList();
    AllAwardType.Add(curAwardType);
    InitHitsMarkCombo();
}

// While the row is short, this only moves currentHit to the marker of the next hit. On a full row
// isHitsChange is set before AwardComplete so that ClearHits delays the rebuild, and the double
// flag is kept on the card because RevokeAward needs it to know how many cards to take back.
void StreakBonus::CheckHitsTaskComplete(Card* card) {
    if (currentHitsIndex != HITSUM) {
        if (currentHitsIndex >= 0 && currentHitsIndex < hits.Count()) currentHit = hits[currentHitsIndex];
        return;
    }
    isHitsChange = true;
    if (card) card->isDoubleAward = JudgeDoubleAward();
    isGoal = true;
    AwardComplete(JudgeDoubleAward(), sweeperComboSpeedUp);
    Raise(MissionsType::fill7Streaks);
    Raise(MissionsType::fill50Streaks);
}

bool StreakBonus::JudgeDoubleAward() const {
    int red = 0, black = 0;
    // Only the colour has to match: with HITSUM 5, suits 1, 3, 3, 1, 1 give five reds and a double
    // award, while a single even suit among them prevents it.
    for (int s : *hitsSuitList) (s % 2 == 1 ? red : black) += 1;
    return red == HITSUM || black == HITSUM;
}

// The order matters. The paid type is recorded before the next one replaces it, and ClearHits
// follows the change because it takes HITSUM from curAwardType. The history size is stored before
// AddToSuitListList grows it: a first completion stores 1 while the history goes to 3, and undo,
// back at 1, recognises the completion by that match.
void StreakBonus::AwardComplete(bool isDoubleAward, bool speedUp) {
    currentHitsIndex = 0;
    AllAwardType.Add(curAwardType);
    GetAward(curAwardType, isDoubleAward, speedUp);
    curAwardType = nextAwardType;
    nextAwardType = SetAwardType(false);
    ClearHits();
    AwardCompletedDic.Add(AwardCompletedDic.Count(), hitsSuitListList.Count());
    AddToSuitListList();
    isGoal = false;
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->StreakBonusCompletedCount(player->StreakBonusCompletedCount() + 1);
}

void StreakBonus::GetAward(AwardType type, bool isDoubleAward, bool speedUp) {
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    switch (type) {
        case AwardType::Money:
            anim->AwardMoneyAnim_new(awardImage, isDoubleAward, speedUp);
            curMarkStack.push(500);
            break;
        case AwardType::HandCard:
        case AwardType::WildCard: {
            const int cardType = type == AwardType::HandCard ? CardType::NormalCard : CardType::WildCard;
            Model* model = Model::GetInstance();
            Card* first = model->GenerateHandCard(cardType, 0, 0, 3, 0);
            Card* second = isDoubleAward ? model->GenerateHandCard(cardType, 0, 0, 3, 0) : nullptr;
            // Both cards of a double award go on the stack, the second on top, so undo takes them
            // back in reverse order.
            awardrevokeCardStack.push(eng::Ref<Card>(first));
            if (second) awardrevokeCardStack.push(eng::Ref<Card>(second));
            if (isDoubleAward) {
                anim->AwardCardAnim2_new(first, awardImage, true, second, speedUp);
            } else {
                first->GetGameObject()->SetActive(false);
                anim->AwardCardAnim_new(first, awardImage, speedUp);
            }
            // The award's marks are an entry of their own in the score, which RevokeAward pops
            // again.
            curMarkStack.push(type == AwardType::HandCard ? 600 : 700);
            break;
        }
        case AwardType::paint:
            anim->BrushAnim(awardImage);
            break;
    }
}

// The number of kinds widens the roll: 2 covers Money and HandCard, 3 adds WildCard, 4 adds paint.
// The tests run in order of priority, so level 3 without a saved next mark stays at 2 even if
// paint is available, and below level 46 the first award is no WildCard.
AwardType StreakBonus::SetAwardType(bool ifFirst) {
    const int level = LevelNow();
    int kinds = 3;
    if (level == 3 && NextLevelMark(3) < 0)
        kinds = 2;
    else if (FertileFieldCtrl::GetInstance()->IsPaintAward())
        kinds = 4;
    else if (ifFirst && level < 46)
        kinds = 2;
    return static_cast<AwardType>(eng::Random::Range(0, kinds));
}

void StreakBonus::ClearHits() {
    currentHitsIndex = 0;
    const int t = static_cast<int>(curAwardType);
    // Each award has its own row length, so curAwardType must be final before this runs.
    if (t >= 0 && t < static_cast<int>(kHitSum.size())) HITSUM = kHitSum[static_cast<size_t>(t)];
    // A completed row stays visible for 0.6 seconds. The index is already 0, so hits made
    // meanwhile count for the new group. The name must match the one registered in Declare.
    if (isHitsChange)
        Invoke("GenerateHit", 0.6f);
    else
        GenerateHit();
}

void StreakBonus::GenerateHit() {
    for (int i = 0; i < hits.Count(); ++i) {
        Hit* h = hits[i].Get();
        if (!h) continue;
        if (h->image) eng::Tweens::KillTarget(h->image);
        if (h->suitImage) eng::Tweens::KillTarget(h->suitImage);
        h->Init();
        if (i < HITSUM) {
            h->GetGameObject()->SetActive(true);
            // Draws the hits that came in during the delay: with two suits already in the new
            // list, the first two markers appear filled at once.
            if (isHitsChange && i < hitsSuitList->Count()) ShowMarker(*h, (*hitsSuitList)[i], false);
        } else {
            h->GetGameObject()->SetActive(false);
        }
    }
    if (currentHitsIndex >= 0 && currentHitsIndex < hits.Count()) currentHit = hits[currentHitsIndex];
    for (auto& h : hits)
        if (h && h->bg) h->bg->color = eng::Color::White();
    // Cleared last, because the loop above still reads it; from here on hits draw their own
    // markers.
    isHitsChange = false;
}

void StreakBonus::SetAwardImage() {
    // The renderers trade places, so the icon shown as next becomes the current one without a new
    // sprite. The other then takes the next award's icon, which requires nextAwardType to be
    // rolled already.
    std::swap(awardImage[0], awardImage[1]);
    if (awardImage[1]) awardImage[1]->sprite = GetAwardSprite(nextAwardType);
    SetAwardImageNativeSize();
}

eng::SpritePtr StreakBonus::GetAwardSprite(AwardType type) const {
    // The paint icon follows the field's brush colour and is null without an atlas; the other
    // types index awardSprite.
    if (type == AwardType::paint) {
        FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
        if (!ff->ffAtlas) return nullptr;
        return ff->ffAtlas->GetSprite(ff->brushColor == 1 ? "红色喷漆" : "黑色喷漆");
    }
    const int t = static_cast<int>(type);
    return t >= 0 && t < 3 ? awardSprite[static_cast<size_t>(t)] : nullptr;
}

void StreakBonus::SetAwardImageNativeSize() {
    // Sprites draw at their own size: nothing to resize.
}

// ---- Score ----

float StreakBonus::CurMark() {
    // The cap applies only to the returned value: a sum of 5000 with Full_Marks 4800 returns 4800
    // and leaves 5000 in realMark. The loop empties a copy.
    int sum = 0;
    for (std::stack<int> s = curMarkStack; !s.empty(); s.pop()) sum += s.top();
    realMark = sum;
    return std::min(static_cast<float>(sum), Full_Marks);
}

float StreakBonus::MarkPercent() {
    const float cur = CurMark();
    // A level without counted cards has no full score: no stars from marks.
    return Full_Marks > 0 ? cur / Full_Marks : 0.f;
}

float StreakBonus::FullMarksNumJudge() {
    const int n = GetTableCardCount();
    // Twenty counted cards make 4800 up to level 60 and 5300 above it.
    Full_Marks = static_cast<float>(n) * (LevelNow() <= 60 ? 240.f : 265.f);
    return Full_Marks;
}

int StreakBonus::GetTableCardCount() const {
    int n = 0;
    for (const auto& c : Model::GetInstance()->tableCard)
        if (c && c->type != CardType::AddNCard && c->type != CardType::HammerCard && c->type != CardType::RockCard)
            ++n;
    return n;
}

void StreakBonus::ShowScore() {
    LevelManager* levels = LevelManager::getinstance();
    if (levels->currentLevel == -1) return;
    PlayPanel* panel = PlayPanel::GetInstance();
    // MarkPercent goes through CurMark, so realMark is fresh before GetStar runs below.
    ObjAnimCtrl::GetInstance()->SliderTween(panel->markSlider.Get(), MarkPercent());
    if (MyGameManager::GetInstance()->isFertileFieldMode) {
        if (FFLevel* ff = FertileFieldCtrl::GetInstance()->currentFFLevel.Get()) ff->GetStar();
    } else if (levels->currentLevelObj) {
        levels->currentLevelObj->GetStar();
    }
}

// ---- Wild hint ----

bool StreakBonus::SameSuit() const {
    // Compares colours, not suits: 1 and 3 match, 1 and 2 do not. With fewer than two hits nothing
    // can differ, so the answer is true.
    if (hitsSuitList->Count() < 2) return true;
    const int parity = (*hitsSuitList)[0] % 2;
    for (int s : *hitsSuitList)
        if (s % 2 != parity) return false;
    return true;
}

// Returns 1 for red and 0 for black. An empty list gives 0 too, so the result alone does not tell
// black from no hits.
int StreakBonus::FirstSuit() const { return hitsSuitList->Empty() ? 0 : (*hitsSuitList)[0] % 2; }

// ---- Undo ----

void StreakBonus::RevokeHits(Card* card) {
    // With hits in the current group, undo clears the last marker and drops its suit. The list is
    // shared with the history, so the history's last entry shrinks along with it. At index 0 the
    // move closed a group, and the branch below reopens that one.
    if (currentHitsIndex > 0) {
        const int i = currentHitsIndex - 1;
        if (i < hits.Count() && hits[i]) {
            if (hits[i]->image) eng::Tweens::KillTarget(hits[i]->image);
            if (hits[i]->suitImage) eng::Tweens::KillTarget(hits[i]->suitImage);
            hits[i]->Init();
        }
        if (!hitsSuitList->Empty()) hitsSuitList->RemoveAt(hitsSuitList->Count() - 1);
        --currentHitsIndex;
        if (currentHitsIndex < hits.Count()) currentHit = hits[currentHitsIndex];
    } else {
        if (!hitsSuitListList.Empty()) hitsSuitListList.RemoveAt(hitsSuitListList.Count() - 1);
        if (!hitsSuitListList.Empty()) hitsSuitListList.RemoveAt(hitsSuitListList.Count() - 1);
        hitsSuitList = hitsSuitListList.Empty() ? std::make_shared<eng::List<int>>() : hitsSuitListList.Back();

        // After the two removals the history is as long as when the group closed. Only a
        // completion stored that length, so a draw finds no match and no award is taken back.
        if (AwardCompletedDic.Count() > 0 &&
            AwardCompletedDic.ContainsKey(AwardCompletedDic.Count() - 1) &&
            hitsSuitListList.Count() == AwardCompletedDic[AwardCompletedDic.Count() - 1]) {
            PlayerInfo* player = PlayerInfo::GetInstance();
            player->StreakBonusCompletedCount(player->StreakBonusCompletedCount() - 1);
            // Reads the paid type while it is still the last entry of AllAwardType; the block
            // below removes it.
            RevokeAward(AllAwardType.Empty() ? curAwardType : AllAwardType.Back(), card);
        }
        if (!AllAwardType.Empty()) {
            if (awardImage[1]) awardImage[1]->sprite = GetAwardSprite(curAwardType);
            nextAwardType = curAwardType;
            curAwardType = AllAwardType.Back();
            if (awardImage[0]) awardImage[0]->sprite = GetAwardSprite(curAwardType);
            AllAwardType.RemoveAt(AllAwardType.Count() - 1);
            SetAwardImageNativeSize();
        }
        // Sets HITSUM for the restored award and the index to 0; the loop below counts the index
        // up again, once per remaining suit.
        ClearHits();
        ObjAnimCtrl::GetInstance()->ClickTaskLengthAnim();
        if (!hits.Empty()) currentHit = hits[0];
        // A full row includes the suit of the card being undone, so that one goes. A Money row of
        // 4 keeps 3 suits, fills three markers and ends with index 3. A row closed by a draw was
        // shorter and keeps all its suits.
        if (hitsSuitList->Count() == HITSUM) hitsSuitList->RemoveAt(hitsSuitList->Count() - 1);
        for (int i = 0; i + 1 < hits.Count(); ++i) {
            Hit* h = hits[i].Get();
            if (!h) continue;
            if (i < hitsSuitList->Count()) {
                if (currentHit) currentHit->suit = (*hitsSuitList)[i];
                ++currentHitsIndex;
                if (currentHitsIndex < hits.Count()) currentHit = hits[currentHitsIndex];
                ShowMarker(*h, (*hitsSuitList)[i], false);
            } else {
                h->Init();
            }
        }
    }
    // Only a checked move (no wild or add-N card) has a challenge entry to take back.
    if (MyGameManager::GetInstance()->isFertileFieldMode &&
        (!card || (!CardCtrl::IsWildCard(*card) && !CardCtrl::IsAddNCard(*card))))
        FertileFieldCtrl::GetInstance()->PopOutStack();
}

void StreakBonus::RevokeAward(AwardType type, Card* card) {
    // Removing the highest key keeps the keys running from 0 without gaps, which the lookups by
    // count minus one depend on.
    if (AwardCompletedDic.Count() > 0) AwardCompletedDic.Remove(AwardCompletedDic.Count() - 1);
    PlayerInfo* player = PlayerInfo::GetInstance();
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    Model* model = Model::GetInstance();
    switch (type) {
        case AwardType::Money:
            player->ChangeMoneyInUI(player->Money() - preClickHitAwardMoney);
            collectMoney -= preClickHitAwardMoney;
            break;
        case AwardType::paint: {
            if (paintMarkCardStack.empty()) break;
            // The count lies on top, then id and suit for each card. If suit 1, id 17, suit 3, id
            // 22 and count 2 were pushed, card 22 gets suit 3 back first, then card 17 gets suit
            // 1.
            const int n = paintMarkCardStack.top();
            paintMarkCardStack.pop();
            for (int i = 0; i < n && paintMarkCardStack.size() >= 2; ++i) {
                const int id = paintMarkCardStack.top();
                paintMarkCardStack.pop();
                const int suit = paintMarkCardStack.top();
                paintMarkCardStack.pop();
                // A card that is no longer found is skipped, but its two entries are already
                // popped, so the records below stay aligned.
                if (Card* c = model->GetCardById(id)) {
                    c->suit = suit;
                    model->SwitchCardColorNum(*c);
                }
            }
            break;
        }
        case AwardType::HandCard:
        case AwardType::WildCard:
            // A double award gives up its second card here and its first in the next step. Without
            // a card, only one is taken back.
            if (card && card->isDoubleAward && !awardrevokeCardStack.empty()) {
                anim->RevokeAwardCardAnim(awardrevokeCardStack.top().Get());
                awardrevokeCardStack.pop();
            }
            if (!awardrevokeCardStack.empty()) {
                anim->RevokeAwardCardAnim(awardrevokeCardStack.top().Get());
                awardrevokeCardStack.pop();
            }
            if (!awardrevokeCardStack.empty()) anim->HandCardAnim(0.6f);
            break;
    }
    if (!curMarkStack.empty()) curMarkStack.pop();
    if (!mark.empty()) mark.pop();
}

}  // namespace game
