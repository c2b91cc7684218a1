#pragma once
// One card object on the play screen: a board, stock, waste or ball card.
// Card objects come from the CardPool and are reused across levels; a reused
// object keeps the values of its last use until a generator sets them.
#include <array>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/board/CardState.h"
#include "game/play/board/RandomCardType.h"

namespace game {

class Boom;
class Ice;
class Frame;
class Mirror;
class CordLock;

class Card : public eng::Behaviour {
public:
    // The card's rectangle in board units, centred on its position.
    static constexpr float HalfWidth = 70.f;
    static constexpr float HalfHeight = 109.f;

    // Card values: v in 0-51 is suit v / 13 + 1 and rank v mod 13 + 1.
    static constexpr int ValueOf(int suit, int rank) { return (suit - 1) * 13 + rank - 1; }
    static constexpr int SuitOf(int value) { return value / 13 + 1; }
    static constexpr int RankOf(int value) { return value % 13 + 1; }

    eng::List<eng::Ref<Card>> upCardList;    // cards lying on this one: covered while not empty
    eng::List<eng::Ref<Card>> downCardList;  // cards this one lies on
    float cg = 1;                            // opacity of the whole card (0.5 while dimmed)
    // Face images: 0 large rank, 1 small rank, 2, 4, 6, 7, 8 suit icons, 9 large
    // suit icon, 3 and 5 the two ranks of a double-rank card.
    std::array<eng::Ref<eng::SpriteRenderer>, 10> cardImages;
    eng::Ref<eng::SpriteRenderer> cardBg;
    eng::Ref<eng::SpriteRenderer> addNNumsImage;
    eng::Ref<Boom> boom;
    eng::Ref<Ice> ice;
    eng::Ref<Frame> frame;
    eng::Ref<Mirror> mirror;  // null once the mirror is broken
    eng::Ref<CordLock> cordLock;
    eng::Ref<eng::GameObject> boomObj;
    eng::Ref<eng::GameObject> cardContianer;
    eng::Ref<eng::GameObject> doublePoint;
    eng::Ref<eng::GameObject> suitGo;
    eng::Ref<eng::SpriteRenderer> rewardIm;
    int ID = 0;
    int suit = 0;
    int rank = 0;
    int iceCount = 0;
    int type = 1;
    int x = 0, y = 0;
    float rotate = 0;
    int listID = 0;
    int tokenFactor = 5;
    int faceUp = 1;
    bool isHammerChoose = false;
    bool isLadder = false;
    bool isChoosed = false;
    bool isHide = false;
    bool isLock = false;
    bool tipsTween1 = false, tipsTween2 = false, tipsTween3 = false, tipsTween4 = false;
    bool isDoubleAward = false;
    bool isOpened = false;  // the value is known or fixed: the deal steering leaves it
    bool isRecoveryCard = false;
    bool isJumping = false;
    int stampPackLevel = 0;
    CardState cardState = CardState::none;
    game::RandomCardType RandomCardType = game::RandomCardType::None;
    int rewardLevel = -1;

    int TokenFactor() const { return tokenFactor; }
    void SetTokenFactor(int value) { tokenFactor = value; }

    int FaceUp() const { return faceUp; }
    // 1 also marks the value known. On the board the overlays follow the side:
    // bomb countdown, frame, ice layers and mirror show face up only.
    void SetFaceUp(int value);

    // Shows the bomb countdown, fading it in over 1 s, or hides it at once.
    void ShowTheBoomCtrl(bool show);
    // Stores the local position into x and y, truncated.
    void UpDateCardInfo();
    // Dims a card of a scrolling level while it is locked or beyond the tree marker.
    void IsHide();
    void SetReward(int level) { rewardLevel = level; }

    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<eng::Vector3, 4> WorldCorners() const;

    void VisitRefs(eng::RefVisitor& v) override;

private:
    eng::RoutineHandle boomFade;
};

}  // namespace game
