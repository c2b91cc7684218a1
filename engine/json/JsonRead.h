#pragma once
// Reads a parsed JSON value into a C++ value.
//   int types: integers, or integral numbers in the type's range;
//   float, double: any finite number in the type's range; bool: only true/false; string: only strings;
//   records: objects (present keys read, absent keys keep their values,
//   unknown keys ignored); lists and sets: arrays; string-keyed maps: objects;
//   other maps: arrays of [key, value]; optional: null is empty.
// null keeps the value of strings, containers and records; for numbers and
// bools it is a mismatch. A mismatch stops the read with an error text that
// names where it happened.
#include <cmath>
#include <limits>
#include <string>

#include "engine/json/JsonTraits.h"

namespace eng::json::detail {

class ReadContext {
public:
    // Fails the read; returns false for the caller to pass on.
    bool Mismatch(const char* expected, const Value& got);
    bool Fail(const std::string& text);
    const std::string& Error() const { return error; }

    // Where the reader is, for the error text ("items[2].name").
    size_t PushKey(const std::string& key);
    size_t PushIndex(size_t index);
    void Pop(size_t mark) { path.resize(mark); }

private:
    std::string path;
    std::string error;
};

template <class T>
bool Read(const Value& j, T& out, ReadContext& ctx);

template <Integer T>
bool ReadInteger(const Value& j, T& out, ReadContext& ctx) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(Limits::max())) return ctx.Fail("integer out of range");
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(Limits::max()))
                return ctx.Fail("integer out of range");
        } else {
            if (v < static_cast<int64_t>(Limits::min()) || v > static_cast<int64_t>(Limits::max()))
                return ctx.Fail("integer out of range");
        }
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) return ctx.Mismatch("an integer", j);
        const double high = std::ldexp(1.0, Limits::digits);  // first value past the range
        const double low = std::is_signed_v<T> ? -high : 0.0;
        if (d < low || d >= high) return ctx.Fail("integer out of range");
        out = static_cast<T>(d);
        return true;
    }
    return ctx.Mismatch("an integer", j);
}

template <std::floating_point T>
bool ReadFloat(const Value& j, T& out, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Mismatch("a number", j);
    double d = j.get<double>();
    if (!std::isfinite(d)) return ctx.Mismatch("a finite number", j);
    if constexpr (std::is_same_v<T, float>) {
        // Past the float range there is no float to give: refused, never turned into an infinity.
        // Up to half a step above the largest float the text still rounds to it ("3.4028235e38").
        constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
        const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        if (std::fabs(d) >= limit) return ctx.Fail("number out of range for a float: " + j.dump());
        if (std::fabs(d) > largest) {
            out = static_cast<T>(d > 0 ? largest : -largest);
            return true;
        }
    }
    out = static_cast<T>(d);
    return true;
}

template <Record T>
bool ReadRecord(const Value& j, T& out, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Mismatch("an object", j);
    bool ok = true;
    EngJsonVisitFields(out, [&](const char* name, auto& field) {
        if (!ok) return;
        auto it = j.find(name);
        if (it == j.end()) return;
        size_t mark = ctx.PushKey(name);
        ok = Read(*it, field, ctx);
        if (ok) ctx.Pop(mark);
    });
    return ok;
}

template <class C>
bool ReadElements(const Value& j, C& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Mismatch("an array", j);
    C result{};
    for (size_t i = 0; i < j.size(); ++i) {
        size_t mark = ctx.PushIndex(i);
        std::remove_cv_t<ElementOf<C>> element{};
        if (!Read(j[i], element, ctx)) return false;
        Append(result, std::move(element));
        ctx.Pop(mark);
    }
    out = std::move(result);
    return true;
}

template <MapLike M>
bool ReadMap(const Value& j, M& out, ReadContext& ctx) {
    M result{};
    if constexpr (StringKeyed<M>) {
        if (!j.is_object()) return ctx.Mismatch("an object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            size_t mark = ctx.PushKey(it.key());
            MappedOf<M> value{};
            if (!Read(it.value(), value, ctx)) return false;
            Put(result, it.key(), std::move(value));
            ctx.Pop(mark);
        }
    } else {
        if (!j.is_array()) return ctx.Mismatch("an array of [key, value]", j);
        for (size_t i = 0; i < j.size(); ++i) {
            size_t mark = ctx.PushIndex(i);
            const Value& entry = j[i];
            if (!entry.is_array() || entry.size() != 2) return ctx.Mismatch("a [key, value] pair", entry);
            KeyOf<M> key{};
            MappedOf<M> value{};
            if (!Read(entry[0], key, ctx) || !Read(entry[1], value, ctx)) return false;
            Put(result, std::move(key), std::move(value));
            ctx.Pop(mark);
        }
    }
    out = std::move(result);
    return true;
}

template <class T>
bool Read(const Value& j, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, Value>) {
        out = j;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return ctx.Mismatch("true or false", j);
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        if (!ReadInteger(j, v, ctx)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (Integer<T>) {
        return ReadInteger(j, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloat(j, out, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) return true;
        if (!j.is_string()) return ctx.Mismatch("a string", j);
        out = j.get<std::string>();
        return true;
    } else if constexpr (Optional<T>) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type v{};
        if (!Read(j, v, ctx)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (Pair<T>) {
        if (!j.is_array() || j.size() != 2) return ctx.Mismatch("a pair", j);
        return Read(j[0], out.first, ctx) && Read(j[1], out.second, ctx);
    } else if constexpr (Record<T>) {
        if (j.is_null()) return true;
        return ReadRecord(j, out, ctx);
    } else if constexpr (MapLike<T>) {
        if (j.is_null()) return true;
        return ReadMap(j, out, ctx);
    } else if constexpr (SetLike<T> || SequenceLike<T>) {
        if (j.is_null()) return true;
        return ReadElements(j, out, ctx);
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form: declare it with ENG_JSON_FIELDS");
    }
}

}  // namespace eng::json::detail
