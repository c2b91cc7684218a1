#pragma once
// The frame of the board: the board object with its four list fields, the
// scroll of long boards that keeps the leftmost card at the check point, the
// markers that tell more cards lie beyond the screen, the clouds over chain
// locks, the ladder slide and the screen-shape classes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class BallBasket;
class Lock;

class InterfaceCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static InterfaceCtrl* GetInstance();

    std::vector<eng::Ref<eng::GameObject>> fields;  // one board field per board list; fields[0] holds the locks
    eng::Ref<eng::GameObject> board;                // carries every board card; its position is the scroll
    eng::Ref<eng::GameObject> revokeCardField;      // follows the board's scroll
    eng::Vector2 BoardRectTransform;                // the board's rect size
    eng::Ref<eng::GameObject> rollCheckPoint;       // the left check point
    eng::Ref<eng::GameObject> tree;                 // the tree marker at the right edge of the visible board
    eng::Ref<eng::SpriteRenderer> realTree;
    eng::Vector2 canvasSize{1920, 1080};            // in canvas units
    eng::Ref<eng::GameObject> preEndPointImage;
    eng::Ref<eng::GameObject> endPointImage;  // the end marker right of a scrolling board
    eng::Ref<eng::Image> gameBG;               // the level background
    float gameBG_Height = 1574.6f;
    eng::Ref<eng::GameObject> cloud;  // template of the cloud over a chain lock
    eng::Ref<BallBasket> ballBasket;
    eng::Ref<eng::GameObject> rollCheckPointRight;
    eng::Ref<eng::GameObject> rollCheckPointRightImage;
    bool isPanelMoving = false;  // the board scrolls or slides
    int fieldHeight = 1080, fieldWidth = 1920;
    bool isLockNoMove = false;  // the board cannot scroll
    int currentListID = 0;      // the board list in play on ladder levels
    float leftCheckPointLeftCardSpace = 0, rightCheckPointRightCardSpace = 0;
    float fixLength = 0;  // left shift of a chain-lock board that does not scroll
    eng::Sequence boardTween;
    bool is3_4resolution = false, is10_16Overresolution = false;
    float AspectRatio = 1;  // canvas height x 1000 / width, whole numbers
    static inline float m_NotchScreenOffset = 0;
    // The map: the scrolling world, the canvas it is judged against, and that canvas's size.
    eng::Ref<eng::RectTransform> world, canvas;

    // ---- The map world (InterfaceCtrlMap.cpp) ----
    float WORLD_LENGTH = 16537.5f;  // the world's width in canvas units
    int MAP_COUNT = 2;              // background tiles of the world
    float MAPTAIL_LENGTH = 0;       // width of the last tile
    // true: a 1 s scroll centring the last chosen level; false: the first
    // placement when the map scene starts.
    void SetWorldPos(bool model);
    // A 1 s scroll bringing a level button into view, clamped at the world's ends.
    void MoveToTargetLevel(eng::Transform* target);
    // The shown map's world width and tiles; the world and its button layer take the width.
    void SetWorldLength(float length, int mapCount, float mapTailLength);
    // The world jumps to its head (1) or its tail (-1).
    void TurnMapStartPos(int i);
    // The view is within 100 of the world's tail / head.
    bool IsArriveMapTial() const;
    bool IsArriveMapHead() const;

    // After the first placement: the welcome, the launch popups or the cloud-download follow-up.
    void LaunchDecision();

    int FieldHeight() const { return fieldHeight; }
    int FieldWidth() const { return fieldWidth; }
    static float M_NotchScreenOffset() { return m_NotchScreenOffset; }

    // Hides the check points and the tree; the markers go back to their start.
    void InitState();
    void TreeInit();
    // The screen-shape classes of canvasSize and the panel layouts they call for.
    void ScreenAdaptation();
    // The notch offset; on this platform there is none.
    void CheckIPhoneNotchScreen() {}
    // A fresh end marker under field 0, transparent, 200 right of the rightmost
    // table card's edge; one left by an earlier level goes first.
    void NewEndPointImage();
    // Sizes the board and puts the leftmost card of list 0 at the check point.
    void SetPanelTransform();
    // Scrolls a roll board when needed.
    void Move();
    void CheckMove();
    void InterfaceMove();
    void ShowTree();
    // Slides a ladder board by one canvas width: 1 to the next list, -1 back.
    void LadderPanelMove(int i);
    void SetCloud(Lock* bigLock);
    // isHide true fades the cloud in, false out.
    void ShowCloud(Lock* bigLock, bool isHide);
    // Whether a board of this length does not fit the canvas (plus 400 with the ball basket).
    bool IsNeed2Roll(float DocumentLength, bool isBall) const;
    // Shrinks a full-screen panel's anchors by a side inset in landscape.
    void SetUIRectTransformOffset(eng::GameObject* rect, float offest);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    // The board's world x to x over 0.8 s, the follower field with it; linear or the default ease.
    void BoardMove(float x, bool linear, float left);
    void MoveEnd(int scroll);
    int scrollCount = 0;  // board scrolls started
    static eng::Ref<InterfaceCtrl> instance;
};

}  // namespace game
