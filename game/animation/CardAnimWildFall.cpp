// The wild fall booster: which table cards get a wild card slipped under
// them, and the fall itself: three wild cards grow in the middle of the
// board, fly to their places under those cards, and once they have landed
// the covers are recomputed and the booster chain goes on.
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/PropCtrl.h"
#include "game/play/rules/Rope.h"
#include "game/services/ANAManager.h"
#include "game/ui/Light.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Either test is enough: a card whose type is not WildCard still counts as wild when CardCtrl says
// so.
bool IsWild(const Card& c) { return c.type == CardType::WildCard || CardCtrl::IsWildCard(c); }

void SetLayer(Card& card, int order) {
    for (const auto& r : card.GetGameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true))
        if (r) r->sortingOrder = order;
}

// Draws one entry of pool at random and removes it.
template <class T>
T TakeRandom(eng::List<T>& pool) {
    // The pool must not be empty, since the drawn index is used at once; the callers test for that
    // in their loop conditions.
    const int i = eng::Random::Range(0, pool.Count());
    T v = pool[i];
    pool.RemoveAt(i);
    return v;
}

}  // namespace

// A point on an ellipse with half axes 46.2 and 71.94, the angle being in degrees: 0 gives (46.2,
// 0) and 90 gives about (0, 71.94).
eng::Vector2 CardAnimCtrl::WildFallOffset(float angle) {
    const float r = angle * 3.14159265f / 180.f;
    return {46.2f * std::cos(r), 71.94f * std::sin(r)};
}

// Picks up to three cards in three passes, each filling only the places the one before left open.
// cards and values grow together, so an index means the same pick in both. The value tells the
// pass: a table place counted from 1, a negative number of cards below, or 0.
CardAnimCtrl::WildPick CardAnimCtrl::GetWildUpCard() {
    const CardList& table = Model::GetInstance()->tableCard;
    WildPick pick;
    auto picked = [&](const eng::Ref<Card>& c) { return pick.cards.Contains(c); };

    // First kind: a card lying on a card of its own rotation.
    struct Candidate {
        eng::Ref<Card> card;
        int value;
    };
    eng::List<Candidate> first;
    for (const auto& c : table) {
        if (!c || c->downCardList.Empty() || IsWild(*c)) continue;
        for (const auto& d : c->downCardList) {
            if (!d || d->rotate != c->rotate) continue;
            // The break after the first match keeps a card from entering the pool twice. If the
            // matching lower card is at table index 4, the value is 5.
            first.Add({c, table.IndexOf(d) + 1});
            break;
        }
    }
    while (pick.cards.Count() < 3 && !first.Empty()) {
        const Candidate c = TakeRandom(first);
        pick.cards.Add(c.card);
        pick.values.Add(c.value);
    }

    // Second kind: any card lying on cards (the first table card never).
    if (pick.cards.Count() < 3) {
        eng::List<eng::Ref<Card>> second;
        for (int i = table.Count() - 1; i >= 1; --i) {
            const auto& c = table[i];
            // The picked test is needed because a card taken in the first pass also lies on others
            // and would qualify again.
            if (c && !c->downCardList.Empty() && !picked(c) && !IsWild(*c)) second.Add(c);
        }
        while (pick.cards.Count() < 3 && !second.Empty()) {
            eng::Ref<Card> c = TakeRandom(second);
            pick.cards.Add(c);
            // The list is not empty here, so the value is below zero: a card lying on three others
            // gets -3.
            pick.values.Add(-c->downCardList.Count());
        }
    }

    // Last: any card that is neither picked nor wild, as long as there is one.
    if (pick.cards.Count() < 3) {
        // The first table card can get in here even when it lies on others, so a value of 0 does
        // not prove that nothing is below the card. With too few cards that are not wild, the pick
        // stays shorter than three.
        eng::List<eng::Ref<Card>> rest;
        for (const auto& c : table)
            if (c && !picked(c) && !IsWild(*c)) rest.Add(c);
        while (pick.cards.Count() < 3 && !rest.Empty()) {
            pick.cards.Add(TakeRandom(rest));
            pick.values.Add(0);
        }
    }
    return pick;
}

void CardAnimCtrl::InsertWildCardAnim(eng::List<eng::Ref<Card>> wildList, eng::List<eng::Ref<Card>> upCardList,
                                      eng::List<eng::Ref<Card>> downCardList) {
    StartRoutine(InsertWildCard(std::move(wildList), std::move(upCardList), std::move(downCardList)));
}

// The lists are taken by value so that they live in the routine's own frame; references could
// dangle once the caller has returned and the routine is still waiting. For the same reason self
// is tested after each wait before any member is used.
eng::Routine CardAnimCtrl::InsertWildCard(eng::List<eng::Ref<Card>> wildList, eng::List<eng::Ref<Card>> upCardList,
                                          eng::List<eng::Ref<Card>> downCardList) {
    eng::Ref<CardAnimCtrl> self(this);
    co_await eng::Seconds(2);
    if (!self) co_return;
    // Three slots 0.1 s apart; a short pick leaves its last slots empty, so
    // the fall always ends at 5.3 s.
    for (int i = 0; i < 3; ++i) {
        // The wait comes before the tests that skip a slot, so an empty slot takes as long as a
        // filled one.
        if (i > 0) {
            co_await eng::Seconds(0.1);
            if (!self) co_return;
        }
        if (i >= wildList.Count()) continue;
        eng::Ref<Card> card = wildList[i];
        // The up and down lists may be shorter than the wild list; a missing entry becomes an
        // empty reference, which the landing step handles.
        eng::Ref<Card> up = i < upCardList.Count() ? upCardList[i] : eng::Ref<Card>();
        eng::Ref<Card> down = i < downCardList.Count() ? downCardList[i] : eng::Ref<Card>();
        if (!card) continue;
        eng::Transform* t = card->GetTransform();
        // The container takes the flip about x while the card itself takes the turn about z.
        // Without a container both act on the card's own transform.
        eng::Transform* container = card->cardContianer ? card->cardContianer->GetTransform() : t;
        SetLayer(*card, 3);
        if (sweeperLight) {
            eng::Ref<eng::GameObject> light = eng::Instantiate(sweeperLight, container->GetGameObject(), false);
            light->SetActive(true);
            light->GetTransform()->SetLocalPosition({0, 0, 0});
        }
        // It lands under its up card, so it comes face down.
        card->SetFaceUp(0);
        Model::GetInstance()->ShowCardUI(*card);
        // Slots 0, 1 and 2 stand at x -3.5, 0 and 3.5, in the middle of the board.
        t->SetPosition({3.5f * static_cast<float>(i) - 3.5f, 0, 0});
        t->SetLocalRotation(eng::Quaternion::Identity());
        container->SetLocalRotation(eng::Quaternion::Identity());
        // Puts the card last among its siblings while it grows; its real place in the order is set
        // on the way down.
        t->SetAsLastSibling();
        eng::Ref<eng::GameObject> ps;
        if (wildPS) {
            ps = eng::Instantiate(wildPS, PlayPanel::GetInstance()->GetGameObject(), true);
            ps->SetActive(true);
            ps->GetTransform()->SetPosition(t->Position());
            if (auto sys = ps->GetComponent<eng::ParticleSystem>()) sys->Play();
        }
        ANAManager::GetInstance()->PlayDaoJuAudio(0);

        // Read after the card has been put in its slot, because both the halfway point and the
        // direction of the turns depend on where the flight starts.
        const float x0 = t->LocalPosition().x;
        const bool toRight = x0 < static_cast<float>(card->x);
        eng::Sequence s = eng::Tweens::NewSequence();
        s.SetTarget(card);
        s.Insert(0, eng::Tweens::Scale(t, {1.9f, 1.9f, 1}, 1.f).SetEase(eng::Ease::OutBack).OnComplete([card] {
            if (!card || !card->cardContianer) return;
            if (auto light = card->cardContianer->GetComponentInChildren<Light>(true)) light->WildLight(1);
        }));
        s.Insert(1, eng::Tweens::Scale(t, {2, 2, 1}, 0.5f).SetEase(eng::Ease::Linear));
        s.Insert(2, eng::Tweens::Scale(t, {1, 1, 1}, 0.75f));
        // The flight has two legs of 0.5 s. The first goes to the middle in x and down to -300:
        // from -200 to a target of 100 it passes -50. The layer and sibling order change at that
        // low point, so the card slides in under its up card on the second leg.
        s.Insert(2, eng::Tweens::LocalMove(t, {(x0 + static_cast<float>(card->x)) / 2, -300, 0}, 0.5f)
                        .SetEase(eng::Ease::Linear)
                        .OnComplete([card, up, down] {
                            if (!card) return;
                            SetLayer(*card, 0);
                            eng::Transform* ct = card->GetTransform();
                            // Drawn just above the card it lies on (above that card's rope when it
                            // has one), else just below its up card.
                            eng::Transform* anchor = nullptr;
                            if (down) {
                                anchor = down->GetTransform();
                                // The rope serves as the anchor only when it shares the lower
                                // card's parent, because sibling indexes can be compared only
                                // within one parent.
                                if (down->cordLock && down->cordLock->rope &&
                                    down->cordLock->rope->GetTransform()->Parent() == anchor->Parent())
                                    anchor = down->cordLock->rope->GetTransform();
                            } else if (up) {
                                anchor = up->GetTransform();
                            }
                            if (anchor && anchor->Parent()) {
                                // The parent has to be right before either index is read.
                                if (ct->Parent() != anchor->Parent()) ct->SetParent(anchor->Parent(), true);
                                const int at = anchor->SiblingIndex();
                                const int mine = ct->SiblingIndex();
                                // Moving the card from below the anchor shifts the anchor down by
                                // one. With the lower card at 5, a card at 2 is set to 5 and the
                                // lower card drops to 4; a card at 8 is set to 6. With an up card
                                // at 5, the results are 4 and 5, just below it in both cases.
                                if (down)
                                    ct->SetSiblingIndex(mine < at ? at : at + 1);
                                else
                                    ct->SetSiblingIndex(mine < at ? at - 1 : at);
                            }
                            if (up) card->listID = up->listID;
                        }));
        s.Insert(2.5f, eng::Tweens::LocalMove(t, {static_cast<float>(card->x), static_cast<float>(card->y), 0}, 0.5f)
                           .SetEase(eng::Ease::Linear)
                           .OnComplete([] { ANAManager::GetInstance()->PlayDaoJuAudio(2); }));
        s.Insert(2, eng::Tweens::LocalRotate(container, {-180, 0, 0}, 1.f, eng::RotateMode::LocalAxisAdd)
                        .SetEase(eng::Ease::Linear));
        s.Insert(2, eng::Tweens::LocalRotate(t, {0, 0, toRight ? -30.f : 30.f}, 0.5f).SetEase(eng::Ease::Linear));
        s.Insert(2.6f, eng::Tweens::LocalRotate(t, {0, 0, toRight ? -(card->rotate + 180) : card->rotate + 180}, 0.4f)
                           .SetEase(eng::Ease::Linear));
        // The resting pose is set outright, since the container has been turned by -180 and the
        // card towards an angle built from rotate + 180. The particles are destroyed even if the
        // card is gone. If play was left during the flight, the card is deleted here, as the
        // routine then stops without touching it.
        s.OnComplete([card, ps] {
            if (ps) eng::Destroy(ps);
            if (!card) return;
            card->GetTransform()->SetLocalEulerAngles({0, 0, card->rotate});
            if (card->cardContianer) card->cardContianer->GetTransform()->SetLocalRotation(eng::Quaternion::Identity());
            if (!PlayPanel::GetInstance()->isActiving) Model::GetInstance()->DeleteCard(card.Get());
        });
    }
    co_await eng::Seconds(0.1);
    if (!self) co_return;
    // The third card starts at 2.2 s and its sequence lasts 3 s, so it is down at 5.2 s, 0.1 s
    // before the covers are recomputed.
    co_await eng::Seconds(3);
    // The level may have been left while the cards flew: nothing more to do.
    if (!self || !PlayPanel::GetInstance()->isActiving) co_return;

    Model* model = Model::GetInstance();
    for (const auto& card : wildList) {
        // Cards no longer on the table are passed over. SetCoverPNPoly is given the place counted
        // from 1, hence at + 1.
        const int at = model->tableCard.IndexOf(card);
        if (at >= 0) model->SetCoverPNPoly(model->tableCard, at + 1);
    }
    LevelManager* levels = LevelManager::getinstance();
    // This booster's own flag is cleared before the next step is chosen. Just one step is started:
    // the sweeper goes before the slot, and the first hand card is flipped only when neither is
    // waiting.
    levels->isUseDaoJu[1] = false;
    PropCtrl* props = PropCtrl::GetInstance();
    if (levels->isUseDaoJu[0])
        props->UseCardSweeper();
    else if (levels->isUseDaoJu[2])
        props->UseCardSlot();
    else
        FlipFristHandCard();
}

}  // namespace game
