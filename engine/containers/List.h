/*
 * Wraps a vector with int indexes, where element access passes through Checked and failures become
 * exceptions. Each operation that changes the list's structure or order raises a version counter,
 * and iterators save that counter to notice such changes when they are read or advanced. Writing
 * to an element through a reference does not count as a change. Values sit in slots that MakeSlot
 * builds and ListSlot::Get unwraps, which lets bool share the code of the other types.
 */
#pragma once
// A growable array with checked access: a bad index throws IndexOutOfRange,
// and changing the list while iterating it throws InvalidOperation.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/containers/CheckedIterator.h"
#include "engine/core/Exceptions.h"

namespace eng {

namespace detail {
// Elements are stored in slots so List<bool> hands out real bool references.
template <typename T>
struct ListSlot {
    using Type = T;
    static T& Get(Type& s) { return s; }
    static const T& Get(const Type& s) { return s; }
};
// std::vector<bool> packs its bits and cannot give out a bool&, so each bool is wrapped in a
// struct of its own.
template <>
struct ListSlot<bool> {
    struct Type {
        bool value;
        // List::operator== compares the slot vectors, so the wrapper needs an equality of its own.
        bool operator==(const Type&) const = default;
    };
    static bool& Get(Type& s) { return s.value; }
    static const bool& Get(const Type& s) { return s.value; }
};
}  // namespace detail

template <typename T>
class List {
    using Slots = detail::ListSlot<T>;
    using Slot = typename Slots::Type;

public:
    // One template serves both loops: Const selects a const owner and const element references.
    template <bool Const>
    class Iterator {
        using Owner = std::conditional_t<Const, const List, List>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const T&, T&>;
        using pointer = std::conditional_t<Const, const T*, T*>;

        Iterator() = default;
        Iterator(Owner* o, int i) : owner(o), index(i), version(o->version) {}
        reference operator*() const {
            detail::CheckVersion(version, owner->version);
            // Reached with a matching version when end() is dereferenced, since its index equals
            // Count.
            if (index < 0 || index >= owner->Count()) detail::ThrowModifiedDuringIteration();
            return Slots::Get(owner->items[static_cast<size_t>(index)]);
        }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            detail::CheckVersion(version, owner->version);
            ++index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        // Only the index is compared, so both iterators must belong to the same list.
        bool operator==(const Iterator& o) const { return index == o.index; }

    private:
        Owner* owner = nullptr;
        int index = 0;
        uint64_t version = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    List() = default;
    List(const List&) = default;
    List(List&&) noexcept = default;
    // Assignment changes the elements, so live iterators over this list stop.
    List& operator=(const List& o) {
        // Copies into a temporary, then moves it in; if copying throws, this list keeps its
        // elements.
        if (this != &o) *this = List(o);
        return *this;
    }
    List& operator=(List&& o) noexcept {
        if (this == &o) return *this;
        items = std::move(o.items);
        // One above the larger counter, so it differs from what iterators of either list saved: 4
        // and 9 give 10.
        version = std::max(version, o.version) + 1;
        // A moved-from vector has unspecified contents; clearing makes the source empty and also
        // stops its iterators.
        o.Clear();
        return *this;
    }
    List(std::initializer_list<T> values) { AddRange(values); }
    template <typename Range>
    static List From(const Range& values) {
        List list;
        list.AddRange(values);
        return list;
    }

    int Count() const { return static_cast<int>(items.size()); }
    bool Empty() const { return items.empty(); }

    T& operator[](int index) { return At(index); }
    const T& operator[](int index) const { return At(index); }
    // Checked rejects a negative index before it becomes a size_t, where -1 would turn into a huge
    // number.
    T& At(int index) { return Slots::Get(items[Checked(index, Count())]); }
    const T& At(int index) const { return Slots::Get(items[Checked(index, Count())]); }
    T& Front() { return At(NonEmpty(0)); }
    const T& Front() const { return At(NonEmpty(0)); }
    // On an empty list the argument is -1, but NonEmpty throws before At sees it, so the message
    // says the list is empty.
    T& Back() { return At(NonEmpty(Count() - 1)); }
    const T& Back() const { return At(NonEmpty(Count() - 1)); }

    void Add(const T& value) {
        // MakeSlot copies the value before the vector grows, so adding one of the list's own
        // elements works even when the storage moves.
        items.push_back(MakeSlot(value));
        ++version;
    }
    void Add(T&& value) {
        items.push_back(MakeSlot(std::move(value)));
        ++version;
    }
    template <typename Range>
    void AddRange(const Range& values) {
        for (const auto& v : values) items.push_back(MakeSlot(v));
        // Raised once, after the loop. This lets a list be appended to itself: its iterators still
        // match while reading, and the end index was fixed at the old Count.
        ++version;
    }
    // index may equal Count (append).
    void Insert(int index, T value) {
        // With 3 elements, index 3 appends and index 4 throws.
        const size_t at = Checked(index, Count() + 1);
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), MakeSlot(std::move(value)));
        ++version;
    }
    void RemoveAt(int index) {
        const size_t at = Checked(index, Count());
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
        ++version;
    }
    // Removes the first equal element; false when there is none.
    bool Remove(const T& value) {
        const int i = IndexOf(value);
        if (i < 0) return false;
        // The value is not used after the search, so it may be a reference to an element of this
        // list.
        RemoveAt(i);
        return true;
    }
    template <typename Pred>
    int RemoveAll(Pred pred) {
        const auto before = items.size();
        // The predicate gets the unwrapped element as const, never the slot.
        std::erase_if(items, [&](const Slot& s) { return pred(Slots::Get(s)); });
        // Raised even when nothing matched, so iterators taken before the call stop either way.
        ++version;
        return static_cast<int>(before - items.size());
    }
    void Clear() {
        items.clear();
        ++version;
    }

    int IndexOf(const T& value) const {
        for (size_t i = 0; i < items.size(); ++i)
            if (Slots::Get(items[i]) == value) return static_cast<int>(i);
        return -1;
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    // Stable, so equal elements keep their order.
    template <typename Less = std::less<T>>
    void Sort(Less less = Less()) {
        // less must be a strict ordering that returns false for equal elements, as
        // std::stable_sort requires.
        std::stable_sort(items.begin(), items.end(),
                         [&](const Slot& a, const Slot& b) { return less(Slots::Get(a), Slots::Get(b)); });
        ++version;
    }
    void Reverse() {
        std::reverse(items.begin(), items.end());
        ++version;
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, Count()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, Count()); }

    // Compares the elements in order; the version plays no part.
    bool operator==(const List& o) const { return items == o.items; }

private:
    // index must be below limit (Count, or Count + 1 where appending is allowed).
    size_t Checked(int index, int limit) const {
        // The message gives Count, not limit: a failed Insert at 4 in a list of 3 reports count 3.
        if (index < 0 || index >= limit)
            throw IndexOutOfRange("Index " + std::to_string(index) + " is out of range (count " +
                                  std::to_string(Count()) + ")");
        return static_cast<size_t>(index);
    }
    int NonEmpty(int index) const {
        if (items.empty()) throw IndexOutOfRange("The list is empty");
        return index;
    }
    template <typename U>
    static Slot MakeSlot(U&& v) {
        // The cast also accepts range elements that merely convert to bool, such as the proxies of
        // std::vector<bool>.
        if constexpr (std::is_same_v<T, bool>)
            return Slot{static_cast<bool>(v)};
        else
            return Slot(std::forward<U>(v));
    }

    std::vector<Slot> items;
    // Changes with each structural edit; its value means nothing beyond being equal or not to an
    // iterator's copy.
    uint64_t version = 0;
};

}  // namespace eng
