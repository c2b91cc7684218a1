// Floats in the JSON mapping: what is written reads back equal, and what does
// not fit the target type is refused with its path.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/json/Json.h"

namespace eng::json {
namespace {

// The record holds both float widths, so the cases can tell a number too large for a float,
// refused with its path, from text that not even a double can hold.
struct Item {
    float speed = 0;
    double weight = 0;
};
ENG_JSON_FIELDS(Item, speed, weight)

struct Config {
    float configVersion = 0;
    std::vector<Item> items;
};
ENG_JSON_FIELDS(Config, configVersion, items)

TEST(JsonFloat, NonFiniteValuesHaveNoJsonForm) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(ToJson(inf), ArgumentOutOfRange);
    EXPECT_THROW(ToJson(-inf), ArgumentOutOfRange);
    // The refusal also reaches values nested in a list or a record, so one NaN element fails the
    // whole write.
    EXPECT_THROW(ToJson(std::vector<float>{1, nan}), ArgumentOutOfRange);
    EXPECT_THROW(ToJson(Item{0, std::numeric_limits<double>::infinity()}), ArgumentOutOfRange);
    try {
        ToJson(nan);
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_NE(std::string(e.what()).find("nan has no JSON form"), std::string::npos) << e.what();
    }
}

TEST(JsonFloat, ANumberBeyondTheTargetTypeIsRefusedWithItsPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"configVersion":1e39})", "configVersion: number out of range for a float: 1e+39"},
        {R"({"configVersion":-3.5e38})", "configVersion: number out of range for a float"},
        {R"({"items":[{},{},{"speed":5E59}]})", "items[2].speed: number out of range for a float"},
        {R"({"items":[{"weight":1e400}]})", "number overflow"},  // beyond a double: the text itself is refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Config out;
        // 7 is neither the default 0 nor a number in the table, so finding it after a failed read
        // shows the target was not assigned.
        out.configVersion = 7;
        std::string error;
        EXPECT_FALSE(FromJson(c.text, out, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(out.configVersion, 7);
    }
    float f = 1;
    std::string error;
    // A bare value has no member name, so the error says "top level" where a path would stand.
    EXPECT_FALSE(FromJsonValue("5E59", f, &error));
    EXPECT_EQ(error, "top level: number out of range for a float: 5e+59");
    EXPECT_EQ(f, 1);
}

TEST(JsonFloat, NegativeZeroAndTheLargestFloatReadBackEqual) {
    const float max = std::numeric_limits<float>::max();
    EXPECT_EQ(ToJson(-0.0f), "-0.0");
    EXPECT_EQ(ToJson(-0.0), "-0.0");
    // "-0" has neither fraction nor exponent and loses its sign, while "-0.0" and "-0E0" keep it.
    // 3.4028235e38 lies slightly above the largest float but rounds to it, so it must pass the
    // range check. 1e-50 is below the smallest denormal, about 1.4e-45, and becomes 0 without an
    // error.
    const std::pair<const char*, float> reads[] = {
        {"-0E0", -0.0f}, {"-0.0", -0.0f}, {"-0", 0.0f}, {"3.4028235e38", max}, {"-3.4028235e38", -max}, {"1e-50", 0.0f},
    };
    for (const auto& [text, expect] : reads) {
        float back = 1;
        ASSERT_TRUE(FromJsonValue(text, back, nullptr)) << text;
        // The bits are compared because -0.0f == 0.0f holds, which would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(expect)) << text;
    }
    for (float v : {-0.0f, max, -max, std::numeric_limits<float>::denorm_min()}) {
        float back = 1;
        ASSERT_TRUE(FromJsonValue(ToJson(v), back, nullptr)) << ToJson(v);
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << ToJson(v);
    }
    // Read as a parsed value too, -0.0 stays a float with its sign.
    Value j = Parse(ToJson(-0.0f));
    EXPECT_TRUE(j.is_number_float());
    EXPECT_TRUE(std::signbit(j.get<double>()));
}

}  // namespace
}  // namespace eng::json
