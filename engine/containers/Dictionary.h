/*
 * Entries live in a vector of optional slots, and a hash index maps each key to its slot number.
 * Removal empties the slot and puts its number on a free list; insertion takes a number from that
 * list or appends a slot. The three structures have to change together, and each such change
 * raises the version. Iterators walk the slots, pass over empty ones and compare versions before
 * they read or step.
 */
#pragma once
// A hash map that enumerates in insertion order, where a removed entry's slot
// is taken in place by the next insertion (the most recently freed first).
// Reading a missing key throws KeyNotFound; changing the set of keys while
// iterating throws InvalidOperation.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/containers/CheckedIterator.h"
#include "engine/containers/KeyText.h"
#include "engine/core/Exceptions.h"

namespace eng {

template <typename K, typename V, typename Hash = std::hash<K>>
class Dictionary {
public:
    using Pair = std::pair<const K, V>;

    template <bool Const>
    class Iterator {
        using Owner = std::conditional_t<Const, const Dictionary, Dictionary>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Pair;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const Pair&, Pair&>;
        using pointer = std::conditional_t<Const, const Pair*, Pair*>;

        Iterator() = default;
        // Skipping at once puts begin() on the first filled slot, or on the end when there is
        // none.
        Iterator(Owner* o, size_t s) : owner(o), slot(s), version(o->version) { SkipFree(); }
        reference operator*() const {
            detail::CheckVersion(version, owner->version);
            // With matching versions this still catches reading at end(), which throws the same
            // exception.
            if (slot >= owner->slots.size() || !owner->slots[slot]) detail::ThrowModifiedDuringIteration();
            return *owner->slots[slot];
        }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            // Checked before the step, so SkipFree does not walk slots that have changed since the
            // iterator was made.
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
        // Only slot numbers are compared, so both iterators have to belong to the same dictionary.
        bool operator==(const Iterator& o) const { return slot == o.slot; }

    private:
        void SkipFree() {
            while (slot < owner->slots.size() && !owner->slots[slot]) ++slot;
        }
        Owner* owner = nullptr;
        size_t slot = 0;
        uint64_t version = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    Dictionary() = default;
    Dictionary(const Dictionary&) = default;
    Dictionary(Dictionary&&) noexcept = default;
    // Assignment changes the keys, so live iterators over this dictionary stop.
    Dictionary& operator=(const Dictionary& o) {
        // The const key makes a pair unassignable, so the slots cannot be copied over one by one.
        // A full copy is built and then moved in; if copying throws, this dictionary is unchanged.
        if (this != &o) *this = Dictionary(o);
        return *this;
    }
    Dictionary& operator=(Dictionary&& o) noexcept {
        if (this == &o) return *this;
        slots = std::move(o.slots);
        freeSlots = std::move(o.freeSlots);
        index = std::move(o.index);
        // Going past both versions, 5 and 9 to 10 for instance, gives a number that no iterator
        // over this dictionary has recorded.
        version = std::max(version, o.version) + 1;
        // Leaves the source empty and usable, and stops its iterators as well.
        o.Clear();
        return *this;
    }
    Dictionary(std::initializer_list<std::pair<K, V>> pairs) {
        // Goes through Add, so a key listed twice throws.
        for (const auto& [k, v] : pairs) Add(k, v);
    }

    int Count() const { return static_cast<int>(index.size()); }
    bool ContainsKey(const K& key) const { return index.count(key) != 0; }

    V& operator[](const K& key) { return Get(key); }
    const V& operator[](const K& key) const { return Get(key); }
    V& At(const K& key) { return Get(key); }
    const V& At(const K& key) const { return Get(key); }

    // Copies the value out; false (and out untouched) when the key is missing.
    bool TryGetValue(const K& key, V& out) const {
        const auto it = index.find(key);
        if (it == index.end()) return false;
        // The index refers only to filled slots, so the optional is read without a test.
        out = slots[it->second]->second;
        return true;
    }
    // A pointer to the stored value, or null; valid until the keys change.
    V* Find(const K& key) {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &slots[it->second]->second;
    }
    const V* Find(const K& key) const {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &slots[it->second]->second;
    }
    V GetValueOrDefault(const K& key, V fallback = V()) const {
        const V* v = Find(key);
        return v ? *v : fallback;
    }

    // Inserts, or replaces the value in place (the key keeps its position).
    V& Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            // The version is not raised here, so replacing the value of an existing key is allowed
            // during iteration.
            return *existing;
        }
        return Insert(key, std::move(value));
    }
    // Throws InvalidOperation when the key is already present.
    V& Add(const K& key, V value) {
        if (ContainsKey(key))
            throw InvalidOperation("An item with the same key " + detail::KeyText(key) + " has already been added");
        return Insert(key, std::move(value));
    }
    bool TryAdd(const K& key, V value) {
        // Unlike Set, this leaves an existing value as it was.
        if (ContainsKey(key)) return false;
        Insert(key, std::move(value));
        return true;
    }
    bool Remove(const K& key) {
        const auto it = index.find(key);
        if (it == index.end()) return false;
        // The slot number is copied out before the erase destroys it. The key is not read after
        // the lookup, so passing a reference to the stored key works.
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
        // The version keeps counting instead of going back to zero; a reset could match the number
        // held by an old iterator.
        ++version;
    }

    std::vector<K> Keys() const {
        // The result is a separate copy, so a caller can loop over it while adding or removing
        // entries.
        std::vector<K> keys;
        keys.reserve(index.size());
        for (const auto& p : *this) keys.push_back(p.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(index.size());
        for (const auto& p : *this) values.push_back(p.second);
        return values;
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, slots.size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, slots.size()); }

    // Same pairs in the same order.
    bool operator==(const Dictionary& o) const {
        // Equal counts let b advance without an end test of its own. Empty slots do not matter,
        // but the same pairs in another order compare unequal.
        if (Count() != o.Count()) return false;
        auto a = begin();
        auto b = o.begin();
        for (; a != end(); ++a, ++b)
            if (!(a->first == b->first && a->second == b->second)) return false;
        return true;
    }

private:
    V& Get(const K& key) {
        const auto it = index.find(key);
        if (it == index.end()) ThrowMissing(key);
        return slots[it->second]->second;
    }
    const V& Get(const K& key) const {
        const auto it = index.find(key);
        if (it == index.end()) ThrowMissing(key);
        return slots[it->second]->second;
    }
    [[noreturn]] static void ThrowMissing(const K& key) {
        throw KeyNotFound("The given key " + detail::KeyText(key) + " was not present in the dictionary");
    }
    V& Insert(const K& key, V value) {
        size_t slot;
        // With a, b and c in slots 0, 1 and 2, removing a and then b leaves 0 and 1 free; the next
        // insertion takes slot 1, the one after it slot 0, and a third appends slot 3.
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
            slots[slot].emplace(key, std::move(value));
        } else {
            slot = slots.size();
            // Growing the vector may move the entries, which ends the validity of references and
            // pointers handed out earlier.
            slots.emplace_back(std::in_place, key, std::move(value));
        }
        index.emplace(key, slot);
        ++version;
        return slots[slot]->second;
    }

    // An empty optional marks a free slot, and its number is in freeSlots exactly once, so the
    // filled and free counts add up to the size of this vector.
    std::vector<std::optional<Pair>> slots;
    std::vector<size_t> freeSlots;  // most recently freed last
    std::unordered_map<K, size_t, Hash> index;
    // Counts changes to the set of keys, not to the values.
    uint64_t version = 0;
};

}  // namespace eng
