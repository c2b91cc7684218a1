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
#include "engine/tween/Sequence.h"

namespace game {

class Card;
class BarSlider;
class Lock;
class SmallLock;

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
    // Fades every active image under obj: to 1 when b, else to endValue (then
    // obj is deactivated unless isActive); obj is destroyed at the end when isDestroy.
    void FadeImage(eng::GameObject* obj, bool b, float time, bool isDestroy, float endValue, bool isActive);

    // ---- Chain locks and roll-board markers ----
    eng::Sequence lockSequence;  // the running small-lock removal
    // The cutting card has reached sl: the small lock fades and counts as open
    // when the fade ends; a removal still running is completed first.
    void RemoveLockAnim(Lock* lock, SmallLock* sl);
    // The six chips of sl jump apart.
    void LockChipAnim(SmallLock* sl);
    // The undo of a cut: sl comes back and the chain closes up again.
    void RevokeLockAnim(Lock* lock, SmallLock* sl);
    // The tree and check points fade out and the end marker in, or the reverse.
    void TreeShowOff();
    void TreeShowOn();

    // ---- Ladders ----
    // A played ladder card's picture goes to the counter; 1.4 s later the card
    // leaves the ladder list and the pass check runs.
    void GetLadderAnim(eng::GameObject* ladder, Card* card);
    // The ladder background slides in (y -90) and the pass image out (y 100), 0.2 s each.
    void LadderBgGetIn();
    // With b and the pass image out of view: the background slides out, then the pass image in.
    void LadderBgGetOut(bool b);
    // The start arrow of a scrolling board.
    void StartPointAnim(bool isBall);

    void Awake() override;
    void Start() override { FillPools(); }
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
