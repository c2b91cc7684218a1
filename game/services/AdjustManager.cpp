/*
 * Turns game progress and purchases into tracking events by looking them up in two fixed tables. A
 * level win sends its token to the attribution service, while a purchase goes to the analytics
 * manager with a shortened transaction id. Levels and names that are not in the tables send
 * nothing.
 */
#include "game/services/AdjustManager.h"

#include <utility>

#include "engine/core/App.h"
#include "engine/sdk/Attribution.h"
#include "engine/text/Utf8.h"
#include "game/services/AnalyticsManager.h"

namespace game {

namespace {
// Wraps the manager as an application service, so the App owns it and Instance returns the same
// object while that App is current.
class AdjustManagerHolder : public eng::AppService {
public:
    AdjustManager manager;
};

constexpr std::pair<int, const char*> kMilestones[] = {{6, "qe7lbn"},   {15, "d2pwoj"},  {30, "ux5gtc"},
                                                       {60, "j1mqez"},  {150, "vo9hlk"}, {250, "b4nrsx"},
                                                       {500, "ty6dga"}, {750, "pk3wiu"}};

constexpr std::pair<const char*, double> kPurchases[] = {
    {"iap_coin2", 1.99},   {"iap_coin6", 5.99},    {"iap_coin10", 9.99},           {"iap_coin23", 22.99},
    {"iap_coin40", 39.99}, {"iap_coin80", 79.99},  {"iap_firstpurchasenew", 0.99}, {"iap_goldpass", 3.99},
    {"iap_barn6more", 8.99}, {"13.99", 13.99},     {"19.99", 19.99},               {"iap_pack2", 1.99},
    {"iap_pack7", 6.99},   {"iap_pack16", 15.99},  {"iap_pack36", 35.99},          {"iap_pack60", 59.99},
    {"iap_pack100", 99.99}, {"iap_fiftyfiftysale", 6.99}, {"iap_barn3more", 4.99}, {"2.99", 2.99},
    {"16.99", 16.99},      {"24.99", 24.99}};
}  // namespace

AdjustManager* AdjustManager::Instance() { return &eng::App::Current().Service<AdjustManagerHolder>().manager; }

std::string AdjustManager::LevelToken(int level) {
    // Matches the exact level: 15 has a token, 16 gives "".
    for (auto& [l, token] : kMilestones)
        if (l == level) return token;
    return "";
}

double AdjustManager::PurchasePrice(const std::string& name) {
    for (auto& [n, usd] : kPurchases)
        if (name == n) return usd;
    // Negative marks an unknown name, since every listed price is positive. PurchaseEvent relies
    // on this.
    return -1;
}

void AdjustManager::LevelCompleteEvent(int level) {
    std::string token = LevelToken(level);
    if (!token.empty()) eng::sdk::Attribution::Get().TrackEvent(token);
}

void AdjustManager::PurchaseEvent(const std::string& name, const std::string& transactionId, eng::Behaviour*,
                                  const std::string&) {
    // The price serves only as a membership test here; the amount is not sent.
    if (PurchasePrice(name) < 0) return;
    // "ABCDEFGH" becomes "ABCDEF"; an id of six characters or fewer is passed on whole.
    std::string id = eng::text::Length(transactionId) > 6 ? eng::text::Substring(transactionId, 0, 6) : transactionId;
    AnalyticsManager::GetInstance()->PurchaseSucceed(id);
}

}  // namespace game
