#pragma once
// Writes a C++ value as compact JSON text: records as objects in declared
// member order, ints bare, floats in the shortest text that reads back as the
// same value (NaN and infinities throw), strings as UTF-8 with only the required escapes.
#include <charconv>
#include <string>
#include <string_view>

#include "engine/json/JsonTraits.h"

namespace eng::json::detail {

// A float or double that is not finite has no JSON form: writing one throws
// ArgumentOutOfRange, so no text that cannot be read back is ever produced.
void WriteFloat(std::string& out, float v);
void WriteDouble(std::string& out, double v);
// Invalid UTF-8 is replaced by U+FFFD (with a warning) so the text always parses.
void WriteString(std::string& out, std::string_view s);

template <class T>
void Write(std::string& out, const T& v);

template <Integer T>
void WriteInteger(std::string& out, T v) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

template <class C>
void WriteElements(std::string& out, const C& c) {
    out += '[';
    bool first = true;
    for (const auto& e : c) {
        if (!first) out += ',';
        first = false;
        Write(out, e);
    }
    out += ']';
}

template <MapLike M>
void WriteMap(std::string& out, const M& m) {
    bool first = true;
    if constexpr (StringKeyed<M>) {
        out += '{';
        for (const auto& e : m) {
            if (!first) out += ',';
            first = false;
            WriteString(out, e.first);
            out += ':';
            Write(out, e.second);
        }
        out += '}';
    } else {
        out += '[';
        for (const auto& e : m) {
            if (!first) out += ',';
            first = false;
            out += '[';
            Write(out, e.first);
            out += ',';
            Write(out, e.second);
            out += ']';
        }
        out += ']';
    }
}

template <class T>
void Write(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, Value>) {
        out += v.dump(-1, ' ', false, Value::error_handler_t::replace);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        WriteInteger(out, static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (Integer<T>) {
        WriteInteger(out, v);
    } else if constexpr (std::is_same_v<T, float>) {
        WriteFloat(out, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteDouble(out, static_cast<double>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        WriteString(out, std::string_view(v));
    } else if constexpr (Optional<T>) {
        if (v)
            Write(out, *v);
        else
            out += "null";
    } else if constexpr (Pair<T>) {
        out += '[';
        Write(out, v.first);
        out += ',';
        Write(out, v.second);
        out += ']';
    } else if constexpr (Record<T>) {
        out += '{';
        bool first = true;
        EngJsonVisitFields(v, [&](const char* name, const auto& field) {
            if (!first) out += ',';
            first = false;
            WriteString(out, name);
            out += ':';
            Write(out, field);
        });
        out += '}';
    } else if constexpr (MapLike<T>) {
        WriteMap(out, v);
    } else if constexpr (SetLike<T> || SequenceLike<T>) {
        WriteElements(out, v);
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form: declare it with ENG_JSON_FIELDS");
    }
}

}  // namespace eng::json::detail
