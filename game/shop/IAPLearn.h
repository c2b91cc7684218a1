#pragma once
// The purchase dispatcher: every real-money product is one id of a fixed list;
// a completed purchase runs the grant of the offer that sells it, reports its
// purchase event and marks the player as a buyer. A transaction is granted
// once: its id is kept in the save, written in the same commit as the grant,
// and the store hears of it only after that commit.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Button;
}
namespace eng::sdk {
class PurchaseButton;
struct PurchaseEvent;
enum class PurchaseFailureReason;
}  // namespace eng::sdk

namespace game {

class IAPLearn {
public:
    static constexpr const char* kPrefix = "org.quillbrook.cards.";
    static constexpr int kProductCount = 49;
    // "org.quillbrook.cards." + suffix, positions 1 to 49 at indices 0 to 48.
    static const std::vector<std::string>& kProductIDConsumableArray();
    // The product id at a position (1 to 49).
    static std::string ProductId(int position);

    // Set by the store side for a restore's replay of an owned upgrade; cleared when a purchase starts.
    static inline bool isRepeatedDelivery = false;
    // Transaction ids granted so far, newest last (saved under "iapGrantedTransactions").
    static constexpr const char* kLedgerKey = "iapGrantedTransactions";
    static constexpr int kLedgerSize = 200;

    // Grants one completed purchase. True when the purchase is done with (granted
    // now, granted before, or an unknown id); false leaves it with the store.
    static bool ProcessPurchase(const std::string& id, const std::string& transactionID, const std::string& receipt);
    // What the store delivers: the grant, then the acknowledgment.
    static void Deliver(const eng::sdk::PurchaseEvent& e);
    // Hooks the store: deliveries that no button receives (redeliveries at start-up) come here.
    static void InitStore();
    static bool IsGranted(const std::string& transactionID);

    // Makes `button` a store button for the product: a press offline calls
    // `offline` and starts nothing; otherwise the store runs the purchase, a
    // completed one is delivered here, a failed one goes to `failed`.
    static void WireButton(const eng::Ref<eng::Button>& button, const eng::Ref<eng::sdk::PurchaseButton>& store,
                           std::function<void()> offline,
                           std::function<void(eng::sdk::PurchaseFailureReason)> failed);
};

}  // namespace game
