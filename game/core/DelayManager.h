#pragma once
// Delayed, repeating and per-frame calls counted in frame time.
//
// Each frame the scheduler's Update makes one pass over its slots. A call
// fires in the first pass in which the frame time summed over the earlier
// passes since its set-up exceeds its delay, so a delay of 0 fires in the
// second pass after set-up. A call is dropped when an object it depends on has
// been destroyed by the time it is due.
//
// Slots live in stable storage and are reused once idle. Every handle carries
// the generation of the set-up it came from, so an old handle never touches
// the call of a later caller that got the same slot. Calls made on other
// threads wait in a locked inbox that the next pass takes in first; they fire
// on the main thread, no earlier than the next frame. From other threads pass
// no dependences and use the returned handle only on the main thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

// An argument that names an object the call depends on.
template <class D>
concept DelayDependence = std::is_convertible_v<D, eng::Ref<eng::Object>>;
// A repeat count: any integer but bool (bool selects ignorePause).
template <class L>
concept DelayLoop = std::is_integral_v<std::remove_cvref_t<L>> && !std::is_same_v<std::remove_cvref_t<L>, bool>;

class DelayManager : public eng::Behaviour {
    struct PendingCall;  // a call made on another thread, until a pass takes it in

public:
    using Action = std::function<void()>;
    using Dependence = std::vector<eng::Ref<eng::Object>>;
    // f(elapsed, done) -> whether the repetition is finished.
    using UpdateFunction = std::function<bool(float, bool)>;

    // One scheduled call, as its caller holds it. Empty, ended and stale
    // handles are safe: their operations do nothing and IsRun is false.
    class DelayFun {
    public:
        DelayFun() = default;

        void Pause() const;
        void UnPause() const;
        // Makes the slot idle: clears delay, loop, callBack and dependence.
        void Stop() const;
        bool IsRun() const;
        // Sets the call up again in the same slot, as a new set-up would.
        void SetUp(float delay, Action callBack, unsigned loop, bool ignorePause, Dependence dependence) const;

        // The slot this call occupies; -1 while it waits in the inbox or for an empty handle.
        int Index() const;

    private:
        friend class DelayManager;
        // The slot's handle once the call has been taken in; itself otherwise.
        const DelayFun& Resolved() const;

        eng::Ref<DelayManager> manager;
        uint32_t index = 0;
        uint64_t generation = 0;
        std::shared_ptr<PendingCall> pending;
    };

    // The registered scheduler; creates one on the object "DelayManager" when
    // none is registered or it has been destroyed.
    static eng::Ref<DelayManager> Instance();

    // loop: firings left (0 repeats for ever); ignorePause: counts and fires
    // while paused. Without dependences the call depends on the scheduler.
    template <DelayDependence... D>
    static DelayFun DelayCallBack(float delay, Action callBack, D&&... dependence) {
        return Schedule(delay, std::move(callBack), 1, false, MakeDependence(std::forward<D>(dependence)...));
    }
    template <DelayLoop L, DelayDependence... D>
    static DelayFun DelayCallBack(float delay, Action callBack, L loop, D&&... dependence) {
        return Schedule(delay, std::move(callBack), static_cast<unsigned>(loop), false,
                        MakeDependence(std::forward<D>(dependence)...));
    }
    template <DelayDependence... D>
    static DelayFun DelayCallBack(float delay, Action callBack, bool ignorePause, D&&... dependence) {
        return Schedule(delay, std::move(callBack), 1, ignorePause, MakeDependence(std::forward<D>(dependence)...));
    }
    template <DelayLoop L, DelayDependence... D>
    static DelayFun DelayCallBack(float delay, Action callBack, L loop, bool ignorePause, D&&... dependence) {
        return Schedule(delay, std::move(callBack), static_cast<unsigned>(loop), ignorePause,
                        MakeDependence(std::forward<D>(dependence)...));
    }

    // Calls f(elapsed, false) once per pass from the second pass on; when it
    // returns true, calls f(elapsed, true) in the same pass and ends.
    static DelayFun UpdateCallBack(UpdateFunction f);

    static void PasueAll();
    static void UnPasueAll();
    static void StopAll();
    // The scheduler's object survives scene loads from now on.
    static void DontDestroy();
    // Destroys the scheduler's object; its pending calls go with it.
    static void DestroySelf();

    // The set-up behind the four DelayCallBack forms, on this scheduler.
    DelayFun AddDelayCallBack(float delay, Action callBack, unsigned loop, bool ignorePause, Dependence dependence);

    // Slots made so far; the list never shrinks.
    size_t SlotCount() const { return runList.size(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Slot {
        bool isRun = false;
        Dependence dependence;
        float delay = 0;
        unsigned loop = 0;
        Action callBack;
        float timer = 0;
        bool isPause = false;
        bool ignorePause = false;
        uint64_t generation = 0;  // advances with every set-up that hands out a new handle
        uint64_t serial = 0;      // advances with every set-up, SetUp on a handle included
    };

    struct Inbox;
    static Inbox& ForeignInbox();

    static DelayFun Schedule(float delay, Action callBack, unsigned loop, bool ignorePause, Dependence dependence);
    static DelayFun Post(float delay, Action callBack, unsigned loop, bool ignorePause, Dependence dependence);

    template <class... D>
    static Dependence MakeDependence(D&&... dependence) {
        Dependence list;
        list.reserve(sizeof...(D));
        (list.emplace_back(std::forward<D>(dependence)), ...);
        return list;
    }

    size_t GetIdleDelayFun();
    void Assign(Slot& slot, float delay, Action callBack, unsigned loop, bool ignorePause, Dependence dependence);
    static void StopSlot(Slot& slot);
    Slot* Find(uint32_t index, uint64_t generation);
    void TakeInbox();
    void RunSlot(size_t index, float deltaTime);

    static inline eng::Ref<DelayManager> instance;
    std::deque<Slot> runList;  // a deque keeps slots in place while the pass appends
};

}  // namespace game
