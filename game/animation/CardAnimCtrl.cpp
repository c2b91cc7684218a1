/*
 * Holds the state shared by the card animations: the single controller, its effect templates, and
 * the flags and counters that tell the rest of the game whether cards are in motion. Animations
 * raise a flag or count when they start, and the End methods count them down and hand control back
 * to the win test or to EndTweening. The two IsCan methods turn the flags into answers for taking
 * a card and for undoing a move. ClearState drops what a level left behind, so that the next one
 * doesn't start blocked.
 */
#include "game/animation/CardAnimCtrl.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/ui/Light.h"
#include "game/ui/PlayPanel.h"

namespace game {

eng::Ref<CardAnimCtrl> CardAnimCtrl::instance;

CardAnimCtrl* CardAnimCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("CardAnimCtrl")->AddComponent<CardAnimCtrl>();
    return instance.Get();
}

void CardAnimCtrl::Awake() {
    // An instance that wakes by itself registers here too, so GetInstance doesn't create a second
    // one.
    instance = this;
    MakeBoosterTemplates();
}

void CardAnimCtrl::MakeBoosterTemplates() {
    eng::GameObject* holder = GetGameObject();
    // Templates already set are kept; only missing ones are built. They stay inactive under the
    // controller, to be copied by the effects.
    if (!sweeperLight) {
        sweeperLight = eng::GameObject::Create("sweeperLight", holder);
        sweeperLight->AddComponent<Light>();
        sweeperLight->SetActive(false);
    }
    auto particles = [holder](const char* name, eng::ParticleShape shape, bool loop, float rate, int burst,
                              eng::Color color) {
        eng::Ref<eng::GameObject> go = eng::GameObject::Create(name, holder);
        auto ps = go->AddComponent<eng::ParticleSystem>();
        ps->shape = shape;
        ps->loop = loop;
        ps->duration = 1.f;
        ps->emissionRate = rate;
        ps->burstCount = burst;
        ps->startLifetime = 0.8f;
        ps->startSpeed = 2.f;
        ps->startSize = 0.25f;
        ps->startColor = color;
        ps->simulationSpace = eng::ParticleSystemSimulationSpace::World;
        ps->sortingOrder = 5;
        go->SetActive(false);
        return go;
    };
    // Gold sparkles round a falling wild card; a gust of white sparks behind the sweeper card.
    if (!wildPS) wildPS = particles("wildPS", eng::ParticleShape::Star, false, 0, 24, {1.f, 0.85f, 0.3f, 1});
    if (!sweeperPS) sweeperPS = particles("sweeperPS", eng::ParticleShape::Spark, true, 20, 0, {0.9f, 0.95f, 1, 1});
}

void CardAnimCtrl::OnDestroy() {
    // Only the registered controller clears the pointer, so destroying another one doesn't
    // unregister it.
    if (instance == this) instance.Reset();
}

bool CardAnimCtrl::IsCanRemoveCard() const {
    if (isPairing || isCardSwaping || isFlopingHandCard || isDoubleWildCarding) return false;
    // A running add-card award blocks taking cards only until it is sped up.
    return !(isAddCarding && !isAddCardSpeedUp);
}

bool CardAnimCtrl::IsCanRevokeCard() const {
    // Stricter about added cards than IsCanRemoveCard: speeding them up doesn't allow an undo.
    return !(isPairing || isAddCarding || isJumping || isAddCardTweening || isSweepering || isPainting);
}

void CardAnimCtrl::ClearState() {
    isAddCardTweening = false;
    isSweepering = false;
    isCardSwaping = false;
    isPairing = false;
    isAddCardSpeedUp = false;
    isAddCarding = false;
    isAwardCarding = false;
    isDoubleWildCarding = false;
    isAddCardCount = 0;
    isAddHandCardCount = 0;
    removingWildCard.Clear();
    AddNWildRemoveSortIDList.Clear();
    cardSweeperCanRemoveList.Clear();
    // A brush lap still running finds its card gone from this list and leaves it unpainted.
    paintingCard.Clear();
    CanRemoveCardList.Clear();
    // Add-N and booster cards of the level left stop where they are.
    KillAddCardTweens();
    currentAddNCard.Reset();
    addNTimes = 0;
}

void CardAnimCtrl::EndIsJumping() {
    // Called once per landed card. The flag falls only at exactly 0, so every start must be
    // matched by one end.
    if (--isJumpingCardCount == 0) isJumping = false;
    MyGameManager::GetInstance()->JudgeIsWin();
    LevelManager* levels = LevelManager::getinstance();
    if (levels->isPassLadder) levels->CheckLadderPass();
}

void CardAnimCtrl::EndIsCardTweening() {
    if (--isAddCardCount <= 0) {
        isAddCardTweening = false;
        isAddCardTweenEnding = false;
    }
    CardCtrl* cardCtrl = CardCtrl::GetInstance();
    Model* model = Model::GetInstance();
    // The outermost table cards are found again after each card, not just the last, and before the
    // win test.
    cardCtrl->theLeftestCardOnTable = CardCtrl::GetTheLeftestCardOnBoard(model->tableCard, true);
    cardCtrl->theRightestCardOnTable = CardCtrl::GetTheRightestCardOnBoard(model->tableCard, true);
    MyGameManager::GetInstance()->JudgeIsWin();
}

void CardAnimCtrl::EndIsAddCarding() {
    // Only the last added card goes on. The flags are down before EndTweening runs, and the random
    // wild is removed after that.
    if (--isAddHandCardCount > 0) return;
    isAddCarding = false;
    isAddCardSpeedUp = false;
    MyGameManager::GetInstance()->EndTweening();
    CardCtrl::GetInstance()->RemoveRandomAddNWild();
}

void CardAnimCtrl::EndIsDoubleWildCarding(Card* card) {
    // A null card removes no ID, but the flag still falls if no wild card is left in the list.
    if (card) removingWildCard.Remove(card->ID);
    if (removingWildCard.Empty()) isDoubleWildCarding = false;
}



}  // namespace game
