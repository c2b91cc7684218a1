#pragma once
// The board layout of the play screen: the board fields, their size and the
// scroll state the board rules read.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class BallBasket;

class InterfaceCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static InterfaceCtrl* GetInstance();

    eng::Ref<eng::GameObject> board;                // carries every board card; its position is the scroll
    std::vector<eng::Ref<eng::GameObject>> fields;  // one board field per board list
    eng::Ref<eng::GameObject> rollCheckPoint, tree, rollCheckPointRightImage;  // scroll markers
    int fieldWidth = 0, fieldHeight = 0;
    bool isLockNoMove = false;    // the board cannot scroll
    int currentListID = 0;        // the board list in play
    bool is3_4resolution = false;
    eng::Ref<BallBasket> ballBasket;
    eng::Ref<eng::Image> gameBG;  // the level background
    eng::Ref<eng::GameObject> endPointImage;  // the end-point marker of a moving chain-lock board
    bool isPanelMoving = false;  // the board scrolls
    // The map: the scrolling world, the canvas it is judged against, and that canvas's size.
    eng::Ref<eng::RectTransform> world, canvas;
    eng::Vector2 canvasSize{1920, 1080};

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

private:
    // After the first placement: the welcome, the launch popups or the cloud-download follow-up.
    void LaunchDecision();

public:

    // Hides the scroll markers.
    void InitState();
    // Scrolls a rolling board after a move; a fixed board stays.
    void Move();
    // The board object fits the canvas with this width (plus 400 with the ball basket).
    bool IsNeed2Roll(float width, bool isBall) const;

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    static eng::Ref<InterfaceCtrl> instance;
};

}  // namespace game
