/*
 * Checks a list with bounds-checked access and iterators that notice when its shape changes. The
 * tests cover access, editing, bool elements, iteration and sorting on small local lists, and
 * Items copies a list through its iterators for comparison. Adding or assigning makes an iterator
 * taken earlier throw InvalidOperation at its next use, while writing to an element does not.
 */
#include "engine/containers/List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<int> Items(const List<int>& list) { return std::vector<int>(list.begin(), list.end()); }

TEST(List, CheckedAccessThrowsIndexOutOfRange) {
    List<int> list{10, 20, 30};
    EXPECT_EQ(list[0], 10);
    EXPECT_EQ(list.At(2), 30);
    EXPECT_EQ(list.Front(), 10);
    EXPECT_EQ(list.Back(), 30);
    list[1] = 21;
    EXPECT_EQ(list.At(1), 21);
    for (int bad : {-1, 3, 100}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(list[bad], IndexOutOfRange);
        EXPECT_THROW(list.At(bad), IndexOutOfRange);
        EXPECT_THROW(list.RemoveAt(bad), IndexOutOfRange);
    }
    // An index equal to the count is allowed and appends, so with three elements 4 is the first
    // one too large.
    EXPECT_THROW(list.Insert(4, 0), IndexOutOfRange);
    const List<int> empty;
    EXPECT_THROW(empty.Front(), IndexOutOfRange);
    EXPECT_THROW(empty.Back(), IndexOutOfRange);
    EXPECT_THROW(empty[0], IndexOutOfRange);
}

TEST(List, EditingKeepsOrder) {
    List<int> list;
    list.Add(1);
    list.Add(3);
    list.Insert(1, 2);
    list.Insert(3, 4);  // at the end
    list.Insert(0, 0);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2, 3, 4}));
    list.RemoveAt(0);
    EXPECT_TRUE(list.Remove(3));
    EXPECT_FALSE(list.Remove(9));
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(list.IndexOf(4), 2);
    EXPECT_EQ(list.IndexOf(9), -1);
    EXPECT_TRUE(list.Contains(2));
    // Returns how many elements went: 2 and 4 out of 1, 2, 4.
    EXPECT_EQ(list.RemoveAll([](int v) { return v % 2 == 0; }), 2);
    EXPECT_EQ(Items(list), (std::vector<int>{1}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(List, BoolElementsAreRealReferences) {
    List<bool> flags{true, false};
    // With std::vector<bool> this line wouldn't compile, because its operator[] returns a proxy
    // object and not a bool&.
    bool& second = flags[1];
    second = true;
    EXPECT_TRUE(flags.At(1));
    for (bool& f : flags) f = false;
    EXPECT_FALSE(flags.Front());
    EXPECT_EQ(flags.IndexOf(false), 0);
}

TEST(List, ChangingWhileIteratingThrows) {
    List<std::string> list{"a", "b", "c"};
    EXPECT_THROW(
        {
            for (const auto& s : list)
                if (s == "a") list.Add("d");
        },
        InvalidOperation);
    // Removing and leaving the loop at once is fine.
    for (const auto& s : list)
        if (s == "b") {
            // s refers into the list itself, so it must not be read after this call. The break
            // also leaves before the outdated iterator is used again.
            list.Remove(s);
            break;
        }
    // The d added before the throw has stayed: a, b, c, d without b leaves three, with c at index
    // 1.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], "c");
    // Writing an element in place is not a change of shape.
    for (auto& s : list) s += "!";
    EXPECT_EQ(list[0], "a!");

    auto it = list.begin();
    list = List<std::string>{"x"};
    EXPECT_THROW(*it, InvalidOperation);
}

TEST(List, SortIsStable) {
    List<std::pair<int, char>> list{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
    // Only the numbers are compared, so pairs with equal numbers must keep their given order: b
    // before d, then a before c.
    list.Sort([](const auto& x, const auto& y) { return x.first < y.first; });
    std::string order;
    for (const auto& p : list) order += p.second;
    EXPECT_EQ(order, "bdac");
}

}  // namespace
