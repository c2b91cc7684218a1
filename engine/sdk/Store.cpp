/*
 * Plays a store's purchase flow from a script, keeping its transactions in a JSON file.
 * InitiateFrom picks an outcome and queues it on the main-thread events; a success writes a
 * pending transaction, Deliver hands it to the button or the listener, and Acknowledge takes it
 * off the pending list. The file is read again for each step, and memory keeps just the ids of the
 * transactions delivered in this run. Purchases fail until Initialize has been answered with
 * success.
 */
#include "engine/sdk/Store.h"

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/File.h"
#include "engine/io/Path.h"
#include "engine/sdk/PurchaseButton.h"
#include "engine/sdk/StandIns.h"

namespace eng::sdk {
namespace {
#ifdef NDEBUG
constexpr bool kReleaseBuild = true;
#else
constexpr bool kReleaseBuild = false;
#endif

std::vector<Product> MakeCatalogue() {
    // Suffix and the price (US dollars) of the purchase event the game reports for it.
    const std::pair<const char*, const char*> rows[] = {
        {"pack2", "1.99"},          {"pack7", "6.99"},          {"pack16", "15.99"},         {"pack36", "35.99"},
        {"pack60", "59.99"},        {"pack100", "99.99"},       {"coin2", "1.99"},           {"coin6", "5.99"},
        {"coin10", "9.99"},         {"coin23", "22.99"},        {"coin40", "39.99"},         {"coin80", "79.99"},
        {"firstpurchase3", "0.99"}, {"goldpass", "3.99"},       {"fiftyfiftysale", "6.99"},  {"barn3more", "4.99"},
        {"barn6more", "8.99"},      {"goldpassnew3", "3.99"},   {"goldpassnew5", "3.99"},    {"add5card1", "0.99"},
        {"add5card4", "3.99"},      {"add5card5", "4.99"},      {"downtown_grocery", "9.99"}, {"undo_pack1", "0.99"},
        {"undo_pack4", "3.99"},     {"undo_pack5", "4.99"},     {"wild_pack1", "0.99"},      {"wild_pack4", "3.99"},
        {"wild_pack5", "4.99"},     {"cardsweeper_pack1", "0.99"}, {"cardsweeper_pack4", "3.99"},
        {"cardsweeper_pack5", "4.99"}, {"wildfall_pack1", "0.99"}, {"wildfall_pack4", "3.99"},
        {"wildfall_pack5", "4.99"}, {"cardslot_pack1", "0.99"}, {"cardslot_pack4", "3.99"},  {"cardslot_pack5", "4.99"},
        {"mega_basket", "9.99"},    {"piggybank3", "2.99"},     {"piggybank5", "4.99"},      {"piggybank10", "9.99"},
        {"piggybank14", "13.99"},   {"piggybank17", "16.99"},   {"piggybank20", "19.99"},    {"piggybank25", "24.99"},
        {"jigsawrecall2", "1.99"},  {"jigsawrecall5", "4.99"},  {"jigsawrecall10", "9.99"}};
    std::vector<Product> out;
    for (auto& [suffix, price] : rows) {
        std::string s = suffix;
        // These two can be owned; the rest are consumables, which leave the store's file when
        // acknowledged and can be bought again. The row pack2 becomes org.quillbrook.cards.pack2,
        // a consumable at 1.99.
        bool permanent = s == "downtown_grocery" || s == "mega_basket";
        out.push_back({"org.quillbrook.cards." + s, permanent ? ProductType::NonConsumable : ProductType::Consumable, price});
    }
    return out;
}

std::string Receipt(const std::string& productId, const std::string& transactionId) {
    nlohmann::ordered_json j;
    j["Store"] = "Scripted";
    j["TransactionID"] = transactionId;
    // The payload is JSON dumped to a string inside the outer JSON, so a reader has to parse
    // twice.
    j["Payload"] = nlohmann::ordered_json{{"productId", productId}, {"purchaseState", 0}}.dump();
    return j.dump();
}
}  // namespace

const char* PurchaseFailureReasonName(PurchaseFailureReason r) {
    switch (r) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "?";
}

Store& Store::Get() { return App::Current().Service<Store>(); }

Store::Store() {
    scripted = IsScripted(kReleaseBuild, Settings::Get<std::string>("store.mode", kReleaseBuild ? "none" : "scripted"));
}

const std::vector<Product>& Store::Catalogue() {
    // Built on the first call and not changed afterwards, so the pointers FindProduct returns into
    // it stay valid.
    static const std::vector<Product> products = MakeCatalogue();
    return products;
}

const Product* Store::FindProduct(const std::string& id) {
    for (auto& p : Catalogue())
        if (p.id == id) return &p;
    return nullptr;
}

bool Store::IsScripted(bool releaseBuild, const std::string& mode) { return !releaseBuild && mode == "scripted"; }

std::string Store::StoreFile() const {
    std::string set = Settings::Get<std::string>("store.file", "");
    return set.empty() ? fs::Combine(Application::DataRoot(), "store/transactions.json") : set;
}

// ---- the store's own file ----------------------------------------------------

Store::FileState Store::ReadFile() const {
    FileState s;
    std::string path = StoreFile();
    // No file yet gives the default state: numbering from 1 and two empty lists.
    if (!fs::Exists(path)) return s;
    try {
        auto j = nlohmann::json::parse(fs::ReadAllText(path));
        // Missing keys fall back to defaults, while text that does not parse throws and ends in
        // the catch.
        s.next = j.value("next", 1);
        for (const char* list : {"pending", "owned"})
            for (auto& t : j.value(list, nlohmann::json::array()))
                (std::string(list) == "pending" ? s.pending : s.owned)
                    .push_back({t.value("productId", ""), t.value("transactionId", ""), t.value("receipt", "")});
    } catch (const std::exception& e) {
        // A damaged file is kept aside, never overwritten in place.
        Log::Error(std::string("Store: the transaction file is damaged and was kept as .bad: ") + e.what());
        // The copy is best effort: if it fails too, the read still returns a state instead of
        // throwing.
        try {
            fs::Copy(path, path + ".bad", true);
        } catch (const std::exception&) {
        }
    }
    return s;
}

void Store::WriteFile(const FileState& s) const {
    auto list = [](const std::vector<Transaction>& ts) {
        auto a = nlohmann::ordered_json::array();
        for (auto& t : ts) a.push_back({{"productId", t.productId}, {"transactionId", t.transactionId}, {"receipt", t.receipt}});
        return a;
    };
    nlohmann::ordered_json j;
    j["next"] = s.next;
    j["pending"] = list(s.pending);
    j["owned"] = list(s.owned);
    std::string path = StoreFile();
    fs::CreateDir(fs::GetDirectoryName(path));
    fs::WriteAllText(path, j.dump(1) + "\n");
}

bool Store::Owns(const std::string& productId) const {
    auto s = ReadFile();
    for (auto& t : s.owned)
        if (t.productId == productId) return true;
    // Pending counts as owned, so a non-consumable that is paid for and not yet acknowledged is
    // refused as a duplicate.
    for (auto& t : s.pending)
        if (t.productId == productId) return true;
    return false;
}

std::vector<PurchaseEvent> Store::PendingTransactions() const {
    std::vector<PurchaseEvent> out;
    for (auto& t : ReadFile().pending) out.push_back({t.productId, t.transactionId, t.receipt, false});
    return out;
}

std::vector<std::string> Store::OwnedProducts() const {
    std::vector<std::string> out;
    for (auto& t : ReadFile().owned) out.push_back(t.productId);
    return out;
}

// ---- the flow ----------------------------------------------------------------

void Store::Initialize(StoreListener l) {
    // Initialize may be called again: the new listener replaces the old one, and transactions
    // already delivered in this run are skipped when the pending ones are replayed.
    listener = std::move(l);
    MainThreadEvents().At(Now(), [this] {
        if (!scripted) {
            Log::Warning("Store: no store in this build (PurchasingUnavailable)");
            if (listener.onInitializeFailed) listener.onInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
            return;
        }
        // Set before onInitialized runs, so that the game can start a purchase from inside that
        // callback.
        initialized = true;
        if (listener.onInitialized) listener.onInitialized();
        // What was paid and never acknowledged is delivered again.
        for (auto& t : ReadFile().pending)
            if (!delivered.count(t.transactionId)) Deliver(t, false, nullptr);
    });
}

void Store::InitiatePurchase(const std::string& productId) { InitiateFrom(nullptr, productId); }

void Store::ScriptPurchase(PurchaseOutcome outcome) { outcomes.push_back(outcome); }

void Store::InitiateFrom(PurchaseButton* b, const std::string& productId) {
    // The queued events carry a Ref, since the button may be destroyed during the purchase delay;
    // Fail and Deliver test it and turn to the listener when it is empty.
    Ref<PurchaseButton> button(b);
    // Noted before the checks, so refused attempts show in Initiated() too.
    initiated.push_back(productId);
    if (!initialized || Application::InternetReachability() == NetworkReachability::NotReachable) {
        MainThreadEvents().At(Now(), [this, productId, button] {
            Fail(productId, PurchaseFailureReason::PurchasingUnavailable, button);
        });
        return;
    }
    const Product* product = FindProduct(productId);
    if (!product) {
        MainThreadEvents().At(Now(), [this, productId, button] {
            Fail(productId, PurchaseFailureReason::ProductUnavailable, button);
        });
        return;
    }
    PurchaseOutcome outcome = PurchaseOutcome::Success();
    // The refusals above return before this point and leave the script untouched: after a scripted
    // cancel, buying an unknown id fails with ProductUnavailable and the cancel waits for the next
    // known product.
    if (!outcomes.empty()) {
        outcome = outcomes.front();
        outcomes.pop_front();
    }
    // Only a success is turned into a duplicate; a scripted failure keeps its own reason.
    if (outcome.succeeds && product->type == ProductType::NonConsumable && Owns(productId))
        outcome = PurchaseOutcome::Failure(PurchaseFailureReason::DuplicateTransaction);
    MainThreadEvents().At(Now() + purchaseDelay, [this, productId, button, outcome] {
        if (!outcome.succeeds) {
            Fail(productId, outcome.reason, button);
            return;
        }
        // Paid: the transaction is in the store's file before the game hears of it.
        FileState s = ReadFile();
        char id[32];
        // With next at 1 the id is QB.000001 and the stored counter becomes 2. Larger numbers just
        // grow past six digits.
        std::snprintf(id, sizeof id, "QB.%06d", s.next++);
        Transaction t{productId, id, Receipt(productId, id)};
        s.pending.push_back(t);
        // Deliver may acknowledge at once, and Acknowledge looks the transaction up in the file,
        // so the write has to come first.
        WriteFile(s);
        Deliver(t, false, button);
    });
}

void Store::Fail(const std::string& productId, PurchaseFailureReason reason, Ref<PurchaseButton> button) {
    Log::Info("Store: purchase of " + productId + " failed: " + PurchaseFailureReasonName(reason));
    // A live button takes the failure alone; the listener is not told as well.
    if (button) {
        button->onPurchaseFailed.Invoke(productId, reason);
        return;
    }
    if (listener.onPurchaseFailed) listener.onPurchaseFailed(productId, reason);
}

void Store::Deliver(const Transaction& t, bool repeated, Ref<PurchaseButton> button) {
    // Marked before the receiver runs, so a throw or a Pending answer does not bring it again in
    // this run. The set starts empty in the next run, where Initialize delivers it once more.
    if (!repeated) delivered.insert(t.transactionId);
    PurchaseEvent e{t.productId, t.transactionId, t.receipt, repeated};
    Log::Info(std::string("Store: ") + (repeated ? "restored " : "delivering ") + t.productId);
    // Stays Pending when there is neither a button nor a processPurchase callback, which keeps the
    // purchase in the file.
    PurchaseProcessingResult result = PurchaseProcessingResult::Pending;
    bool returned = false;
    try {
        if (button) {
            // The button's handlers grant; once they returned the purchase is done.
            // A handler that threw leaves the purchase pending, to be granted at the next start.
            bool granted = button->onPurchaseComplete.Invoke(e);
            result = button->consumePurchase && granted ? PurchaseProcessingResult::Complete
                                                        : PurchaseProcessingResult::Pending;
        } else if (listener.processPurchase) {
            result = listener.processPurchase(e);
        }
        returned = true;
    } catch (const std::exception& ex) {
        Log::Error(std::string("Store: processing ") + t.productId + " threw; it stays pending: " + ex.what());
    }
    // Restored transactions come from the owned list, so there is nothing pending to acknowledge
    // for them.
    if (returned && result == PurchaseProcessingResult::Complete && !repeated) Acknowledge(t.transactionId);
}

void Store::ConfirmPendingPurchase(const std::string& transactionId) { Acknowledge(transactionId); }

void Store::Acknowledge(const std::string& transactionId) {
    FileState s = ReadFile();
    // An id that is not pending, such as one acknowledged earlier, falls through the loop without
    // a write.
    for (auto it = s.pending.begin(); it != s.pending.end(); ++it) {
        if (it->transactionId != transactionId) continue;
        const Product* p = FindProduct(it->productId);
        // Copied before the erase below, which ends the element's life. A consumable, or a product
        // no longer in the catalogue, is just dropped.
        if (p && p->type == ProductType::NonConsumable) s.owned.push_back(*it);
        s.pending.erase(it);
        WriteFile(s);
        return;
    }
}

void Store::RestorePurchases(std::function<void(bool)> done) {
    MainThreadEvents().At(Now(), [this, done = std::move(done)] {
        if (!initialized) {
            if (done) done(false);
            return;
        }
        for (auto& t : ReadFile().owned) Deliver(t, true, nullptr);
        // Also true with nothing owned, or when a receiver threw, since Deliver catches and logs
        // that.
        if (done) done(true);
    });
}

}  // namespace eng::sdk
