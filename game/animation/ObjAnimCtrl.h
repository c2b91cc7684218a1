#pragma once
// The animations of board and HUD objects that are not cards: the two coin
// pools the in-level coin effects share, the coin pop of a streak hit,
// generic moves and fades of board and panel objects, the score slider, the
// length of the streak task bar, the booster buttons, the stamp-pack pop, the
// bomb and ice steps, the ladder flight and counter, the start arrow, the
// win sweep's mini stars and coins, the win screen's stars with the piggy-bank
// credit, and the map's idle attraction.
#include <array>
#include <vector>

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
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class Card;
class BarSlider;
class Lock;
class SmallLock;

class ObjAnimCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static ObjAnimCtrl* GetInstance();

    eng::Ref<eng::GameObject> preMoney;      // a coin label of the small pool
    eng::Ref<eng::GameObject> preMoney2;     // a coin of the big pool
    eng::Ref<eng::GameObject> preStar;       // a flying mini star of the win sweep

    // ---- The pack offers (ObjAnimPropSale.cpp) ----
    // A copy of a bought pack's picture flies to `target` in 1.1 s, fading out
    // over 0.6 s after 0.4 s, and is destroyed; the original stays.
    void PropSaleAnim(const eng::Ref<eng::GameObject>& picture, eng::Vector3 target);

    // ---- The map (ObjAnimMap.cpp) ----
    // Pauses and rewinds the pulse on the next playable level (tweens "LevelAttract").
    void StopLevelAttractAnim();
    // The head hops to the chosen button (1 s), from the visible map's edge
    // when it stood far off; at once Waiting when it already stands on the level.
    void PlayerHeadMoveAnim();
    // The hop's end: the head's side, a timer-plus token, the scroll, the stay
    // bob, then PiggyBankOpen, TimerPlus kept, or Waiting.
    void PlayerHeadArrived();
    // The head bobs above the chosen button while no hop runs.
    void PlayerHeadStayAnim();
    // The scene start: the world placed, the guide, the last level's button
    // chosen with the head bobbing over it, and the map window rebuilt.
    void PlayerHeadStaticAnim();
    // ---- The post-win map stars (ObjAnimMapStar.cpp) ----
    // The stars just won drop onto the level's button and feed the crop basket
    // through the star log, or are set at once; a replay that won nothing new
    // goes straight to the jump. Stops while the wait panel is open.
    void MapStarAnim(class Level* level);
    // After the stars: Harvest1 while a crop develops, else the jump, at once
    // on an empty popup queue or queued behind the waiting popups.
    void MapStarAnimEndHandle(class Level* level);
    // Waits 1 s, then MapStarAnimEndHandle on the current level's button; run as a routine.
    static eng::Routine InvokeMapStarAnimEndHandle();
    // Selecting, then the win screen's choice: the next level's entry, the
    // same level again, the wait panel, the next map or nothing.
    void JumpLevel(class Level* level);
    // A timer-plus token flies to the hub's harvest button (1 s, linear); on arrival the harvest is due now.
    void TimerPlusAnim(class TimerPlus* timerPlus);
    // The edge guide pointing to a head scrolled off the map; the head shows exactly when the guide does not.
    void PlayerHeadGuideAnim();
    // ---- Reward flights (ObjAnimFlights.cpp) ----
    // The pass icon wiggles (flashing for a gold-pass owner) and again every
    // 5 s; the cancel stops every pending repeat and clears the look.
    void PassIconAnim();
    void PassIconAnimCancel();
    // The free-coins hub's wild card flies to the add-coins button and fades.
    void FreeCoinWildCard();
    // The thousand-level gift's icon fades while it flies to the coin icon; it stays.
    void LevelGiftAnim(eng::Transform* prop);
    // A copy of a bought booster fades while it flies to pos, then goes.
    void PropSaleAnim(eng::Transform* add5Tran, eng::Vector3 pos);
    // Ten spinning coins scatter from origin and fly to the HUD's coin icon;
    // the counter counts up to the balance, which is not changed here.
    void AddCoinAnim(eng::Transform* origin, int amount);
    // Copies of the boosters scatter and fly to the add-coins button, which pulses.
    void AddPropsAnim(const std::vector<eng::Ref<eng::Transform>>& origins);
    // The gift box squashes and jumps, its lid flies off, rays flash, and the
    // two rewards pop up; then the gift panel's collect group shows.
    void MysteriousGiftAnim(const std::array<eng::Ref<eng::Image>, 2>& images,
                            const std::vector<eng::Ref<eng::Image>>& lighting, eng::Image* BgLighting,
                            eng::Transform* money, eng::Transform* prop, eng::Text* moneyText,
                            eng::Text* propText);
    // The head's local position standing over a world point.
    static eng::Vector3 HeadSpot(eng::Transform* head, eng::Vector3 world);
    eng::Ref<eng::GameObject> bigMoneyPool;  // parent of the big pool's coins
    eng::Ref<eng::GameObject> lockHUICHEN;   // a lock dust template; nothing here plays it
    bool isHaveHarvestAnim = false;          // read by nothing
    float m_NotchScreenOffset = 0;           // screen height less the safe area's, taken at the start
    eng::Ref<eng::GameObject> m_RotateMoney; // the spinning coin of the coin flights
    bool isLadderMoving = false;             // a ladder flies to its counter; undo waits for it
    eng::Sequence s;                         // the bomb swing
    eng::Sequence PlayerHeadStatic;          // the map head's idle bob
    bool isPlayerHeadMove = false;           // a head hop runs
    eng::Sequence PlayerHeadMove;            // the head hop
    eng::Sequence playerHeadStay;            // the head's stay bob
    eng::List<eng::Ref<eng::SpriteRenderer>> MoneyObjPoolList;
    int moneyObjPoolCount = 10;
    eng::List<eng::Ref<eng::SpriteRenderer>> bigMoneyObjPoolList;
    int bigMoneyObjPoolCount = 50;

    // The next entry of each pool; the setters wrap to 0 at the pool size.
    int CurrentMoneyPoolIndex() const { return currentMoneyPoolIndex; }
    void CurrentMoneyPoolIndex(int v) { currentMoneyPoolIndex = v >= moneyObjPoolCount ? 0 : v; }
    int CurrentBigMoneyPoolIndex() const { return currentBigMoneyPoolIndex; }
    void CurrentBigMoneyPoolIndex(int v) { currentBigMoneyPoolIndex = v >= bigMoneyObjPoolCount ? 0 : v; }
    int levelAttractCount = 0;  // times the map's idle attraction started

    // Takes the next entry: read the index, advance it, use the old one. An
    // entry still moving from an earlier effect is taken over all the same.
    eng::SpriteRenderer* TakeMoney();
    eng::SpriteRenderer* TakeBigMoney();
    // Fills both pools from the templates; the scene start runs it once.
    void FillPools();

    // ---- Win stars ----
    // The win screen's stars and their grey backgrounds.
    const std::array<eng::Ref<eng::Image>, 3>& stars() const;
    const std::array<eng::Ref<eng::Image>, 3>& starBgs() const;
    // A swept card's mark goes into the score and three mini stars fly from it into the score bar.
    void StarAnim(Card* card);
    // A swept stock card's coins pop on the pooled label and are credited to the shown coins.
    void HandCardMoneyAnim(Card* card, eng::SpriteRenderer* genMoney);
    // The star routine of state AccountStar: the piggy-bank credit, then the win screen's stars.
    eng::Routine StarAnim();
    // The piggy-bank credit of this win's stars and its coin flight.
    eng::Routine PiggyBankAddMoneyAnim();
    // Fills the win screen's stars starIndex .. startCount - 1 one by one (tween id
    // "starAnim"), then hands over to the win screen.
    eng::Routine WinStarDelay(int starIndex, int startCount);
    // Target of "LevelAttractAnim": the last level's button pulses three
    // times when it is placed, no hop runs and the map is Selecting; it comes
    // back every 10 s in any case.
    void LevelAttractAnim();
    int levelAttractPulses = 0;  // pulses started
    static void Declare(eng::Methods<ObjAnimCtrl> m) {
        m.Call("LevelAttractAnim", &ObjAnimCtrl::LevelAttractAnim).Call("PassIconAnim", &ObjAnimCtrl::PassIconAnim);
    }

    // The coin label pops over a card free on the board and rises as it fades.
    void ClickMoneyAnim(Card* card, eng::SpriteRenderer* genMoney);
    // The slider's value to value in 0.7 s, OutCubic.
    void SliderTween(BarSlider* slider, float value);
    void SliderTween(eng::Slider* slider, float value);
    // The streak task bar's length for the current award type, over 0.3 s.
    void ClickTaskLengthAnim();

    // One image's alpha to endValue in time seconds; 0 s sets it at once.
    void objFade(eng::Image* obj, float endValue, float time);
    void objFade(eng::SpriteRenderer* obj, float endValue, float time);
    // The HUD's booster controls: 0 slides them down out of view in 0.5 s,
    // 1 puts them in place at once; any other value does nothing.
    void BtnListAnim(int i);
    // The stamp pack pops up at originPos (world) after delay and flies home.
    void CollectStampCardAnim(eng::Transform* stampPack, eng::Vector3 originPos, float delay);
    // Each star flies from its card to the map's album button (0.5 s, shrinking,
    // star k from k x 0.15 s) and counts one star into the shown total there.
    void CollectStampCardStar(const std::vector<eng::Ref<eng::GameObject>>& starObjs);
    // Endless highlights: a half turn every 5 s, and a blink in and out each second.
    void HighLightAnim(eng::Image* image);
    void HighLight2Anim(eng::Image* image);
    // A collected sign-in reward: its pictures fade after 0.6 s while it flies to
    // the map hub's coin icon in 1 s, then it is destroyed.
    void GetSignInAnim(class Award* award);

    // ---- Board obstacles ----
    // A played ladder swells, flies into the HUD's counter and is destroyed;
    // when the counter's bounce ends the ladder counts (1.4 s after the call).
    void GetLadderAnim(eng::GameObject* ladder, Card* card);
    // With b, and while the ladder-passed image is out of view above: the
    // counter slides out, then the ladder-passed image slides in.
    void LadderBgGetOut(bool b);
    // The counter slides in and the ladder-passed image out, in 0.2 s.
    void LadderBgGetIn();
    // The roll markers' places for the screen and the ball basket, and the start arrow's endless slide.
    void StartPointAnim(bool isBall);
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

    void Awake() override;
    // The sequences, the pools, the head's bob and the first attraction in 5 s.
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(preMoney);
        v(preMoney2);
        v(preStar);
        v(bigMoneyPool);
        v(lockHUICHEN);
        v(m_RotateMoney);
    }

private:
    int currentMoneyPoolIndex = 0;
    int currentBigMoneyPoolIndex = 0;
    static eng::Ref<ObjAnimCtrl> instance;
};

}  // namespace game
