// Gift codes: redemption, and insertion on debug servers only.
#include <nlohmann/json.hpp>

#include "server/InputRules.h"
#include "server/Routes.h"

namespace server {
namespace {

constexpr size_t MaxDebugBody = 4096;
// Far below the largest int, so the cast after the range check in the POST handler loses nothing.
// ParseOptions puts the same bound on --debug-gift-coins, which is why the GET route below does no
// coin check.
constexpr int MaxCoins = 100000000;

// Both handlers keep ctx by reference, so the context must stay in place for as long as http
// serves.
void AddDebugInsert(httplib::Server& http, RouteContext& ctx) {
    // Body: {"code":"123456","coins":500[,"user_name":"..."]}; a bound code
    // answers "no match" to every other user.
    http.Post("/debug/gift_codes", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (req.body.size() > MaxDebugBody) {
            ReplyError(res, 413, "body too large");
            return;
        }
        // With exceptions switched off, broken JSON comes back as a discarded value, which has to
        // be ruled out before the keys are looked up.
        auto doc = nlohmann::json::parse(req.body, nullptr, false);
        // contains() comes before each [], and is_number_integer() turns down 500.0 as well as
        // "500".
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("code") || !doc["code"].is_string() ||
            !doc.contains("coins") || !doc["coins"].is_number_integer()) {
            ReplyError(res, 400, "expected {\"code\":\"123456\",\"coins\":N}");
            return;
        }
        std::string code = doc["code"].get<std::string>();
        // Read wide and narrowed only after the range check: 4294967796 would turn into 500 if it
        // were cut to 32 bits first.
        auto coins = doc["coins"].get<long long>();
        // Left empty when the key is absent, which registers a code for any user; a JSON null
        // counts as present and gets a 400.
        std::optional<std::string> user;
        if (doc.contains("user_name")) {
            if (!doc["user_name"].is_string() || !InputRules::IsUserId(doc["user_name"].get<std::string>())) {
                ReplyError(res, 400, "bad user_name");
                return;
            }
            user = doc["user_name"].get<std::string>();
        }
        if (!InputRules::IsGiftCode(code) || coins < 0 || coins > MaxCoins) {
            ReplyError(res, 400, "bad code or coins");
            return;
        }
        if (!ctx.gifts.Add(code, static_cast<int>(coins), user)) {
            ReplyError(res, 409, "code exists");
            return;
        }
        res.status = 201;
        ReplyJson(res, R"({"ok":true})");
    });
    // The game's debug panel registers a test code for one player, with the
    // coins of the server's debug options.
    http.Get(R"(/cgi-bin/quillbrook_farm/gift_store/insert_debug_only\.py)", [&ctx](const httplib::Request& req,
                                                                                   httplib::Response& res) {
        if (!ExpectQuery(req, res, {"user_name", "gift_code"})) return;
        std::string user = req.get_param_value("user_name");
        std::string code = req.get_param_value("gift_code");
        if (!InputRules::IsUserId(user) || !InputRules::IsGiftCode(code)) {
            ReplyError(res, 400, "bad user_name or gift_code");
            return;
        }
        if (!ctx.gifts.Add(code, ctx.options.debugGiftCoins, user)) {
            ReplyError(res, 409, "code exists");
            return;
        }
        res.status = 201;
        ReplyJson(res, R"({"ok":true})");
    });
}

}  // namespace

void AddGiftRoutes(httplib::Server& http, RouteContext& ctx) {
    http.Get(R"(/cgi-bin/quillbrook_farm/gift_store/gift_store\.py)", [&ctx](const httplib::Request& req,
                                                                           httplib::Response& res) {
        if (!ExpectQuery(req, res, {"user_name", "gift_code"})) return;
        std::string user = req.get_param_value("user_name");
        std::string code = req.get_param_value("gift_code");
        if (!InputRules::IsUserId(user) || !InputRules::IsGiftCode(code)) {
            ReplyError(res, 400, "bad user_name or gift_code");
            return;
        }
        GiftAnswer answer = ctx.gifts.Redeem(user, code);
        // The outcome travels in the body, not in the status: a wrong code gives
        // {"result":1,"coins":0} with the default 200. ordered_json keeps result ahead of coins,
        // where plain json would sort the keys.
        nlohmann::ordered_json body = {{"result", static_cast<int>(answer.result)}, {"coins", answer.coins}};
        ReplyJson(res, body.dump());
    });
    // Read once while the routes are set up; without debug the two insertion paths are not
    // registered at all.
    if (ctx.options.debug) AddDebugInsert(http, ctx);
}

}  // namespace server
