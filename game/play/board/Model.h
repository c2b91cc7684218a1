#pragma once
// The board model of the play screen: where every card of the level is
// (board lists, table, stock, waste), the 52-value pool the card faces are
// drawn from, the generators that turn level-file entries and booster effects
// into card objects, the card faces and board measures, and the rule queries
// over these lists (the match rule, hints, lock and target matching, covers).
#include <array>
#include <string>
#include <vector>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/board/TempStackCard.h"

namespace game {

class Card;
class CardPool;
class FFTip;
class Lock;
class Rope;
struct PushConfigTest;

using CardList = eng::List<eng::Ref<Card>>;

class Model : public eng::Behaviour {
public:
    Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // The registered model; a bare one is created when none is.
    static Model* GetInstance();

    eng::Ref<eng::SpriteAtlas> atlasmainPanelUI, atlasPlayPanelUI, atlasUI, atlasUI2, atlasButton;
    eng::List<CardList*> board;  // board lists 0 to 3: fieldCard1 to fieldCard4
    CardList fieldCard;          // every card generated for the level, in generation order
    CardList fieldCard1, fieldCard2, fieldCard3, fieldCard4;
    CardList handCardList;       // the stock; entry 0 is drawn next
    CardList removeCard;         // cards played or drawn onto the waste, oldest first
    CardList tableCard;          // every board card of the level
    CardList propCard;           // the add-N cards of the level
    CardList tableCardRemoveCardList;
    eng::List<TempStackCard> revokeCardStack;  // the undo stack, newest last
    TempStackCard preRevokeCard;               // the record undone last
    eng::Ref<CardPool> cardPool;
    eng::Ref<eng::GameObject> cardPoolObj;  // where returned cards are parked
    eng::Ref<Card> preCard;
    eng::Ref<eng::GameObject> preFrame, preMirror, preRope, preCordLock;
    // Backgrounds: 0 back, 1 plain face, 2 add-N, 3 wild, 4 double-rank face, 5 mirror face.
    std::vector<eng::SpritePtr> cardBgs;
    std::vector<eng::Color> textColors;
    int BoardListCount = 0;
    eng::List<int> cardValues;  // values 0-51 not yet dealt
    eng::Ref<Card> genCard;     // the card most recently handed out by a generator

    // Lists and ids.
    int GetBoardListCount();
    Card* GetCardById(int id) const;
    int GetBiggestId() const;
    // Drops the entries of destroyed cards from every board list.
    void ClearBoardNullCard();
    // Cuts the undo history: all but the last three waste cards go, and the
    // open card becomes the new floor record.
    void ClearRemoveCard();
    // Writes a record back into a card, as CardCtrl::CopyCard does.
    static void CopyCard(Card& card, const TempStackCard& record);

    // Value pool.
    void ResetCardValues();
    int GetCardValues();
    int TryGetCardRank(int r);
    int TryGetCardSuit(int s);
    void RemoveCardValue(int v);
    void PushCardValue(int v);

    // Generators.
    void GenerateCard(const PushConfigTest& level, int listNum, int cardNum);
    Card* GenerateCard(int type, int listNum);
    Card* GenerateBallCard(int index, int rank, int suit, bool math);
    Card* GenerateHandCard(int type, int rank, int suit, int addCardIndex, int index);
    Rope* GenerateRope(int A, int B);

    // Removal and the end of a level.
    void DeleteCard(int cardID, bool isRecovery);
    void DeleteCard(Card* card);
    void RecoveryCard(Card* card);
    void Clear();

    // Sorts the table by id and stacks the cards in that order, unless regularCardCount is 0.
    void FixCardSibling(int regularCardCount);

    // Card faces and board measures.
    void SwitchCardColorNum(Card& card);
    void ShowCardUI(Card& card);
    void ShowCardUI2(Card& card, bool isShow, int bgIndex);
    int GetCardLength(const CardList& list, int mode) const;
    float GetFixLength() const;
    eng::Vector2 TheLeftestCardPos(const CardList& list, int index) const;
    eng::Vector2 TheRightestCardPos(const CardList& list, int index) const;
    static std::string numberHandle(const std::string& s);
    static float GetABSAngle(eng::Vector2 from, eng::Vector2 to);
    // A sprite of the play-panel atlas by name; null without one.
    eng::SpritePtr GetPlayPanelSprite(const std::string& name) const;

    // Rule queries.
    void CheckCanRemoveCard(Card* aimCard, bool notBall);
    void CheckCardMatching(const CardList& cardList, const Lock& lock);
    void CheckCardMatchingInFFLevel(const CardList& cardList, const eng::List<eng::Ref<FFTip>>& tipsList);
    Card* GetDoublePointCardOnTable() const;
    Card* GetReflectionCardOnTable() const;
    Card* GetRopeCardOnTable() const;
    bool IsListCardAllRemove(int listID) const;
    void GetPaintAimCard(int suit);
    void GetTableCanRemoveCards();
    static bool PositionPnpoly(const Card& under, const Card& above);
    void SetCoverPNPoly(const CardList& aimCardList, int hierarchy);
    static double vertMinValue(const std::vector<double>& values);
    static double vertMaxValue(const std::vector<double>& values);
    static eng::Vector2 cornersMinValue(const std::array<eng::Vector3, 5>& corners);
    static eng::Vector2 cornersMaxValue(const std::array<eng::Vector3, 5>& corners);

    static void Declare(eng::Methods<Model> m) { m.Call("ClearBoardNullCard", &Model::ClearBoardNullCard); }
    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    static eng::Ref<Model> instance;

    CardPool& Pool();
    // Hands out a card object by the pool rule and remembers it in genCard.
    Card* HandOut();
    eng::GameObject* PoolObject();
    eng::GameObject* FieldOf(int listNum) const;
    CardList& BoardList(int listNum);
    void DrawValue(Card& card);
    void SetSprite(const eng::Ref<eng::SpriteRenderer>& image, const std::string& name) const;
    eng::SpritePtr CardBg(int index) const;
};

}  // namespace game
