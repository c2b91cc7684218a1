/*
 * Keeps the single Ctrl through which other code reaches the managers it refers to. Awake
 * registers the first instance and destroys later ones, and OnDestroy frees the place again. Only
 * an instance that belongs to the scene looks up the UI manager and refreshes the piggy bank's
 * level.
 */
#include "game/core/Ctrl.h"

#include "game/play/map/mapCtrl.h"

#include "engine/core/GameObject.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/Jsons.h"
#include "game/core/Timer.h"
#include "game/events/PiggyBank.h"
#include "game/farm/CropManager.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/services/ANAManager.h"
#include "game/services/AudioManager.h"
#include "game/shop/ADManager.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/services/Notification.h"

namespace game {

eng::Ref<Ctrl> Ctrl::_instance;

Ctrl* Ctrl::GetInstance() {
    if (!_instance) _instance = eng::GameObject::Create("Ctrl")->AddComponent<Ctrl>(false);
    return _instance.Get();
}

void Ctrl::Awake() {
    // A duplicate removes its whole object and returns before it can replace the registered
    // instance.
    if (_instance && _instance != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    _instance = eng::Ref<Ctrl>(this);
    if (!fromScene) return;
    // The type is qualified because the member of the same name hides it inside the class.
    if (auto view = eng::GameObject::FindWithTag("View")) MyUIManager = view->GetComponent<game::MyUIManager>();
}

void Ctrl::Start() {
    if (fromScene) PiggyBank::RereshLevel();
}

void Ctrl::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the surviving instance.
    if (_instance.Get() == this) _instance.Reset();
}

// Reads as false when there is no event system.
bool Ctrl::Control() const { return eventSystem && eventSystem->Enabled(); }

void Ctrl::Control(bool on) {
    if (eventSystem) eventSystem->SetEnabled(on);
}

// A reference field added to the class needs a line here, or the visitor will not see it.
void Ctrl::VisitRefs(eng::RefVisitor& v) {
    v(MyUIManager);
    v(levelManager);
    v(cardCtrl);
    v(obstacleCardCtrl);
    v(interfaceCtrl);
    v(mapCtrl);
    v(cardAnimCtrl);
    v(objAnimCtrl);
    v(model);
    v(json);
    v(timer);
    v(cropManager);
    v(adManager);
    v(ANAManager);
    v(audioManager);
    v(MyGameManager);
    v(lockCtrl);
    v(eventSystem);
    v(notification);
    v(testScript);
}

}  // namespace game
