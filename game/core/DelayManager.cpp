/*
 * Runs delayed and repeating calls out of a reusable list of slots, one pass per frame. Schedule
 * sends a main-thread call straight to AddDelayCallBack, while a call from another thread waits as
 * a PendingCall in the locked inbox until TakeInbox gives it a slot at the start of Update.
 * RunSlot then counts frame time, fires what is due and frees finished slots. A handle finds its
 * slot again through index and generation, or through the PendingCall it shares with the inbox.
 */
#include "game/core/DelayManager.h"

#include <atomic>
#include <mutex>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace game {

// The posting thread fills this before it enters the inbox; the handle's operations then refuse
// other threads, so the fields have no lock of their own.
struct DelayManager::PendingCall {
    float delay = 0;
    Action callBack;
    unsigned loop = 1;
    bool ignorePause = false;
    Dependence dependence;
    bool stopped = false;  // stopped before it was taken in: never set up
    bool paused = false;   // paused before it was taken in
    bool taken = false;
    DelayFun resolved;     // the slot's handle once taken in
};

// Process-wide, because other threads must not reach the scheduler object.
struct DelayManager::Inbox {
    std::mutex mutex;
    std::vector<std::shared_ptr<PendingCall>> entries;
    std::atomic<int> live{0};  // schedulers alive
};

DelayManager::Inbox& DelayManager::ForeignInbox() {
    static Inbox inbox;
    return inbox;
}

namespace {
const std::string where = "DelayManager";

bool OnMainThread(const char* operation) {
    if (eng::MainThread::IsMainThread()) return true;
    eng::Log::Error(std::string("DelayFun::") + operation + " runs on the main thread only; ignored");
    return false;
}

// An empty reference counts as destroyed, so a call set up with one is dropped when it comes due.
bool AnyDestroyed(const DelayManager::Dependence& dependence) {
    for (auto& d : dependence)
        if (!d) return true;
    return false;
}
}  // namespace

// ---- handle ----------------------------------------------------------------

const DelayManager::DelayFun& DelayManager::DelayFun::Resolved() const {
    // A call stopped while still waiting is marked taken without getting a slot, so its handle
    // resolves to an empty one and later operations do nothing.
    return pending && pending->taken ? pending->resolved : *this;
}

void DelayManager::DelayFun::Pause() const {
    if (!OnMainThread("Pause")) return;
    if (pending && !pending->taken) {
        pending->paused = true;
        return;
    }
    const DelayFun& h = Resolved();
    if (DelayManager* m = h.manager.Get())
        if (Slot* s = m->Find(h.index, h.generation)) s->isPause = true;
}

void DelayManager::DelayFun::UnPause() const {
    if (!OnMainThread("UnPause")) return;
    if (pending && !pending->taken) {
        pending->paused = false;
        return;
    }
    const DelayFun& h = Resolved();
    if (DelayManager* m = h.manager.Get())
        if (Slot* s = m->Find(h.index, h.generation)) s->isPause = false;
}

void DelayManager::DelayFun::Stop() const {
    if (!OnMainThread("Stop")) return;
    if (pending && !pending->taken) {
        // The entry stays in the inbox until the next pass skips it; its callback and dependences
        // are released now.
        pending->stopped = true;
        pending->callBack = nullptr;
        pending->dependence.clear();
        return;
    }
    const DelayFun& h = Resolved();
    if (DelayManager* m = h.manager.Get())
        if (Slot* s = m->Find(h.index, h.generation)) StopSlot(*s);
}

bool DelayManager::DelayFun::IsRun() const {
    if (!OnMainThread("IsRun")) return false;
    if (pending && !pending->taken) return !pending->stopped;
    const DelayFun& h = Resolved();
    if (DelayManager* m = h.manager.Get())
        if (Slot* s = m->Find(h.index, h.generation)) return s->isRun;
    return false;
}

// Goes through Assign without advancing the generation, so this handle and its copies stay valid.
// It also revives a stopped or finished call, as long as no later caller has been given the slot.
void DelayManager::DelayFun::SetUp(float delay, Action callBack, unsigned loop, bool ignorePause,
                                   Dependence dependence) const {
    if (!OnMainThread("SetUp")) return;
    if (pending && !pending->taken) {
        pending->delay = delay;
        pending->callBack = std::move(callBack);
        pending->loop = loop;
        pending->ignorePause = ignorePause;
        pending->dependence = std::move(dependence);
        pending->stopped = false;
        pending->paused = false;
        return;
    }
    const DelayFun& h = Resolved();
    if (DelayManager* m = h.manager.Get())
        if (Slot* s = m->Find(h.index, h.generation))
            m->Assign(*s, delay, std::move(callBack), loop, ignorePause, std::move(dependence));
}

int DelayManager::DelayFun::Index() const {
    if (!OnMainThread("Index")) return -1;
    const DelayFun& h = Resolved();
    return h.manager ? static_cast<int>(h.index) : -1;
}

// ---- scheduler -------------------------------------------------------------

eng::Ref<DelayManager> DelayManager::Instance() {
    if (instance && !instance->GetGameObject()->IsDestroyMarked()) return instance;
    auto go = eng::GameObject::Create("DelayManager");
    instance = go->AddComponent<DelayManager>();
    return instance;
}

void DelayManager::Awake() {
    ForeignInbox().live.fetch_add(1);
    if (!instance || instance->GetGameObject()->IsDestroyMarked()) instance = eng::Ref<DelayManager>(this);
}

void DelayManager::OnDestroy() {
    auto& inbox = ForeignInbox();
    inbox.live.fetch_sub(1);
    // A replacement may already be registered; the inbox then belongs to it and must be left
    // alone.
    if (instance.Get() != this) return;
    instance.Reset();
    // The scheduler's pending calls go with it, those still in the inbox too.
    std::vector<std::shared_ptr<PendingCall>> dropped;
    {
        std::lock_guard lock(inbox.mutex);
        dropped.swap(inbox.entries);
    }
    for (auto& p : dropped) {
        p->stopped = true;
        p->callBack = nullptr;
    }
}

DelayManager::DelayFun DelayManager::Schedule(float delay, Action callBack, unsigned loop, bool ignorePause,
                                              Dependence dependence) {
    if (!eng::MainThread::IsMainThread())
        return Post(delay, std::move(callBack), loop, ignorePause, std::move(dependence));
    return Instance()->AddDelayCallBack(delay, std::move(callBack), loop, ignorePause, std::move(dependence));
}

DelayManager::DelayFun DelayManager::Post(float delay, Action callBack, unsigned loop, bool ignorePause,
                                          Dependence dependence) {
    auto p = std::make_shared<PendingCall>();
    p->delay = delay;
    p->callBack = std::move(callBack);
    p->loop = loop;
    p->ignorePause = ignorePause;
    p->dependence = std::move(dependence);
    DelayFun handle;
    handle.pending = p;
    auto& inbox = ForeignInbox();
    bool noScheduler;
    {
        // OnDestroy lowers live before it takes this lock, so an entry pushed after the last
        // scheduler's sweep sees a count of 0 and asks for a new scheduler.
        std::lock_guard lock(inbox.mutex);
        inbox.entries.push_back(std::move(p));
        noScheduler = inbox.live.load() == 0;
    }
    // Normally the scheduler exists before any other thread calls; if not,
    // the main thread makes one next frame so the call is not lost.
    if (noScheduler) eng::MainThread::Post([] { Instance(); });
    return handle;
}

DelayManager::DelayFun DelayManager::AddDelayCallBack(float delay, Action callBack, unsigned loop, bool ignorePause,
                                                      Dependence dependence) {
    const size_t i = GetIdleDelayFun();
    Slot& slot = runList[i];
    ++slot.generation;
    Assign(slot, delay, std::move(callBack), loop, ignorePause, std::move(dependence));
    DelayFun handle;
    handle.manager = eng::Ref<DelayManager>(this);
    handle.index = static_cast<uint32_t>(i);
    handle.generation = slot.generation;
    return handle;
}

size_t DelayManager::GetIdleDelayFun() {
    // A slot whose callback is running still has isRun set, so a call scheduled from inside it
    // goes elsewhere unless the callback stopped its own slot first.
    for (size_t i = 0; i < runList.size(); ++i)
        if (!runList[i].isRun) return i;
    runList.emplace_back();
    return runList.size() - 1;
}

void DelayManager::Assign(Slot& slot, float delay, Action callBack, unsigned loop, bool ignorePause,
                          Dependence dependence) {
    if (dependence.empty()) dependence.emplace_back(this);
    ++slot.serial;
    slot.delay = delay;
    slot.callBack = std::move(callBack);
    slot.dependence = std::move(dependence);
    slot.loop = loop;
    slot.ignorePause = ignorePause;
    // A new call starts unpaused, so PasueAll holds only calls that already had a slot.
    slot.isPause = false;
    slot.timer = 0;
    slot.isRun = true;
}

// Leaves generation and serial alone: the ended call's handle still finds the slot and reads IsRun
// as false. Clearing the callback releases what it captured.
void DelayManager::StopSlot(Slot& slot) {
    slot.delay = 0;
    slot.loop = 0;
    slot.callBack = nullptr;
    slot.dependence.clear();
    slot.isRun = false;
}

DelayManager::Slot* DelayManager::Find(uint32_t index, uint64_t generation) {
    if (index >= runList.size()) return nullptr;
    Slot& s = runList[index];
    return s.generation == generation ? &s : nullptr;
}

// The driver is an endless call with delay 0, and the shared state gives the lambda the handle it
// needs to stop itself. With frames of 0.5 s and an f that finishes at 1, pass two calls f(0.5,
// false), pass three f(1, false) and then f(1, true).
DelayManager::DelayFun DelayManager::UpdateCallBack(UpdateFunction f) {
    struct State {
        float elapsed = 0;
        UpdateFunction f;
        DelayFun driver;
    };
    auto state = std::make_shared<State>();
    state->f = std::move(f);
    state->driver = DelayCallBack(0.f, [state] {
        state->elapsed += eng::Time::DeltaTime();
        if (state->f(state->elapsed, false)) {
            state->f(state->elapsed, true);
            state->driver.Stop();
        }
    }, 0u);
    return state->driver;
}

void DelayManager::PasueAll() {
    for (auto& s : Instance()->runList) s.isPause = true;
}

void DelayManager::UnPasueAll() {
    for (auto& s : Instance()->runList) s.isPause = false;
}

void DelayManager::StopAll() {
    for (auto& s : Instance()->runList) StopSlot(s);
}

void DelayManager::DontDestroy() { eng::DontDestroyOnLoad(Instance()->GetGameObject()); }

void DelayManager::DestroySelf() {
    if (instance) eng::Destroy(instance->GetGameObject());
}

// ---- the pass --------------------------------------------------------------

void DelayManager::TakeInbox() {
    auto& inbox = ForeignInbox();
    std::vector<std::shared_ptr<PendingCall>> batch;
    {
        std::lock_guard lock(inbox.mutex);
        // Only the swap happens under the lock, so posting threads do not wait while slots are set
        // up.
        batch.swap(inbox.entries);
    }
    for (auto& p : batch) {
        p->taken = true;
        if (p->stopped) continue;
        p->resolved = AddDelayCallBack(p->delay, std::move(p->callBack), p->loop, p->ignorePause,
                                       std::move(p->dependence));
        if (p->paused) runList[p->resolved.index].isPause = true;
    }
}

// A callback that schedules into a reused slot below its own gets that call's first pass next
// frame, one later than for a slot appended at the end.
void DelayManager::Update() {
    TakeInbox();
    const float d = eng::Time::DeltaTime();
    // By index up to the current size: slots appended by a callback run in this pass.
    for (size_t i = 0; i < runList.size(); ++i) RunSlot(i, d);
}

void DelayManager::RunSlot(size_t index, float deltaTime) {
    Slot& s = runList[index];
    if (!s.isRun || (s.isPause && !s.ignorePause)) return;
    // The test is strict and the timer grows after it: with delay 1 and frames of 0.5 s the timer
    // reads 0, 0.5, 1 and 1.5 in passes one to four, so the call fires in the fourth. The reset
    // drops the excess.
    if (s.delay < s.timer) {
        s.timer = 0;
        if (AnyDestroyed(s.dependence)) {
            StopSlot(s);
            return;
        }
        if (s.callBack) {
            // The call may stop its own slot or set it up anew, so it runs
            // from a local copy and the slot is checked again afterwards.
            const uint64_t serial = s.serial;
            Action call = std::move(s.callBack);
            s.callBack = nullptr;
            eng::Guard::Run("delayed call", where, call);
            // A changed serial shows a new set-up, by the callback or by a later caller given the
            // slot; a cleared isRun shows a plain stop. Putting the old callback back would
            // overwrite either result.
            if (s.serial != serial || !s.isRun) return;
            s.callBack = std::move(call);
        }
        if (s.loop != 0) {
            // Counts down to 1 and never to 0, because 0 means endless: a loop of 3 goes to 2,
            // then 1, then the slot is freed.
            if (s.loop == 1) {
                StopSlot(s);
                return;
            }
            --s.loop;
        }
    }
    // Also reached after a firing, so the firing frame already counts towards the next delay.
    s.timer += deltaTime;
}

}  // namespace game
