#pragma once
// JSON for records declared with ENG_JSON_FIELDS and the values they hold,
// over nlohmann::ordered_json (objects keep their key order).
//
// FromJson never throws: a syntax error, a leading byte-order mark, a top
// level that is not an object or a type mismatch returns false with an error
// text and leaves `out` untouched. On success `out` is a default record with
// every present, declared key read into it.
#include <string>
#include <string_view>

#include "engine/core/Exceptions.h"
#include "engine/json/JsonFields.h"
#include "engine/json/JsonRead.h"
#include "engine/json/JsonWrite.h"

namespace eng::json {

// Parses text into a value; throws eng::FormatError on a syntax error or a
// leading byte-order mark (the mark is rejected, never skipped).
Value Parse(std::string_view text);
// The same without throwing.
bool TryParse(std::string_view text, Value& out, std::string* error);

// Reads an already parsed value of any supported type.
template <class T>
bool FromValue(const Value& j, T& out, std::string* error = nullptr) {
    detail::ReadContext ctx;
    T result{};
    if (!detail::Read(j, result, ctx)) {
        if (error) *error = ctx.Error();
        return false;
    }
    out = std::move(result);
    return true;
}

// A record from a JSON object.
template <Record T>
bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
    Value j;
    if (!TryParse(text, j, error)) return false;
    if (!j.is_object()) {
        if (error) *error = "top level: expected an object, got " + std::string(j.type_name());
        return false;
    }
    return FromValue(j, out, error);
}

// Any supported value (a number, a list, a record ...) from its JSON text.
template <class T>
bool FromJsonValue(std::string_view text, T& out, std::string* error = nullptr) {
    Value j;
    if (!TryParse(text, j, error)) return false;
    return FromValue(j, out, error);
}

template <class T>
std::string ToJson(const T& value) {
    std::string out;
    detail::Write(out, value);
    return out;
}

}  // namespace eng::json
