#pragma once
// The panels' store button: a press of the Button on the same object starts
// the purchase of `productId`; the store answers through onPurchaseComplete
// (the grant goes there) or onPurchaseFailed.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/sdk/Store.h"

namespace eng::sdk {

class PurchaseButton : public Behaviour {
public:
    std::string productId;
    // Acknowledge the purchase once the onPurchaseComplete handlers returned.
    bool consumePurchase = true;
    Event<const PurchaseEvent&> onPurchaseComplete;
    Event<const std::string&, PurchaseFailureReason> onPurchaseFailed;

    void Awake() override;
    // What a press does.
    void PurchaseProduct();

    void VisitRefs(RefVisitor& v) override {
        Behaviour::VisitRefs(v);
        onPurchaseComplete.VisitRefs(v);
        onPurchaseFailed.VisitRefs(v);
    }

private:
    bool bound = false;
};

}  // namespace eng::sdk
