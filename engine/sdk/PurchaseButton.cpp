/*
 * Hooks itself to the Button on its own object and passes each press, with its product id, to the
 * store.
 */
#include "engine/sdk/PurchaseButton.h"

#include "engine/ui/Button.h"

namespace eng::sdk {

void PurchaseButton::Awake() {
    // Keeps a repeated Awake from adding a second handler, which would start two purchases per
    // press.
    if (bound) return;
    if (auto button = GetGameObject()->GetComponent<Button>()) {
        button->onClick.Add(Ref<PurchaseButton>(this), &PurchaseButton::PurchaseProduct);
        bound = true;
    }
}

void PurchaseButton::PurchaseProduct() { Store::Get().InitiateFrom(this, productId); }

}  // namespace eng::sdk
