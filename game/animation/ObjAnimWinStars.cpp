// The stars and coins of a won level: each swept card's mini stars curve into
// the score bar and its coins pop; then the piggy bank takes this win's stars
// and the win screen's stars fill one by one before the win screen takes over.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/PiggyBank.h"
#include "game/farm/FFLevel.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/ANAManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ScoreProgressBar.h"
#include "game/ui/WaitPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

// Runs the reward effects of play and of a won level with tweens and routines. In play, the two
// card methods take one entry per call from the front of StreakBonus's hand lists, and the score
// follows when the first star lands. At the win, the StarAnim without a card waits for the piggy
// bank routine, resets WinPanel's stars and backgrounds, and passes a first index and an end to
// WinStarDelay, which fills the stars and switches the game to the Win state. That reset has to
// come before WinStarDelay, whose tweens and background search depend on it.
template <class G>
eng::Tween FadeTo(const eng::Ref<G>& g, float alpha, float time) {
    return eng::Tweens::To(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, time, "color.a");
}

FFLevel* CurrentFFLevel() {
    // Null also means "not in this mode", so callers test the mode and fetch the level in one
    // step. It is null inside the mode too when no level is current.
    if (!MyGameManager::GetInstance()->isFertileFieldMode) return nullptr;
    return FertileFieldCtrl::GetInstance()->currentFFLevel.Get();
}

// The stars of this play: the fertile-field level's, a challenge's, else the map level's.
int StarsOfThisPlay() {
    // Inside this mode a missing level gives 0 and never falls through to the challenge or map
    // count.
    if (MyGameManager::GetInstance()->isFertileFieldMode) {
        FFLevel* ff = CurrentFFLevel();
        return ff ? ff->starMark : 0;
    }
    if (MyGameManager::GetInstance()->isChallenge) return WinPanel::GetInstance()->currentLevelStarCount;
    Level* level = LevelManager::getinstance()->currentLevelObj.Get();
    return level ? level->starCount : 0;
}

}  // namespace

const std::array<eng::Ref<eng::Image>, 3>& ObjAnimCtrl::stars() const { return WinPanel::GetInstance()->stars; }
const std::array<eng::Ref<eng::Image>, 3>& ObjAnimCtrl::starBgs() const { return WinPanel::GetInstance()->starBgs; }

void ObjAnimCtrl::StarAnim(Card* card) {
    if (!card) return;
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    // Each call moves one mark from the front of the hand list to curMarkStack. With an empty list
    // the stars still fly and the landing just recomputes the score.
    if (streak && !streak->handCardMarkList.Empty()) {
        streak->curMarkStack.push(streak->handCardMarkList[0]);
        streak->handCardMarkList.RemoveAt(0);
    }
    PlayPanel* panel = PlayPanel::GetInstance();
    // The award icon is the goal while the bar has an award to give, else the panel's third star.
    // With neither, the stars sink onto the card they came from.
    eng::Transform* target = nullptr;
    if (panel->upgradeBar && panel->upgradeBar->scoreAward != ScoreAward::None && panel->upgradeBar->award)
        target = panel->upgradeBar->award->GetTransform();
    else if (panel->stars[2])
        target = panel->stars[2]->GetTransform();
    const eng::Vector3 to = target ? target->Position() : card->GetTransform()->Position();
    const eng::Vector3 from = card->GetTransform()->Position();

    const eng::Vector2 offsets[3] = {{-0.1f, 2.2f}, {0, 2.0f}, {0, 1.8f}};
    eng::Sequence seq = eng::Tweens::NewSequence();
    for (int k = 0; k < 3; ++k) {
        // Without a prefab a bare object stands in, and the renderer it lacks is added below.
        eng::Ref<eng::GameObject> go = preStar ? eng::Instantiate(preStar, panel->GetGameObject(), false)
                                               : eng::GameObject::Create("star", panel->GetGameObject());
        go->SetActive(true);
        eng::Ref<eng::SpriteRenderer> star = go->GetComponent<eng::SpriteRenderer>();
        if (!star) star = go->AddComponent<eng::SpriteRenderer>();
        star->color = {1, 1, 1, 0};
        FadeTo(star, 1, 0.2f);
        eng::Transform* t = go->GetTransform();
        t->SetPosition({from.x + offsets[k].x, from.y + offsets[k].y, from.z});
        // Starts are 0, 0.15 and 0.3 s, and a flight lasts 0.8 s, so the last star lands at 1.1 s.
        const float at = 0.15f * static_cast<float>(k);
        // The two axes ease differently, which bends the path: halfway through the time, y has
        // covered half its way but x only 0.5 cubed, one eighth.
        seq.Insert(at, eng::Tweens::MoveY(t, to.y, 0.8f).SetEase(eng::Ease::Linear));
        seq.Insert(at, eng::Tweens::MoveX(t, to.x, 0.8f).SetEase(eng::Ease::InCubic).OnComplete([go, k] {
            if (go) eng::Destroy(go.Get());
            // Three stars land per card; going on for more than the first would count the card's
            // stars again.
            if (k != 0) return;
            // The first arrival moves the score and recounts the stars.
            PlayPanel* hud = PlayPanel::GetInstance();
            if (StreakBonus* s = LevelManager::getinstance()->streakBonus.Get())
                ObjAnimCtrl::GetInstance()->SliderTween(hud->markSlider.Get(), s->MarkPercent());
            // The order decides: the challenge is reached only when neither a fertile-field level
            // nor a map level is current.
            if (FFLevel* ff = CurrentFFLevel())
                ff->GetStar();
            else if (Level* level = LevelManager::getinstance()->currentLevelObj.Get())
                level->GetStar();
            else if (MyGameManager::GetInstance()->isChallenge)
                WaitPanel::ChallengeStarHandle();
        }));
    }
}

void ObjAnimCtrl::HandCardMoneyAnim(Card* card, eng::SpriteRenderer* genMoney) {
    if (!card || !genMoney) return;
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    eng::Ref<eng::SpriteRenderer> label(genMoney);
    eng::Ref<eng::Text> text = label->GetGameObject()->GetComponentInChildren<eng::Text>(true);
    eng::Transform* t = label->GetTransform();
    // An earlier pop may still run on this label. Left alive, its fade would fight the new one and
    // its completion would hide the label in mid-pop.
    eng::Tweens::KillTarget(t);
    eng::Tweens::KillTarget(label);
    label->GetGameObject()->SetActive(true);
    label->color = eng::Color::White();
    const eng::Vector3 p = card->GetTransform()->Position();
    t->SetPosition({p.x - 0.35f, p.y + 1.2f, p.z});
    t->SetLocalScale({0, 0, 0});
    eng::Tweens::Scale(t, 1.f, 0.3f).SetEase(eng::Ease::InBack);
    // The cubic ease keeps the label readable for most of its second: at 0.5 s alpha is still
    // 0.875.
    FadeTo(label, 0, 1.f).SetEase(eng::Ease::InCubic);
    if (text) {
        eng::Tweens::KillTarget(text);
        text->color = eng::Color::White();
        FadeTo(text, 0, 1.f).SetEase(eng::Ease::InCubic);
    }
    // The end height is taken from the position set above, so the label has to be placed first. On
    // completion it returns to its parent's origin, hidden, ready for the next pop.
    eng::Tweens::MoveY(t, t->Position().y + 0.7f, 1.f).OnComplete([label] {
        if (!label) return;
        label->GetTransform()->SetLocalPosition({0, 0, 0});
        label->GetGameObject()->SetActive(false);
    });

    if (!streak || streak->handCardMoneyList.Empty()) return;
    const int coins = streak->handCardMoneyList[0];
    if (text) text->text = std::to_string(coins);
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The UI call is given the new total, while collectMoney below grows by the coins alone.
    player->ChangeMoneyInUI(player->Money() + coins);
    streak->collectMoney += coins;
    // Dropping the paid entry makes the next call pay the following one.
    streak->handCardMoneyList.RemoveAt(0);
}

// WinStarDelay is started but not awaited at the end, so this routine finishes while the stars
// have yet to fill.
eng::Routine ObjAnimCtrl::StarAnim() {
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    // Waiting here keeps the piggy bank's flight and the win stars from playing over each other.
    // The skip hint slides away meanwhile and is switched off afterwards in either case.
    if (PiggyBank::IsCanAdd()) {
        if (anim->tapToSkip) eng::Tweens::LocalMoveY(anim->tapToSkip->GetTransform(), 200, 0.2f);
        co_await StartRoutine(PiggyBankAddMoneyAnim());
    }
    if (anim->tapToSkip) anim->tapToSkip->SetActive(false);
    WinPanel* win = WinPanel::GetInstance();
    win->ShowObjs_win(true);
    // Clear and at three times their size, the stars give WinStarDelay's fade and shrink a start
    // to run from.
    for (const auto& s : win->stars)
        if (s) {
            s->GetGameObject()->SetActive(false);
            s->color = {1, 1, 1, 0};
            s->GetTransform()->SetLocalScale({3, 3, 3});
        }
    ANAManager::GetInstance()->PlayNativeWinAudio(2);
    // An opaque background marks a star as not yet lit; WinStarDelay searches for alpha above 0.
    for (const auto& b : win->starBgs)
        if (b) b->color = {0.4f, 0.4f, 0.4f, 1};

    MyGameManager* flow = MyGameManager::GetInstance();
    Level* level = LevelManager::getinstance()->currentLevelObj.Get();
    int held = 0, earned = 0;
    bool counted = false;
    if (FFLevel* ff = CurrentFFLevel()) {
        const auto& data = LevelDate::GetInstance()->FF_LevelData;
        // IDs count from 1, so ID 3 reads data[2]. An ID outside the list counts as no stars held.
        held = ff->ID >= 1 && ff->ID <= data.Count() ? data[ff->ID - 1] : 0;
        earned = ff->starMark;
        counted = true;
    } else if (!flow->isFertileFieldMode && !flow->isChallenge && level && level->starCount != 0) {
        // A map level with starCount 0 does not get here; end then stays 0 and no star is filled.
        held = level->starMark;
        earned = level->starCount;
        counted = true;
    }
    int starIndex = 0, end = 0;
    if (counted) {
        for (int j = 0; j < std::min(earned, 3); ++j) {
            const auto& s = win->stars[static_cast<size_t>(j)];
            if (!s) continue;
            s->GetGameObject()->SetActive(true);
            // Stars held before appear finished at once and the rest wait, still clear, for the
            // fill. With held 1 and earned 3, star 0 is complete and WinStarDelay starts at index
            // 1.
            if (j < held) {
                s->color = eng::Color::White();
                s->GetTransform()->SetLocalPosition({0, 0, 0});
                s->GetTransform()->SetLocalScale({1, 1, 1});
                if (const auto& b = win->starBgs[static_cast<size_t>(j)]) b->color = {0.4f, 0.4f, 0.4f, 0};
            }
        }
        starIndex = held > 0 ? std::min(earned, held) : 0;
        end = 3;
    } else if (flow->isChallenge) {
        // A challenge has no earlier stars to show, so the fill runs from index 0 up to its own
        // count, kept within the panel's three.
        end = std::clamp(win->currentLevelStarCount, 0, 3);
        for (int j = 0; j < end; ++j)
            if (const auto& s = win->stars[static_cast<size_t>(j)]) s->GetGameObject()->SetActive(true);
    }
    StartRoutine(WinStarDelay(starIndex, end));
}

eng::Routine ObjAnimCtrl::PiggyBankAddMoneyAnim() {
    PlayPanel* panel = PlayPanel::GetInstance();
    panel->ShowPiggyBank();
    const int n = StarsOfThisPlay();
    // No star, no credit: the flight starts from the bonus bar's star n - 1.
    if (n <= 0) {
        // The bank was shown before the count was known, so it has to be hidden again on this way
        // out.
        panel->HidePiggyBank();
        co_return;
    }
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    const int ticket = streak ? static_cast<int>(streak->ticket) : 0;
    int drawn = 0;
    for (int i = 0; i < n; ++i) drawn += PiggyBank::Star2Money(ticket);
    // The old amount is kept for the animation before the credit replaces it. Crediting ahead of
    // the flight means the coins do not depend on the animation finishing.
    const int old = PiggyBank::amount;
    const int credit = PiggyBank::MoneyMax(drawn);
    PiggyBank::Amount(old + credit);
    eng::Vector3 from = panel->GetTransform()->Position();
    if (panel->upgradeBar) {
        const auto& marks = panel->upgradeBar->stars;
        // n is at least 1 here, so the index cannot wrap below 0: n = 1 gives 0, and 3 or more
        // gives 2.
        const size_t i = static_cast<size_t>(std::min(n, 3) - 1);
        if (marks[i]) from = marks[i]->GetTransform()->Position();
    }
    panel->PiggyBankAni(from, old, PiggyBank::amount);
    while (panel->piggyBankAniSeq.IsActive()) co_await eng::NextFrame();
    panel->HidePiggyBank();
}

// startCount is an exclusive end index, not a number of stars: 1 and 3 fill stars 1 and 2. An
// empty range still goes on to the Win state.
eng::Routine ObjAnimCtrl::WinStarDelay(int starIndex, int startCount) {
    co_await eng::Seconds(1.0);
    WinPanel* win = WinPanel::GetInstance();
    eng::Ref<WinPanel> winRef(win);
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.SetId("starAnim");
    static const char* const sounds[3] = {"PlayWinStar1Audio", "PlayWinStar2Audio", "PlayWinStar3Audio"};
    for (int i = starIndex; i < startCount && i < 3; ++i) {
        // From starIndex 1, star 1 runs from 0.2 to 0.7 s and star 2 from 0.8 to 1.3 s, so one is
        // done before the next begins.
        const float t = 0.2f + 0.6f * static_cast<float>(i - starIndex);
        if (const eng::Ref<eng::Image>& star = win->stars[static_cast<size_t>(i)]) {
            seq.Insert(t, FadeTo(star, 1, 0.5f));
            seq.Insert(t, eng::Tweens::Scale(star->GetTransform(), 1.f, 0.5f).SetEase(eng::Ease::InBack).OnComplete([winRef] {
                if (!winRef) return;
                // The first lit star whose background still shows loses it.
                for (size_t j = 0; j < 3; ++j) {
                    const auto& s = winRef->stars[j];
                    const auto& b = winRef->starBgs[j];
                    // Counts on the fade, inserted before the scale with the same start and
                    // length, having reached 1. The active test keeps the background of a star
                    // that was not earned, since that star is tweened as well but never switched
                    // on.
                    if (s && b && s->color.a >= 1 && s->GetGameObject()->ActiveInHierarchy() && b->color.a > 0) {
                        b->color = {0.4f, 0.4f, 0.4f, 0};
                        break;
                    }
                }
            }));
        }
        // The sound is due when the star lands. It is called by its name as a string, so renaming
        // the AudioManager method means changing the table too.
        if (i >= 0) AudioManager::GetInstance()->Invoke(sounds[i], t + 0.5f);
    }
    if (CardAnimCtrl::GetInstance()->AniSkip) seq.Complete();
    // Nothing waits for the sequence from here on: the state changes while the stars are still
    // filling, unless the skip above completed them.
    win->ShowObjs_win(false);
    MyGameManager::GetInstance()->TurnGameState(GameState::Win);
    win->SetWinText();
}

}  // namespace game
