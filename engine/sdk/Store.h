#pragma once
// The store's stand-in. `store.mode` scripted (tests and debug builds) sells
// the game's catalogue as scripted; none (always in release builds) has no
// store: initialisation fails with PurchasingUnavailable.
//
// As a real store does, every paid transaction stays pending in the store's
// own file ("store.file", else "<data root>/store/transactions.json") until
// the game acknowledges it, and a pending one is delivered again at the next
// start. A purchase reaches the game once per transaction per run, on the
// main thread: to the PurchaseButton that started it while that button is
// alive, else to the listener given to Initialize. The store acknowledges
// when the receiver returned Complete without throwing; a receiver that
// answers Pending calls ConfirmPendingPurchase once its grant is saved.
// Receipts are never logged.
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"

namespace eng::sdk {

class PurchaseButton;

enum class ProductType { Consumable, NonConsumable };

struct Product {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string priceUsd;  // "1.99"
    std::string LocalizedPriceString() const { return "$" + priceUsd; }
};

enum class InitializationFailureReason { PurchasingUnavailable };
// PurchasingUnavailable also stands for no network.
enum class PurchaseFailureReason { PurchasingUnavailable, ProductUnavailable, UserCancelled, PaymentDeclined,
                                   DuplicateTransaction, Unknown };
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

struct PurchaseEvent {
    std::string productId;
    std::string transactionId;
    std::string receipt;
    bool repeatedDelivery = false;  // a restore replaying an earlier purchase
};

enum class PurchaseProcessingResult { Complete, Pending };

struct StoreListener {
    std::function<void()> onInitialized;
    std::function<void(InitializationFailureReason)> onInitializeFailed;
    std::function<PurchaseProcessingResult(const PurchaseEvent&)> processPurchase;
    std::function<void(const std::string& productId, PurchaseFailureReason)> onPurchaseFailed;
};

// What a scripted purchase does.
struct PurchaseOutcome {
    bool succeeds = true;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    static PurchaseOutcome Success() { return {}; }
    static PurchaseOutcome Failure(PurchaseFailureReason r) { return {false, r}; }
    static PurchaseOutcome Cancelled() { return {false, PurchaseFailureReason::UserCancelled}; }
};

class Store : public AppService {
public:
    static Store& Get();
    Store();

    // "org.quillbrook.cards." + suffix, with the price of its purchase event.
    static const std::vector<Product>& Catalogue();
    static const Product* FindProduct(const std::string& id);
    // The mode a build runs: release builds have no store whatever the setting.
    static bool IsScripted(bool releaseBuild, const std::string& modeSetting);

    // Answers in the next frame; then delivers the transactions still pending.
    void Initialize(StoreListener listener);
    bool IsInitialized() const { return initialized; }
    void InitiatePurchase(const std::string& productId);
    void ConfirmPendingPurchase(const std::string& transactionId);
    // Replays every owned non-consumable with the repeated-delivery flag.
    void RestorePurchases(std::function<void(bool ok)> done = nullptr);

    // The script: outcomes of the next purchases (then success) and their delay.
    void ScriptPurchase(PurchaseOutcome outcome);
    void SetPurchaseDelay(double seconds) { purchaseDelay = seconds; }
    void SetScripted(bool on) { scripted = on; }
    bool Scripted() const { return scripted; }

    // The recorders.
    std::vector<PurchaseEvent> PendingTransactions() const;
    std::vector<std::string> OwnedProducts() const;
    const std::vector<std::string>& Initiated() const { return initiated; }
    std::string StoreFile() const;

    // PurchaseButton registers the purchases it started.
    void InitiateFrom(PurchaseButton* button, const std::string& productId);

private:
    struct Transaction {
        std::string productId, transactionId, receipt;
    };
    struct FileState {
        int next = 1;
        std::vector<Transaction> pending;
        std::vector<Transaction> owned;
    };
    FileState ReadFile() const;
    void WriteFile(const FileState& state) const;
    void Fail(const std::string& productId, PurchaseFailureReason reason, Ref<PurchaseButton> button);
    void Deliver(const Transaction& t, bool repeated, Ref<PurchaseButton> button);
    void Acknowledge(const std::string& transactionId);
    bool Owns(const std::string& productId) const;

    bool scripted = false;
    bool initialized = false;
    StoreListener listener;
    std::deque<PurchaseOutcome> outcomes;
    double purchaseDelay = 0;
    std::set<std::string> delivered;  // transactions delivered in this run
    std::vector<std::string> initiated;
};

}  // namespace eng::sdk
