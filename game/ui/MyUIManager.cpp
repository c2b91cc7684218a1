#include "game/ui/MyUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/events/GiftCodePanel.h"
#include "game/services/FaceBookPanel.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UseAdd5Panel.h"

namespace game {

eng::Ref<MyUIManager> MyUIManager::GetInstance() {
    if (instance) return instance;
    auto go = eng::GameObject::Create("MyUIManager");
    instance = go->AddComponent<MyUIManager>();
    return instance;
}

void MyUIManager::Awake() { instance = eng::Ref<MyUIManager>(this); }

void MyUIManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

template <class T>
eng::Ref<T> MyUIManager::Panel(const std::string& typeName) {
    auto& slot = panels[typeid(T)];
    if (slot) return slot.template As<T>();
    auto go = eng::Templates::Instantiate("UI/" + typeName, GetTransform());
    if (!go) return {};
    auto panel = go->template GetComponentInChildren<T>(true);
    if (!panel) {
        eng::Log::Error("The template UI/" + typeName + " has no " + typeName);
        return {};
    }
    slot = panel;
    return panel;
}

eng::Ref<FiftyEightySalePanel> MyUIManager::fiftyEightySalePanel() {
    return Panel<FiftyEightySalePanel>("FiftyEightySalePanel");
}

eng::Ref<GiftCodePanel> MyUIManager::giftCodePanel() { return Panel<GiftCodePanel>("GiftCodePanel"); }

eng::Ref<FaceBookPanel> MyUIManager::faceBookPanel() { return Panel<FaceBookPanel>("FaceBookPanel"); }

eng::Ref<LoadingPanel> MyUIManager::loadingPanel() { return Panel<LoadingPanel>("LoadingPanel"); }

eng::Ref<UseAdd5Panel> MyUIManager::useAdd5Panel() { return Panel<UseAdd5Panel>("UseAdd5Panel"); }

}  // namespace game
