/*
 * Keeps unique values in a vector of optional slots, with a hash map from each value to its slot
 * number. Add and Remove update the slots, the free list and the map together, then raise a
 * version counter. Iterators walk the slots in order, skip the empty ones and compare their saved
 * version with the set's, so a change in mid-loop is noticed at the next step or read.
 */
#pragma once
// A hash set that enumerates in insertion order, where a removed element's
// slot is taken in place by the next insertion (the most recently freed first).
// Changing the set while iterating throws InvalidOperation.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/containers/CheckedIterator.h"

namespace eng {

template <typename T, typename Hash = std::hash<T>>
class HashSet {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;

        Iterator() = default;
        // SkipFree moves begin() to the first occupied slot. If every slot is free it runs to
        // slots.size(), which equals end().
        Iterator(const HashSet* o, size_t s) : owner(o), slot(s), version(o->version) { SkipFree(); }
        const T& operator*() const {
            detail::CheckVersion(version, owner->version);
            if (slot >= owner->slots.size() || !owner->slots[slot]) detail::ThrowModifiedDuringIteration();
            return *owner->slots[slot];
        }
        const T* operator->() const { return &**this; }
        Iterator& operator++() {
            detail::CheckVersion(version, owner->version);
            ++slot;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        // Only positions are compared, so both iterators must come from the same set.
        bool operator==(const Iterator& o) const { return slot == o.slot; }

    private:
        void SkipFree() {
            while (slot < owner->slots.size() && !owner->slots[slot]) ++slot;
        }
        const HashSet* owner = nullptr;
        size_t slot = 0;
        uint64_t version = 0;
    };
    using iterator = Iterator;
    using const_iterator = Iterator;

    HashSet() = default;
    HashSet(const HashSet&) = default;
    HashSet(HashSet&&) noexcept = default;
    // Assignment changes the elements, so live iterators over this set stop.
    HashSet& operator=(const HashSet& o) {
        // The copy is built first, so if copying throws this set is still unchanged.
        if (this != &o) *this = HashSet(o);
        return *this;
    }
    HashSet& operator=(HashSet&& o) noexcept {
        if (this == &o) return *this;
        slots = std::move(o.slots);
        freeSlots = std::move(o.freeSlots);
        index = std::move(o.index);
        // The result exceeds both counters: versions 7 and 3 give 8, so no iterator saved on
        // either set matches.
        version = std::max(version, o.version) + 1;
        o.Clear();
        return *this;
    }
    HashSet(std::initializer_list<T> values) {
        for (const auto& v : values) Add(v);
    }

    int Count() const { return static_cast<int>(index.size()); }
    bool Contains(const T& value) const { return index.count(value) != 0; }

    // False when already present.
    bool Add(const T& value) {
        // A duplicate leaves the version alone, so running loops continue.
        if (Contains(value)) return false;
        size_t slot;
        if (!freeSlots.empty()) {
            // With a, b, c stored, removing a then b frees slots 0 and 1. Adding d takes 1 and e
            // takes 0, so enumeration gives e, d, c.
            slot = freeSlots.back();
            freeSlots.pop_back();
            slots[slot].emplace(value);
        } else {
            slot = slots.size();
            slots.emplace_back(value);
        }
        index.emplace(value, slot);
        ++version;
        return true;
    }
    bool Remove(const T& value) {
        const auto it = index.find(value);
        if (it == index.end()) return false;
        // Copied out first, because erasing the map entry destroys it->second.
        const size_t slot = it->second;
        index.erase(it);
        slots[slot].reset();
        freeSlots.push_back(slot);
        ++version;
        return true;
    }
    void Clear() {
        slots.clear();
        freeSlots.clear();
        index.clear();
        ++version;
    }

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, slots.size()); }

    // Same elements, in any order.
    bool SetEquals(const HashSet& o) const {
        // Values are unique, so with equal counts a one-way check is enough.
        if (Count() != o.Count()) return false;
        for (const T& v : *this)
            if (!o.Contains(v)) return false;
        return true;
    }

private:
    // A slot is empty exactly when its number is in freeSlots; each occupied slot has one index
    // entry.
    std::vector<std::optional<T>> slots;
    std::vector<size_t> freeSlots;  // most recently freed last
    std::unordered_map<T, size_t, Hash> index;
    uint64_t version = 0;
};

}  // namespace eng
