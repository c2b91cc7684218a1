// Model: the card generators.
#include <algorithm>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/math/Random.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/DelayManager.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/board/PushConfigTest.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/LockSuits.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/Rope.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// The built-in template of the suit locks on a suit-locked card.
constexpr const char* LockSuitsTemplate = "Obstacles/LockSuits";

// A copy of the template under parent, or a bare object when there is no
// template; either way it carries a T.
template <class T>
eng::Ref<T> MakeOverlay(const eng::Ref<eng::GameObject>& templ, eng::GameObject* parent, const std::string& name) {
    // The object is activated whatever state the template was in. GenerateCard hides bomb overlays
    // again once the card is set up.
    eng::Ref<eng::GameObject> go = templ ? eng::Instantiate(templ, parent) : eng::GameObject::Create(name, parent);
    go->SetActive(true);
    auto overlay = go->GetComponent<T>();
    if (!overlay) overlay = go->AddComponent<T>();
    return overlay;
}

// Frame, ice, mirror, suit lock and cord lock overlays hang here. A card without a container
// carries them on its own object, which is where bombs go in every case.
eng::GameObject* ContainerOf(Card& card) {
    return card.cardContianer ? card.cardContianer.Get() : card.GetGameObject();
}

// The rank below r, King below Ace.
int RankBelow(int r) { return r == 1 ? 13 : r - 1; }

void SetRotationZ(eng::Transform* t, float degrees) { t->SetLocalEulerAngles({0, 0, degrees}); }

}  // namespace

// Builds one card from its entry in the level data. The type decides where suit and rank come
// from: the entry itself, DrawValue, or a random pick. The item is fetched before HandOut, so an
// index that .at rejects takes no card.
void Model::GenerateCard(const PushConfigTest& level, int listNum, int cardNum) {
    const CardItem& item = level.GameDocuments.Board.at(static_cast<size_t>(listNum)).CardList.at(static_cast<size_t>(cardNum));
    CardList& list = BoardList(listNum);
    Card& card = *HandOut();
    eng::Transform* t = card.GetTransform();

    // The file's own mode decides the placement: the level in play is not set up yet.
    if (level.GameSetting.gameModel == LevelModel::RollLock || listNum == 0) {
        t->SetParent(PoolObject()->GetTransform(), false);
        // listID can differ from listNum: in RollLock mode a card of list 2 is marked 0 and
        // parented to the pool object, yet still joins BoardList(2) below.
        card.listID = 0;
    } else {
        t->SetParent(FieldOf(listNum)->GetTransform(), false);
        card.listID = listNum;
    }

    card.type = item.type;
    SetRotationZ(t, item.rotation);
    card.rotate = item.rotation;
    card.ID = item.id;
    t->SetLocalPosition({static_cast<float>(item.x), static_cast<float>(item.y), 0});
    card.x = item.x;
    card.y = item.y;
    t->SetLocalScale({1, 1, 1});
    // Level cards start Free. SetCoverPNPoly turns a card to Covered when it finds another one
    // lying over it.
    card.tokenFactor = TokenFactor::Free;
    card.GetGameObject()->SetName(std::to_string(item.id));
    card.isLadder = item.isLadder;

    switch (item.type) {
        case CardType::FixedCard:
            card.suit = item.suit;
            card.rank = item.rank;
            break;
        case CardType::AddNCard:
            card.suit = item.suit;
            card.rank = item.rank;
            // propCard collects cards of this type, both those set by the level and those a
            // RandomCard turns into below.
            propCard.Add(&card);
            break;
        case CardType::WildCard:
            card.rank = WildRank;
            break;
        case CardType::NumericalCard:
            // Rank 14 in the level data asks for a random card: suit 1 to 4 and rank 1 to 13,
            // picked freely and not through DrawValue. Any other rank is used as it stands,
            // together with the item's suit.
            if (item.rank == 14) {
                card.suit = eng::Random::RangeInclusive(1, 4);
                card.rank = eng::Random::RangeInclusive(1, 13);
            } else {
                card.suit = item.suit;
                card.rank = item.rank;
            }
            card.frame = MakeOverlay<Frame>(preFrame, ContainerOf(card), "Frame");
            break;
        case CardType::BoomCard:
            card.boom = MakeOverlay<Boom>(ObstacleCardCtrl::GetInstance()->preBoom, card.GetGameObject(), "Boom");
            // For a bomb, the item's rank is its count and not its card value. A rank of 8 sets
            // both the current and the maximum number to 8, while suit and rank come from
            // DrawValue.
            card.boom->boomNum = card.boom->BOOM_MAX_NUM = item.rank;
            DrawValue(card);
            break;
        case CardType::NormalCard:
            DrawValue(card);
            break;
        case CardType::ColorCard: {
            ObstacleCardCtrl* obstacles = ObstacleCardCtrl::GetInstance();
            int s;
            // Draws again as long as ColorCardCheckSame returns true. The accepted suit is then
            // marked in colorCardExist, whose index starts at 0, so suit 3 marks entry 2 and later
            // color cards can be checked against it.
            do {
                s = eng::Random::RangeInclusive(1, 4);
            } while (obstacles->ColorCardCheckSame(s));
            obstacles->colorCardExist[static_cast<size_t>(s - 1)] = 1;
            card.suit = s;
            card.rank = 7;
            break;
        }
        case CardType::OpenCard:
            if (item.rank == 14) {
                DrawValue(card);
            } else {
                card.suit = item.suit;
                card.rank = item.rank;
                // A value set by the level is reported to RemoveCardValue. The FixedCard and
                // NumericalCard cases do not report theirs.
                RemoveCardValue(Card::ValueOf(item.suit, item.rank));
            }
            break;
        case CardType::HammerCard:
        case CardType::RockCard:
            // The type is rewritten, so the rest of the game sees an ordinary card and a test for
            // HammerCard or RockCard will not find it.
            card.type = CardType::NormalCard;
            DrawValue(card);
            break;
        case CardType::IceCard: {
            // The item's rank is the number of ice layers here, so the card's own value has to be
            // drawn.
            card.iceCount = item.rank;
            DrawValue(card);
            card.ice = MakeOverlay<Ice>(CardCtrl::GetInstance()->preIce, ContainerOf(card), "Ice");
            // With one layer or none, up to the first three ice pieces are destroyed: entries 0 to
            // 2 of five, or both of two. Empty entries are skipped.
            if (card.iceCount <= 1)
                for (size_t i = 0; i < std::min<size_t>(3, card.ice->ices.size()); ++i)
                    if (card.ice->ices[i]) eng::Destroy(card.ice->ices[i]);
            break;
        }
        case CardType::RandomCard: {
            // One roll picks the kind: below 0.2 a bomb, below 0.4 an AddNCard, below 0.85 a
            // numerical card, otherwise a wild card, so 0.5 gives a numerical card. The type stays
            // RandomCard and the outcome is kept in RandomCardType, so code looking for one of
            // these kinds has to check both fields.
            float r = eng::Random::Value();
            if (r < 0.2f) {
                card.RandomCardType = game::RandomCardType::BoomCard;
                card.boom = MakeOverlay<Boom>(ObstacleCardCtrl::GetInstance()->preBoom, card.GetGameObject(), "Boom");
                // The level gives no count for this bomb, so it is rolled between 12 and 15. As
                // above, current and maximum number start equal.
                card.boom->boomNum = card.boom->BOOM_MAX_NUM = eng::Random::RangeInclusive(12, 15);
                DrawValue(card);
            } else if (r < 0.4f) {
                card.RandomCardType = game::RandomCardType::AddNCard;
                card.rank = eng::Random::RangeInclusive(1, 5);
                propCard.Add(&card);
            } else if (r < 0.85f) {
                card.RandomCardType = game::RandomCardType::NumericalCard;
                card.rank = eng::Random::RangeInclusive(1, 13);
                card.suit = eng::Random::RangeInclusive(1, 4);
                card.frame = MakeOverlay<Frame>(preFrame, ContainerOf(card), "Frame");
            } else {
                card.RandomCardType = game::RandomCardType::WildCard;
                card.rank = WildRank;
            }
            break;
        }
        case CardType::LockSuitsCard: {
            eng::GameObject* parent = ContainerOf(card);
            // Without a registered template a bare object named after the template path is used,
            // and LockSuits is added to it. The lock reads its setup from the item; the card gets
            // no suit or rank in this case.
            eng::Ref<eng::GameObject> go = eng::Templates::Has(LockSuitsTemplate)
                                               ? eng::Templates::Instantiate(LockSuitsTemplate, parent)
                                               : eng::GameObject::Create(LockSuitsTemplate, parent);
            auto locks = go->GetComponent<LockSuits>();
            if (!locks) locks = go->AddComponent<LockSuits>();
            locks->GetInfo(item);
            break;
        }
        case CardType::MirrorCard:
            // Zero lies outside the suits 1 to 4 and the ranks 1 to 13 that the random picks use,
            // so a mirror starts without a value of its own.
            card.suit = 0;
            card.rank = 0;
            card.mirror = MakeOverlay<Mirror>(preMirror, ContainerOf(card), "Mirror");
            card.mirror->card = &card;
            break;
        case CardType::DoublePointCard: {
            card.suit = item.suit;
            // The item packs two ranks as hundreds and units, in either order: 1207 and 712 both
            // mean 12 and 7. If one half is 0, the rank below the other is filled in, so 500 gives
            // 5 and 4. If both are 0, a random rank and the one below it are used.
            int a = item.rank / 100, b = item.rank % 100;
            int m = std::max(a, b), n = std::min(a, b);
            int h, l;
            if (m == 0) {
                h = eng::Random::RangeInclusive(1, 13);
                l = RankBelow(h);
            } else if (n == 0) {
                h = m;
                // An Ace given alone is paired with the King, since RankBelow(1) is 13.
                l = RankBelow(m);
            } else if (m == 13 && n == 1) {
                // King and Ace are neighbors with the Ace on top, so the plain order by number is
                // turned round here.
                h = 1;
                l = 13;
            } else {
                h = m;
                l = n;
            }
            // The lower rank is stored in the hundreds and the higher in the units: 12 and 7
            // become 712, King and Ace become 1301. Code that reads this rank as a single value of
            // 1 to 13 will go wrong.
            card.rank = l * 100 + h;
            break;
        }
        default:
            break;  // no value of its own: the object keeps what it held
    }

    // Overlays of numbered and bomb cards wait, hidden, until the card shows its face.
    if (card.frame) {
        // This has to follow the switch, because isRising depends on the final suit: odd suits 1
        // and 3 rise, even ones do not.
        card.frame->card = &card;
        card.frame->isRising = card.suit % 2 == 1;
        card.frame->PlayPS(false);
    }
    if (card.boom) {
        card.boomObj = card.boom->GetGameObject();
        card.boomObj->SetActive(false);
    }

    // Called once type, suit and rank are settled; the other generators keep the same order.
    SwitchCardColorNum(card);
    card.SetFaceUp(item.faceUp);
    // CheckCardMatchingInFFLevel passes over opened cards, so an OpenCard keeps its value there.
    card.isOpened = card.type == CardType::OpenCard;
    ShowCardUI(card);
    fieldCard.Add(&card);
    list.Add(&card);
    tableCard.Add(&card);
    // The newest card goes last among its siblings. This agrees with SetCoverPNPoly, which treats
    // later list entries as lying above earlier ones.
    t->SetAsLastSibling();
}

// Makes a card from a type alone, with no level entry. The mode is read from LevelManager, and
// only WildCard and NormalCard get a value here. No position is set, so placing the card is left
// to the caller.
Card* Model::GenerateCard(int type, int listNum) {
    CardList& list = BoardList(listNum);
    Card& card = *HandOut();
    eng::Transform* t = card.GetTransform();
    if (LevelManager::getinstance()->levelModel == LevelModel::RollLock || listNum == 0) {
        t->SetParent(PoolObject()->GetTransform(), false);
        card.listID = 0;
    } else {
        t->SetParent(FieldOf(listNum)->GetTransform(), false);
        card.listID = listNum;
    }
    card.type = type;
    card.rotate = 0;
    SetRotationZ(t, 0);
    t->SetLocalScale({1, 1, 1});
    // Numbering continues from the last entry of fieldCard: after ID 41 comes 42. An empty list or
    // an empty last entry starts again at 0.
    card.ID = fieldCard.Empty() || !fieldCard.Back() ? 0 : fieldCard.Back()->ID + 1;
    // Unlike level cards, this one starts Covered, even though it is turned face up below.
    card.tokenFactor = TokenFactor::Covered;
    card.GetGameObject()->SetName(std::to_string(card.ID));

    if (type == CardType::WildCard) {
        card.suit = 0;
        card.rank = WildRank;
    } else if (type == CardType::NormalCard) {
        DrawValue(card);
        t->SetAsLastSibling();
    }
    // rewardLevel is rolled only when currentLevel is -1; otherwise it is left untouched.
    if (LevelManager::getinstance()->currentLevel == -1) card.rewardLevel = eng::Random::RangeInclusive(0, 2);

    SwitchCardColorNum(card);
    card.SetFaceUp(1);
    ShowCardUI(card);
    fieldCard.Add(&card);
    list.Add(&card);
    tableCard.Add(&card);
    return &card;
}

// Makes a card for one slot of the ball basket. The basket is checked before HandOut, so a missing
// one throws without taking a card.
Card* Model::GenerateBallCard(int index, int rank, int suit, bool math) {
    BallBasket* basket = InterfaceCtrl::GetInstance()->ballBasket.Get();
    if (!basket) throw eng::InvalidOperation("Model::GenerateBallCard: InterfaceCtrl has no ball basket");
    Card& card = *HandOut();
    eng::Transform* t = card.GetTransform();
    card.type = CardType::NormalCard;
    card.rotate = 0;
    // Slots map to negative list numbers, slot 0 to -1 and slot 2 to -3, so they cannot clash with
    // board lists. Hand cards also use -1; tokenFactor tells the two apart.
    card.listID = -1 - index;
    card.ID = GetBiggestId() + 1;
    card.tokenFactor = TokenFactor::Ball;
    card.GetGameObject()->SetName(std::to_string(card.ID));

    if (math) {
        // The ready-made value replaces both parameters: rank and suit are ignored when math is
        // set.
        int v = MyGameManager::GetInstance()->GetBallCardMatchValue();
        card.suit = Card::SuitOf(v);
        card.rank = Card::RankOf(v);
    } else {
        // Zero means "choose one", separately for each: suit 2 with rank 0 keeps suit 2 and asks
        // the basket for the rank.
        card.suit = suit != 0 ? suit : eng::Random::RangeInclusive(1, 4);
        card.rank = rank != 0 ? rank : basket->GetRandomRank();
    }

    // The transform is set after the push, so these local values are the ones that stand.
    basket->PushCard(&card, index, false);
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition({0, 0, 0});
    SetRotationZ(t, 0);

    SwitchCardColorNum(card);
    card.SetFaceUp(1);
    ShowCardUI(card);
    // The card joins fieldCard but not tableCard, so scans of the table miss it.
    // CheckCanRemoveCard therefore asks the basket separately.
    fieldCard.Add(&card);
    return &card;
}

// Makes a card for the stock. addCardIndex picks only the placement, while type decides the value:
// rank and suit are used for FixedCard and SweeperCard and ignored for the rest.
Card* Model::GenerateHandCard(int type, int rank, int suit, int addCardIndex, int index) {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (!panel->handCardField) throw eng::InvalidOperation("Model::GenerateHandCard: PlayPanel has no handCardField");
    Card& card = *HandOut();
    eng::Transform* t = card.GetTransform();
    t->SetParent(panel->handCardField->GetTransform(), false);
    t->SetLocalScale({1, 1, 1});

    // Counts the cards before this one, which joins handCardList only at the end.
    const int n = handCardList.Count();
    switch (addCardIndex) {
        case 2: {
            // Cards added during play start below the stock, tilted, and rise into it.
            float lastX = 0;
            if (n > 0) {
                // Looks no further than the 20th card: with 25 in hand, entry 19 is used. In the
                // default layout below, cards from there on share the same x.
                const auto& last = handCardList[std::min(n, 20) - 1];
                if (last) lastX = last->GetTransform()->LocalPosition().x;
            }
            t->SetLocalPosition({lastX - 15, -300, 0});
            SetRotationZ(t, -45);
            // The later of several cards rises faster, so they arrive in turn.
            CardAnimCtrl::GetInstance()->AddCardToHandCardAnim2(&card, 0,
                                                               static_cast<float>(index - n + 1) * 0.15f);
            break;
        }
        case 3:
            if (!panel->awardCardField) throw eng::InvalidOperation("Model::GenerateHandCard: PlayPanel has no awardCardField");
            t->SetParent(panel->awardCardField->GetTransform(), false);
            t->SetLocalPosition({0, 0, 0});
            t->SetLocalEulerAngles({-30, -20, -10});
            t->SetLocalScale({0.6f, 0.5f, 0.6f});
            // The background starts fully transparent. Cards without one are accepted.
            if (card.cardBg) card.cardBg->color.a = 0;
            break;
        case 4:
            card.GetGameObject()->SetTag("PropWildCard");
            break;
        // Parent and scale from above are kept; position and rotation stay as the object had them.
        case 13:
            break;
        default:
            // Each card sits 15 further left until the row stops at -285: the fourth card is at
            // -45, the 20th at -285, and so is every later one.
            t->SetLocalPosition({std::max(-15.f * static_cast<float>(n), -285.f), 0, 0});
            SetRotationZ(t, 0);
            break;
    }

    card.ID = GetBiggestId() + 1;
    card.type = type;
    card.listID = -1;
    card.isLadder = false;
    if (type == CardType::FixedCard || type == CardType::SweeperCard) {
        card.suit = suit;
        card.rank = rank;
    } else if (type == CardType::NormalCard) {
        DrawValue(card);
    }

    SwitchCardColorNum(card);
    card.SetFaceUp(0);
    ShowCardUI(card);
    card.tokenFactor = TokenFactor::Stock;
    // The newest card goes behind its siblings but to the end of handCardList, so within one
    // parent list order runs from front to back.
    t->SetAsFirstSibling();
    fieldCard.Add(&card);
    handCardList.Add(&card);
    return &card;
}

// Ties two cards together. Both are looked up before anything is created, so an unknown id logs an
// error and returns null with neither card changed. If both ids are unknown, only A is reported.
Rope* Model::GenerateRope(int A, int B) {
    Card* a = GetCardById(A);
    Card* b = GetCardById(B);
    if (!a || !b) {
        eng::Log::Error("Model::GenerateRope: no card has id " + std::to_string(!a ? A : B));
        return nullptr;
    }
    for (Card* c : {a, b}) {
        // Each card gets its own CordLock pointing back to it. SetCards then joins the two, and
        // the rules reach the other card through OtherCard.
        c->cordLock = MakeOverlay<CordLock>(preCordLock, ContainerOf(*c), "CordLock");
        c->cordLock->card = c;
    }
    // The rope becomes a sibling of the first card, or has no parent if that card has none. The
    // sibling indices averaged below are comparable only if both cards share this parent.
    eng::Transform* parent = a->GetTransform()->Parent();
    auto rope = MakeOverlay<Rope>(preRope, parent ? parent->GetGameObject() : nullptr, "Rope");
    rope->SetCards(a->cordLock, b->cordLock);
    // The rope is drawn between its two cards, once the deal has stacked them.
    eng::Ref<Card> ca(a), cb(b);
    DelayManager::DelayCallBack(
        0,
        [rope, ca, cb] {
            // The mean is rounded down and raised by 2: cards at 4 and 9 put the rope at 8.
            int order = (ca->GetTransform()->SiblingIndex() + cb->GetTransform()->SiblingIndex()) / 2 + 2;
            rope->GetTransform()->SetSiblingIndex(order);
        },
        rope, ca, cb);
    return rope.Get();
}

}  // namespace game
