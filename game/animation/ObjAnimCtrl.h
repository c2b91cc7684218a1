#pragma once
// The animations of board and HUD objects that are not cards. So far: the two
// coin pools the in-level coin effects share, the coin pop of a streak hit,
// generic moves and fades of board and panel objects, the score slider, the length of the streak task bar, the bomb and ice steps,
// and what the game flow starts (the in-level button row, the level-end star
// flight, the map's idle attraction).
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/invoke/Methods.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace game {

class Card;
class BarSlider;

class ObjAnimCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static ObjAnimCtrl* GetInstance();

    bool isLadderMoving = false;  // a ladder slides
    bool btnListShown = false;    // the in-level booster buttons are in place
    int levelAttractCount = 0;    // times the map's idle attraction started

    // Slides the in-level booster buttons in (true) or away (false).
    void BtnListAnim(bool show) { btnListShown = show; }
    // The level's stars fly for about a second; the win screen follows.
    eng::Routine StarAnim();
    // Target of "LevelAttractAnim": the map's idle attraction.
    void LevelAttractAnim() { ++levelAttractCount; }

    static void Declare(eng::Methods<ObjAnimCtrl> m) { m.Call("LevelAttractAnim", &ObjAnimCtrl::LevelAttractAnim); }

    // ---- The map (ObjAnimMap.cpp) ----
    bool isPlayerHeadMove = false;  // the player head travels between level buttons
    // Pauses and rewinds the pulse on the next playable level (tweens "LevelAttract").
    void StopLevelAttractAnim();
    // The head goes to the chosen button: at once Waiting when it already
    // stands on the level, otherwise Waiting when its jump ends.
    void PlayerHeadMoveAnim();
    // The scene start: the button of the last level is chosen and the map
    // window is rebuilt, each placed button set up.
    void PlayerHeadStaticAnim();
    // The post-win map stars of a button: the shown mark takes the saved one
    // and the map returns to Selecting.
    void MapStarAnim(class Level* level);
    // The arrow pointing to an off-screen player head; it comes with the head's guide.
    void PlayerHeadGuideAnim() {}
    // The head's local position standing over a world point.
    static eng::Vector3 HeadSpot(eng::Transform* head, eng::Vector3 world);
    eng::Ref<eng::GameObject> preMoney;   // a coin label of the small pool
    eng::Ref<eng::GameObject> preMoney2;  // a coin of the big pool
    eng::Ref<eng::GameObject> bigMoneyPool;  // parent of the big pool's coins
    eng::List<eng::Ref<eng::SpriteRenderer>> MoneyObjPoolList;
    int moneyObjPoolCount = 10;
    eng::List<eng::Ref<eng::SpriteRenderer>> bigMoneyObjPoolList;
    int bigMoneyObjPoolCount = 50;

    // The next entry of each pool; the setters wrap to 0 at the pool size.
    int CurrentMoneyPoolIndex() const { return currentMoneyPoolIndex; }
    void CurrentMoneyPoolIndex(int v) { currentMoneyPoolIndex = v >= moneyObjPoolCount ? 0 : v; }
    int CurrentBigMoneyPoolIndex() const { return currentBigMoneyPoolIndex; }
    void CurrentBigMoneyPoolIndex(int v) { currentBigMoneyPoolIndex = v >= bigMoneyObjPoolCount ? 0 : v; }
    // Takes the next entry: read the index, advance it, use the old one. An
    // entry still moving from an earlier effect is taken over all the same.
    eng::SpriteRenderer* TakeMoney();
    eng::SpriteRenderer* TakeBigMoney();
    // Fills both pools from the templates; the scene start runs it once.
    void FillPools();

    // The coin label pops over a card free on the board and rises as it fades.
    void ClickMoneyAnim(Card* card, eng::SpriteRenderer* genMoney);
    // The slider's value to value in 0.7 s, OutCubic.
    void SliderTween(BarSlider* slider, float value);
    // The streak task bar's length for the current award type, over 0.3 s.
    void ClickTaskLengthAnim();

    // ---- Board obstacles ----
    // A bomb's countdown step (not while the waste is empty), its explosion at 0 and its warning.
    void BoomNumAnim(Card* card, int num);
    // The explosion: the level is lost at once, the bomb screen opens when it ends.
    void BoomBoomAnim(Card* card);
    // The warning glow of the count's band, pulsing faster as the count falls.
    void BoomTipsAnim(Card* card);
    // The undo of a countdown step; never above 15 or the starting count.
    void RevokeBoomNumAnim(Card* card, int num);
    // One ice layer breaks; iceCount still counts it. The last leaves a normal card 1 s later.
    void IceAnim(Card* card);

    // Type 1 moves t to the world position (pos, 0), type 2 to the local one,
    // in time seconds from startTime; any other type moves nothing. With
    // isDestory the object goes at the end: an object with an image fades it
    // out over 0.2 s ending 0.2 s before the move does, then is destroyed.
    void objMove(int type, eng::Transform* t, eng::Vector2 pos, float time, float startTime, bool isDestory);

    void Awake() override;
    void Start() override {
        FillPools();
        PlayerHeadStaticAnim();
    }
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(preMoney);
        v(preMoney2);
        v(bigMoneyPool);
    }

private:
    int currentMoneyPoolIndex = 0;
    int currentBigMoneyPoolIndex = 0;
    static eng::Ref<ObjAnimCtrl> instance;
};

}  // namespace game
