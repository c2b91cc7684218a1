/*
 * Builds a root canvas at sorting order 100 whose transparent, full-screen image switches input
 * blocking through its raycastTarget. Awake publishes the component and its rect in the statics
 * Instance and Rect, and OnDestroy withdraws them. Create stores the image after AddComponent;
 * until then ActiveMask does nothing.
 */
#include "game/ui/TopCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

namespace game {

namespace {
constexpr int kTopOrder = 100;
}

void TopCanvas::Awake() {
    Instance = this;
    Rect = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(GetTransform()));
}

void TopCanvas::OnDestroy() {
    // A later canvas may already have replaced Instance; destroying the older one must then leave
    // both statics alone.
    if (Instance == this) {
        Instance.Reset();
        Rect.Reset();
    }
}

void TopCanvas::ActiveMask(bool active) {
    if (m_MaskImage) m_MaskImage->raycastTarget = active;
}

eng::Ref<TopCanvas> TopCanvas::Create() {
    auto go = eng::GameObject::Create<eng::RectTransform>("TopCanvas");
    auto canvas = go->AddComponent<eng::Canvas>();
    canvas->sortingOrder = kTopOrder;
    go->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = 1;
    go->AddComponent<eng::GraphicRaycaster>();
    auto blocker = eng::GameObject::Create<eng::RectTransform>("MaskImage", go);
    auto* rect = dynamic_cast<eng::RectTransform*>(blocker->GetTransform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto image = blocker->AddComponent<eng::Image>();
    image->color = {0, 0, 0, 0};
    image->raycastTarget = false;
    auto top = go->AddComponent<TopCanvas>();
    top->m_MaskImage = image;
    return top;
}

}  // namespace game
