/*
 * Pins down the dictionary's enumeration order, its answers for missing and duplicate keys, and
 * its checks on iteration. The order comes from slots: a new key takes the slot freed last, or
 * goes to the end when none is free. The tests work on small local dictionaries, and KeyOrder
 * reads the keys through the iterators so that this order can be compared with the one from
 * Keys().
 */
#include "engine/containers/Dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<std::string> KeyOrder(const Dictionary<std::string, int>& d) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : d) keys.push_back(k);
    return keys;
}

TEST(Dictionary, EnumeratesInInsertionOrderWithRemovedSlotsReused) {
    struct Case {
        const char* name;
        std::vector<std::string> removes;
        std::vector<std::string> adds;
        std::vector<std::string> order;
    } cases[] = {
        {"no removal", {}, {"e"}, {"a", "b", "c", "d", "e"}},
        {"removed slot taken in place", {"b"}, {"e"}, {"a", "e", "c", "d"}},
        {"latest freed slot first", {"a", "c"}, {"e", "f", "g"}, {"f", "b", "e", "d", "g"}},
        {"remove without re-adding", {"d"}, {}, {"a", "b", "c"}},
        {"re-added key moves into its freed slot", {"b"}, {"b"}, {"a", "b", "c", "d"}},
    };
    // In the third case removing a and then c frees the first and third slots. e takes c's slot, f
    // takes a's, and g finds none free and goes to the end: f, b, e, d, g.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dictionary<std::string, int> d{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
        for (const auto& k : c.removes) EXPECT_TRUE(d.Remove(k));
        for (const auto& k : c.adds) d.Set(k, 9);
        EXPECT_EQ(KeyOrder(d), c.order);
        EXPECT_EQ(d.Count(), static_cast<int>(c.order.size()));
        EXPECT_EQ(d.Keys(), c.order);
    }
}

TEST(Dictionary, SetReplacesInPlace) {
    Dictionary<std::string, int> d{{"a", 1}, {"b", 2}};
    d.Set("a", 10);
    d["b"] = 20;
    EXPECT_EQ(KeyOrder(d), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.Values(), (std::vector<int>{10, 20}));
}

TEST(Dictionary, MissingKeysThrowOnReadOnly) {
    Dictionary<int, int> d{{1, 100}};
    const auto& cd = d;
    // Unlike std::map, operator[] doesn't insert a default value for a missing key, not even on a
    // dictionary that may be changed.
    EXPECT_THROW(d[2], KeyNotFound);
    EXPECT_THROW(cd[2], KeyNotFound);
    EXPECT_THROW(d.At(2), KeyNotFound);
    try {
        (void)d[7];
        FAIL();
    } catch (const KeyNotFound& e) {
        EXPECT_NE(std::string(e.what()).find("'7'"), std::string::npos);
    }
    int out = -1;
    EXPECT_FALSE(d.TryGetValue(2, out));
    // A failed lookup leaves the output argument as it was.
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(d.TryGetValue(1, out));
    EXPECT_EQ(out, 100);
    EXPECT_FALSE(d.ContainsKey(2));
    EXPECT_FALSE(d.Remove(2));
    EXPECT_EQ(d.GetValueOrDefault(2, 5), 5);
    EXPECT_EQ(d.Find(2), nullptr);
    EXPECT_THROW(d.Add(1, 1), InvalidOperation);
    EXPECT_FALSE(d.TryAdd(1, 1));
    // Neither Add, which throws on a key already there, nor TryAdd, which returns false, has
    // touched the stored value.
    EXPECT_EQ(d[1], 100);
}

TEST(Dictionary, ChangingKeysWhileIteratingThrows) {
    Dictionary<int, int> d{{1, 1}, {2, 2}, {3, 3}};
    EXPECT_THROW(
        {
            for (auto& [k, v] : d)
                if (k == 1) d.Remove(2);
        },
        InvalidOperation);
    // Values may be written during iteration.
    for (auto& [k, v] : d) v = k * 10;
    EXPECT_EQ(d[3], 30);
    auto it = d.begin();
    d.Clear();
    // The check is made when the iterator is read, so one taken before Clear throws instead of
    // reaching a removed entry.
    EXPECT_THROW(*it, InvalidOperation);
}

TEST(Dictionary, ClearStartsOverAndCopiesKeepOrder) {
    Dictionary<int, std::string> d{{5, "five"}, {6, "six"}};
    d.Remove(5);
    Dictionary<int, std::string> copy = d;
    copy.Set(7, "seven");
    // The copy takes over the free slot as well: removing 5 freed the first one, so 7 lands ahead
    // of 6.
    EXPECT_EQ(copy.Keys(), (std::vector<int>{7, 6}));
    EXPECT_EQ(d.Keys(), (std::vector<int>{6}));
    d = copy;
    EXPECT_TRUE(d == copy);
    d.Clear();
    d.Set(8, "eight");
    d.Set(9, "nine");
    // Clear starts the slots over. Queueing the old ones for reuse, latest first, could have put 9
    // before 8.
    EXPECT_EQ(d.Keys(), (std::vector<int>{8, 9}));
}

}  // namespace
