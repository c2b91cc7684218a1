#pragma once
// The app: one frame loop in a fixed order of steps, the registries of live
// behaviours, routines and named calls, the destruction queue and the scenes.
//
// Frame k runs: 1 time, 2 inbox, 3 services, 4 input and pointer events,
// 5 physics contacts, 6 Start then Update, 7 routines, 8 named calls,
// 9 tweens then animators, 10 LateUpdate, 11 end-of-frame waits,
// 12 destruction, then a pending scene switch, then a pending quit,
// 13 layout and render.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/AsyncOp.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

enum class FrameStep {
    Time = 1, Inbox, Services, Input, Physics, Update, Routines, Invokes, Tweens, LateUpdate, EndOfFrame,
    Destruction, Render
};

// A facility that lives as long as the app (tween manager, event system, ...).
class AppService {
public:
    virtual ~AppService() = default;
};

struct AppConfig {
    std::string name = "quillbrook";
};

class App {
public:
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static bool Exists();

    // One frame with the given unscaled delta.
    void Step(double unscaledDelta);

    // Application events, delivered between frames.
    void Pause(bool paused);
    bool IsPaused() const { return paused; }
    void RequestQuit() { quitRequested = true; }
    bool HasQuit() const { return quit; }
    // Runs the quit path now (OnApplicationQuit, then teardown).
    void QuitNow();

    // Hooks run in their step by ascending order, then registration order.
    using Hook = std::function<void()>;
    int AddHook(FrameStep step, int order, Hook hook);
    void RemoveHook(int id);
    // Called for every object (game object or component) just before it is freed.
    int AddDestroyListener(std::function<void(Object*)> listener);
    void RemoveDestroyListener(int id);

    template <class S>
    S& Service() {
        auto key = std::type_index(typeid(S));
        auto it = services.find(key);
        if (it != services.end()) return *static_cast<S*>(it->second);
        auto owned = std::make_unique<S>();
        S* raw = owned.get();
        services[key] = raw;
        serviceOrder.push_back(std::move(owned));
        return *raw;
    }
    template <class S>
    S* FindService() {
        auto it = services.find(std::type_index(typeid(S)));
        return it == services.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Time.
    struct TimeState {
        int frameCount = 0;
        float deltaTime = 0, unscaledDeltaTime = 0;
        double time = 0, unscaledTime = 0;
        float timeScale = 1;
    } time;
    FrameStep CurrentStep() const { return step; }
    bool InFrame() const { return inFrame; }

    // Scenes.
    Scene& ActiveScene() { return *activeScene; }
    Scene& PersistentScene() { return *persistentScene; }
    Scene& SceneForNewRoots();
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder build);
    bool HasScene(const std::string& name) const { return sceneBuilders.count(name) > 0; }
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOp> LoadSceneAsync(const std::string& name);
    Event<const std::string&> sceneLoaded;

    // Registries used by GameObject, Behaviour and the routine scheduler.
    uint64_t NextSeq() { return ++seq; }
    void RegisterBehaviour(Behaviour* b);
    void MarkDestroy(Object* o);
    void OnCreated(GameObject* go);
    void OnComponentAdded(Component* c);
    int buildDepth = 0;
    void EndBuild();
    void MoveToPersistent(GameObject* go);

    // Routines.
    void AddRoutine(std::shared_ptr<RoutineRecord> r) { routines.push_back(std::move(r)); }
    void ResumeRoutine(const std::shared_ptr<RoutineRecord>& r);
    void StopRoutine(const std::shared_ptr<RoutineRecord>& r);

    // Named calls.
    struct PendingCall {
        Ref<Behaviour> target;
        std::string name;
        int64_t dueMicros;  // game time in whole microseconds
        uint64_t seq;
        int frame;
    };
    void ScheduleCall(Behaviour* b, const std::string& name, float delay);
    void CancelCalls(const Behaviour* b, const std::string* name);
    bool HasCalls(const Behaviour* b, const std::string* name) const;

    // Awake, OnEnable for a component whose object just became active.
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);

private:
    void RunHooks(FrameStep s);
    void StartAndUpdate();
    void RunRoutines(bool endOfFrame);
    void RunCalls();
    void RunLateUpdate();
    void RunDestruction();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Cleanup(Object* o);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    void DetachAndFree(GameObject* go);
    bool SwitchScene();
    void Teardown();
    void CompactBehaviours();

    struct HookEntry {
        int id;
        FrameStep step;
        int order;
        Hook hook;
    };
    std::vector<HookEntry> hooks;
    std::vector<std::pair<int, std::function<void(Object*)>>> destroyListeners;
    int nextHookId = 0;

    std::map<std::type_index, void*> services;
    std::vector<std::unique_ptr<AppService>> serviceOrder;

    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    Scene* buildScene = nullptr;
    std::map<std::string, SceneBuilder> sceneBuilders;
    std::string pendingScene;
    struct AsyncLoad {
        std::shared_ptr<AsyncOp> op;
        std::string name;
        int frame;
    };
    std::vector<AsyncLoad> asyncLoads;

    std::vector<Behaviour*> behaviours;
    std::vector<size_t> startDue;  // step 6's snapshot of the components due to start
    bool behavioursDirty = false;
    std::vector<std::shared_ptr<detail::Anchor>> destroyQueue;
    std::vector<GameObject*> builtObjects;
    std::vector<Component*> builtComponents;

    std::vector<std::shared_ptr<RoutineRecord>> routines;
    std::vector<PendingCall> calls;

    uint64_t seq = 0;
    FrameStep step = FrameStep::Time;
    bool inFrame = false;
    bool paused = false;
    bool quitRequested = false;
    bool quit = false;
    App* previous = nullptr;
};

namespace SceneManager {
void Register(const std::string& name, App::SceneBuilder build);
void LoadScene(const std::string& name);
std::shared_ptr<AsyncOp> LoadSceneAsync(const std::string& name);
const std::string& ActiveSceneName();
}  // namespace SceneManager

}  // namespace eng
