// Gift codes: results, one use per user, bound codes, the debug insert route.
#include "tests/server/ServerTestSupport.h"

using servertest::Escape;
using servertest::ServerTest;

namespace {

// Stores gift codes through the debug routes and redeems them through the public one, comparing
// the result number and coins in each answer. Insert and Redeem turn an answer into a plain value
// that a table can list. Codes and their uses stay in the server's database between calls, so the
// order of the calls decides the results.
class GiftCodeTest : public ServerTest {
protected:
    int Insert(const std::string& json) {
        auto res = Client().Post("/debug/gift_codes", json, "application/json");
        // Without any response this gives -1, which no HTTP status equals, so the comparison fails
        // with a clear value.
        return res ? res->status : -1;
    }
    std::string Redeem(const std::string& user, const std::string& code) {
        auto res = Client().Get(("/cgi-bin/quillbrook_farm/gift_store/gift_store.py?user_name=" + Escape(user) +
                                 "&gift_code=" + code)
                                    .c_str());
        // Any answer but 200 becomes text such as \"status 404\", so a failed comparison shows
        // what came back.
        return res && res->status == 200 ? res->body : "status " + std::to_string(res ? res->status : -1);
    }
};

TEST_F(GiftCodeTest, CodesGrantOncePerUserAndBoundCodesMatchOnlyTheirUser) {
    ASSERT_EQ(Insert(R"({"code":"111111","coins":500})"), 201);
    ASSERT_EQ(Insert(R"({"code":"222222","coins":800,"user_name":"bound@farm.com"})"), 201);
    struct Case {
        const char* user;
        const char* code;
        const char* answer;
    };
    // Result 0 grants the coins, 1 means an unknown code, 2 one this user has already used, and 3
    // one bound to someone else. The rows run in order: another user's refused try at 222222 comes
    // first and must not use the code up for its owner.
    const Case cases[] = {
        {"aB3dE6gH", "111111", R"({"result":0,"coins":500})"},
        {"aB3dE6gH", "111111", R"({"result":2,"coins":0})"},
        {"fb_99", "111111", R"({"result":0,"coins":500})"},
        {"a+b@x.org", "111111", R"({"result":0,"coins":500})"},
        {"a+b@x.org", "111111", R"({"result":2,"coins":0})"},
        {"aB3dE6gH", "999999", R"({"result":1,"coins":0})"},
        {"aB3dE6gH", "222222", R"({"result":3,"coins":0})"},
        {"bound@farm.com", "222222", R"({"result":0,"coins":800})"},
        {"bound@farm.com", "222222", R"({"result":2,"coins":0})"},
    };
    for (const auto& c : cases) EXPECT_EQ(Redeem(c.user, c.code), c.answer) << c.user << " " << c.code;
}

TEST_F(GiftCodeTest, UsesSurviveARestart) {
    ASSERT_EQ(Insert(R"({"code":"333333","coins":50})"), 201);
    ASSERT_EQ(Redeem("aB3dE6gH", "333333"), R"({"result":0,"coins":50})");
    // Restarts without the debug routes; redeeming must still work and remember the earlier use.
    StartServer(false);
    EXPECT_EQ(Redeem("aB3dE6gH", "333333"), R"({"result":2,"coins":0})");
}

TEST_F(GiftCodeTest, InsertRouteChecksItsBodyAndExistsOnlyOnDebugServers) {
    // The 409 depends on the row before it, which stores 444444. The code 555555 is well formed,
    // so those rows are refused for their coins, user name or broken JSON.
    const std::pair<const char*, int> cases[] = {
        {R"({"code":"444444","coins":10})", 201},
        {R"({"code":"444444","coins":20})", 409},
        {R"({"code":"44444","coins":10})", 400},
        {R"({"code":"555555","coins":-1})", 400},
        {R"({"code":"555555","coins":"10"})", 400},
        {R"({"code":"555555","coins":10,"user_name":"a b"})", 400},
        {R"({"code":"555555")", 400},
        {R"([1,2])", 400},
    };
    for (const auto& [body, status] : cases) EXPECT_EQ(Insert(body), status) << body;
    StartServer(false);
    EXPECT_EQ(Insert(R"({"code":"666666","coins":10})"), 404);
}

TEST_F(GiftCodeTest, DebugGetRouteBindsTheCodeToItsUserOnDebugServersOnly) {
    auto insert = [this](const std::string& user, const std::string& code) {
        auto res = Client().Get(("/cgi-bin/quillbrook_farm/gift_store/insert_debug_only.py?user_name=" +
                                 Escape(user) + "&gift_code=" + code)
                                    .c_str());
        return res ? res->status : -1;
    };
    EXPECT_EQ(insert("a+b@x.org", "777777"), 201);
    EXPECT_EQ(insert("a+b@x.org", "777777"), 409);
    EXPECT_EQ(insert("a b", "888888"), 400);
    EXPECT_EQ(insert("aB3dE6gH", "88888"), 400);
    EXPECT_EQ(Redeem("aB3dE6gH", "777777"), R"({"result":3,"coins":0})");
    // This route takes no amount, and the code it stored pays 1000 coins. The other user's refused
    // try just before has not spent it.
    EXPECT_EQ(Redeem("a+b@x.org", "777777"), R"({"result":0,"coins":1000})");
    StartServer(false);
    EXPECT_EQ(insert("aB3dE6gH", "999990"), 404);
    // Result 1 confirms that the insert answered with 404 stored nothing.
    EXPECT_EQ(Redeem("aB3dE6gH", "999990"), R"({"result":1,"coins":0})");
}

}  // namespace
