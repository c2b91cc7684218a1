/*
 * Checks the order in which a hash set enumerates and that it can't be changed under a running
 * iterator. A new element takes the slot freed last, or goes to the end when none is free.
 */
#include "engine/containers/HashSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<std::string> Order(const HashSet<std::string>& s) { return {s.begin(), s.end()}; }

TEST(HashSet, InsertionOrderWithRemovedSlotsReused) {
    HashSet<std::string> s{"a", "b", "c"};
    EXPECT_FALSE(s.Add("a"));
    EXPECT_TRUE(s.Remove("a"));
    EXPECT_TRUE(s.Remove("b"));
    EXPECT_FALSE(s.Remove("b"));
    EXPECT_TRUE(s.Add("x"));  // into b's slot, freed last
    EXPECT_TRUE(s.Add("y"));  // into a's slot
    // Both freed slots are taken again by now, so z goes to the end.
    EXPECT_TRUE(s.Add("z"));
    EXPECT_EQ(Order(s), (std::vector<std::string>{"y", "x", "c", "z"}));
    EXPECT_EQ(s.Count(), 4);
    EXPECT_TRUE(s.Contains("x"));
    EXPECT_FALSE(s.Contains("a"));
    // SetEquals ignores order: the other set was filled as z, y, x, c.
    EXPECT_TRUE(s.SetEquals(HashSet<std::string>{"z", "y", "x", "c"}));
}

TEST(HashSet, ChangingWhileIteratingThrows) {
    HashSet<int> s{1, 2, 3};
    EXPECT_THROW(
        {
            for (int v : s)
                if (v == 2) s.Add(4);
        },
        InvalidOperation);
    auto it = s.begin();
    s.Clear();
    EXPECT_THROW(*it, InvalidOperation);
}

}  // namespace
