#pragma once
// The attribution service's events: milestones when certain levels are first
// won, and the analytics event of each granted purchase.
#include <string>

namespace eng {
class Behaviour;
}

namespace game {

class AdjustManager {
public:
    // Made on first use, one per run.
    static AdjustManager* Instance();

    // Tracks the level's milestone token when it has one (levels 6, 15, 30, 60, 150, 250, 500, 750).
    void LevelCompleteEvent(int level);
    // For a name of the purchase table (exact match): "purchase_succeed" with
    // the transaction id cut to 6 characters. Host and receipt are not used.
    void PurchaseEvent(const std::string& name, const std::string& transactionId, eng::Behaviour* host = nullptr,
                       const std::string& receipt = "");

    // The milestone token of a level, "" when it has none.
    static std::string LevelToken(int level);
    // The price in US dollars of a purchase-table name, negative when it is not one.
    static double PurchasePrice(const std::string& name);
};

}  // namespace game
