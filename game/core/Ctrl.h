#pragma once
// The hub of the main scene: one reference per controller, and the switch
// that turns all input on and off.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace game {

class MyUIManager;
class LevelManager;
class mapCtrl;
class CardCtrl;
class ObstacleCardCtrl;
class InterfaceCtrl;
class CardAnimCtrl;
class ObjAnimCtrl;
class Model;
class Jsons;
class Timer;
class CropManager;
class ADManager;
class ANAManager;
class AudioManager;
class MyGameManager;
class LockCtrl;
class Notification;

class Ctrl : public eng::Behaviour {
public:
    // The registered hub; an empty one (every reference unset) is made and
    // registered when none is, or when the registered one is gone.
    static Ctrl* GetInstance();

    // A hub made by the scene takes the panel manager of the object tagged
    // "View" when it wakes; the empty one of GetInstance does not.
    explicit Ctrl(bool fromScene = true) : fromScene(fromScene) {}

    // Set by the scene, except MyUIManager, which the hub finds itself.
    eng::Ref<game::MyUIManager> MyUIManager;
    eng::Ref<LevelManager> levelManager;
    eng::Ref<CardCtrl> cardCtrl;
    eng::Ref<ObstacleCardCtrl> obstacleCardCtrl;
    eng::Ref<InterfaceCtrl> interfaceCtrl;
    eng::Ref<game::mapCtrl> mapCtrl;  // the map world's background tiles
    eng::Ref<CardAnimCtrl> cardAnimCtrl;
    eng::Ref<ObjAnimCtrl> objAnimCtrl;
    eng::Ref<Model> model;
    eng::Ref<Jsons> json;
    eng::Ref<Timer> timer;
    eng::Ref<CropManager> cropManager;
    eng::Ref<ADManager> adManager;
    eng::Ref<game::ANAManager> ANAManager;
    eng::Ref<game::MyGameManager> MyGameManager;
    eng::Ref<LockCtrl> lockCtrl;
    eng::Ref<eng::EventSystem> eventSystem;
    eng::Ref<game::Notification> notification;  // the reminders scheduled while away
    eng::Ref<game::AudioManager> audioManager;  // the music and effects sources
    // The debug panel (a game::testScript); unset in builds without the debug tools, which hold
    // no code of it, so it is kept by its base type here.
    eng::Ref<eng::Behaviour> testScript;

    // Whether the UI event system is enabled: false blocks every tap at once.
    bool Control() const;
    void Control(bool on);

    void Awake() override;
    // The hub's start action: the piggy-bank level is re-placed from the saved state.
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    bool fromScene;
    static eng::Ref<Ctrl> _instance;
};

}  // namespace game
