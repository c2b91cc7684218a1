#include "game/play/flow/AutoPlay.h"

#include "game/core/data/LevelDate.h"

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/MatchRule.h"
#include "game/play/board/Model.h"
#include "game/play/flow/AutoPlayPlan.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/LevelStart.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/map/Level.h"
#include "game/play/rules/StreakBonus.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/ui/SetPanel.h"
#include "game/ui/WinPanel.h"
#include "game/core/data/PlayerInfo.h"
#include "engine/core/Time.h"

#include <map>
#include <vector>

namespace game {

int AutoPlay::Stars() const {
    if (fertileField) {
        FFLevel* ff = FertileFieldCtrl::GetInstance()->currentFFLevel.Get();
        return ff ? ff->starMark : 0;
    }
    LevelManager* levels = LevelManager::getinstance();
    return levels->currentLevelObj ? levels->currentLevelObj->starCount : 0;
}

std::string AutoPlay::Line() const {
    std::string line = result + " moves=" + std::to_string(moves) + " frames=" + std::to_string(frames);
    LevelManager* levels = LevelManager::getinstance();
    if (StreakBonus* streak = levels->streakBonus.Get()) {
        streak->CurMark();
        line += " marks=" + std::to_string(streak->realMark) +
                " stars=" + std::to_string(Stars()) +
                " collectMoney=" + std::to_string(streak->collectMoney);
    }
    if (result == "win") {
        WinPanel* win = WinPanel::GetInstance();
        line += " levelCpMoney=" + std::to_string(win->levelCpMoney) + " sum=" + std::to_string(win->SumMoney) +
                " money=" + std::to_string(PlayerInfo::GetInstance()->Money());
    }
    if (fertileField)
        line += FertileFieldCtrl::GetInstance()->isChallengeComplete ? " challenge complete" : " challenge open";
    return line;
}

bool AutoPlay::ScreenPoint(const Card& card, float& x, float& y) {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return false;
    eng::Vector3 s = camera->WorldToScreenPoint(card.GetTransform()->Position());
    x = s.x;
    y = s.y;
    return true;
}

bool AutoPlay::Busy() const {
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    if (anim->isJumping || anim->isFlopingHandCard || anim->isAddCarding || anim->isAddCardTweening ||
        anim->isPairing || anim->isDoubleWildCarding)
        return true;
    for (const auto& c : Model::GetInstance()->tableCard)
        if (c && c->cardState != CardState::none) return true;
    return false;
}

Card* AutoPlay::NextCard() {
    Model* model = Model::GetInstance();
    Card* open = CardCtrl::GetInstance()->currentCard.Get();
    if (!open) return nullptr;
    // Of the cards that fit, the one that lies on the most cards frees the most;
    // in a fertile field a card meeting the current target goes first.
    FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
    const bool chasing = fertileField && !ff->isChallengeComplete;
    auto meets = [&](const Card& c) {
        return chasing && FFTip::Matches(c.rank, c.suit, ff->currentTip.rank, ff->currentTip.suit);
    };
    Card* best = nullptr;
    for (const auto& c : model->tableCard) {
        if (!c || c->tokenFactor != TokenFactor::Free || c->isHide || refused.count(c->ID)) continue;
        if (c->type == CardType::MirrorCard && c->mirror) return c.Get();  // a tap breaks the mirror
        if (!MatchRule::Matches(*c, *open) && !CardCtrl::IsWildCard(*c) && !CardCtrl::IsAddNCard(*c)) continue;
        if (!best || meets(*c) > meets(*best) ||
            (meets(*c) == meets(*best) && c->downCardList.Count() > best->downCardList.Count()))
            best = c.Get();
    }
    if (best) return best;
    if (!model->handCardList.Empty() && model->handCardList[0] && !CardCtrl::IsWildCard(*open))
        return model->handCardList[0].Get();
    return nullptr;
}

Card* AutoPlay::PlannedCard() {
    Model* model = Model::GetInstance();
    Card* open = CardCtrl::GetInstance()->currentCard.Get();
    FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
    auto plain = [](const Card& c) { return c.type == CardType::FixedCard || c.type == CardType::NormalCard; };
    if (!open || !plain(*open)) return nullptr;
    // Only a board of plain cards is searched; anything else plays greedily.
    autoplan::PlanInput in;
    std::map<const Card*, int> index;
    for (const auto& c : model->tableCard) {
        if (!c || !plain(*c) || c->isHide) return nullptr;
        index[c.Get()] = static_cast<int>(index.size());
    }
    for (const auto& c : model->tableCard) {
        autoplan::PlanCard card{c->ID, c->rank, c->suit, {}};
        for (const auto& up : c->upCardList) {
            auto it = index.find(up.Get());
            if (it == index.end()) return nullptr;
            card.over.push_back(it->second);
        }
        in.board.push_back(std::move(card));
    }
    for (const auto& c : model->handCardList) {
        if (!c || !plain(*c)) return nullptr;
        in.stock.push_back({c->rank, c->suit});
    }
    in.openRank = open->rank;
    in.openSuit = open->suit;
    for (const auto& t : ff->challengeTipsList)
        if (t) in.targets.push_back({t->rank, t->suit});
    // With the challenge complete, the line only has to clear the board.
    if (ff->isChallengeComplete)
        in.done = static_cast<int>(in.targets.size());
    else
        in.done = ff->playPanelTipsStack.empty() ? 0 : ff->playPanelTipsStack.back();
    std::vector<int> line;
    if (!autoplan::Plan(in, line) || line.empty()) return Follow();
    plan = std::move(line);
    planStep = 0;
    return Follow();
}

Card* AutoPlay::Follow() {
    Model* model = Model::GetInstance();
    if (planStep >= plan.size()) return nullptr;
    // The line holds while the board and stock are as it left them.
    if (planStep > 0 && (model->tableCard.Count() != planTable || model->handCardList.Count() != planStock)) return nullptr;
    const int move = plan[planStep];
    Card* next = nullptr;
    if (move < 0) {
        if (!model->handCardList.Empty()) next = model->handCardList[0].Get();
    } else {
        Card* open = CardCtrl::GetInstance()->currentCard.Get();
        for (const auto& c : model->tableCard)
            if (c && c->ID == move && c->tokenFactor == TokenFactor::Free && open && MatchRule::Matches(*c, *open))
                next = c.Get();
    }
    if (!next || refused.count(move)) return nullptr;
    ++planStep;
    planTable = model->tableCard.Count() - (move < 0 ? 0 : 1);
    planStock = model->handCardList.Count() - (move < 0 ? 1 : 0);
    return next;
}

void AutoPlay::Update() {
    ++frames;
    MyGameManager* flow = MyGameManager::GetInstance();
    if (!entered) {
        entered = true;
        // The same level deals the same way on every run, whatever the day: the
        // day's first game would draw a random match profile first.
        eng::Random::InitState(static_cast<uint64_t>(level));
        PlayerInfo::GetInstance()->IsTodayFirstGame(false);
        // A level not yet won is entered as the newest open level on a first try,
        // so that its first-try extras (the ball basket) are dealt.
        LevelDate* progress = LevelDate::GetInstance();
        if (!fertileField && level >= 1 && level <= progress->levelStarMark.Count() && progress->levelStarMark[level - 1] < 1) {
            progress->levelStarMark[level - 1] = 0;
            progress->firstTry = true;
        }
        if (fertileField ? !LevelStart::EnterFertileField(level) : !LevelStart::Enter(level)) {
            failed = true;
            result = "lose";
        }
        return;
    }
    if (Done() || !play) return;
    if (pointerDown) {
        eng::Input::Push(eng::InputEvent::Up({0, 0}));
        pointerDown = false;
        settle = 2;
        return;
    }
    const GameState s = flow->gameState;
    // A board cleared with a target left shows the challenge-not-finished screen: no win.
    if (fertileField && FertileFieldCtrl::GetInstance()->isNoFinishChallengeWin) {
        result = "lose";
        return;
    }
    if (s == GameState::Account || s == GameState::AccountStar || s == GameState::Win) {
        // A won level is reported once its win screen has settled its coins.
        WinPanel* win = WinPanel::GetInstance();
        if (s == GameState::Win && win->isActiving && win->Interactable()) winSettled += eng::Time::DeltaTime();
        if (winSettled >= 3.5 || ++winWait > 60 * 20) result = "win";
        return;
    }
    if (s == GameState::Lose) {
        result = "lose";
        return;
    }
    if (s != GameState::Gaming || SetPanel::isOnSettingPanel || Busy()) {
        // A tutorial tip is closed the way a player closes it without taking its
        // action: a tap beside its spot, once its buttons react.
        if (++waited % 150 == 0 && s == GameState::Tips) {
            eng::Input::Push(eng::InputEvent::Down({4, 4}));
            pointerDown = true;
        }
        // Play that cannot go on for 10 s (a screen the tool does not answer) ends the run.
        if (waited > 600) result = "stuck";
        return;
    }
    waited = 0;
    if (settle > 0) {
        --settle;
        return;
    }
    Model* model = Model::GetInstance();
    const void* open = CardCtrl::GetInstance()->currentCard.Get();
    if (lastTable >= 0) {
        // The last tap changed nothing: that card cannot be played now.
        if (lastTable == model->tableCard.Count() && lastStock == model->handCardList.Count() && lastOpen == open)
            refused.insert(lastMovedId);
        else {
            refused.clear();
            ++moves;
        }
        lastTable = -1;
    }
    if (model->tableCard.Empty()) return;  // the win test runs at the last landing
    // A fertile field is played by a line that meets every target; without one, greedily.
    Card* next = fertileField ? PlannedCard() : nullptr;
    if (!next) next = NextCard();
    if (!next) {
        result = "stuck";
        return;
    }
    float x = 0, y = 0;
    if (!ScreenPoint(*next, x, y)) return;
    lastTable = model->tableCard.Count();
    lastStock = model->handCardList.Count();
    lastOpen = open;
    lastMovedId = next->tokenFactor == TokenFactor::Stock ? -1 : next->ID;
    if (next->tokenFactor == TokenFactor::Stock && refused.count(-1)) {
        result = "stuck";
        return;
    }
    eng::Input::Push(eng::InputEvent::Down({x, y}));
    pointerDown = true;
}

}  // namespace game
