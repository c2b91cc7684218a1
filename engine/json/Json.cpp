/*
 * Holds the non-template half of the JSON code: error texts with their location, output of numbers
 * and strings, and parsing. While a value is read, ReadContext grows and shrinks a path that Fail
 * puts in front of the message. The writers append to a caller's string, refusing numbers JSON
 * cannot express and repairing invalid UTF-8. Parse is TryParse with the error text turned into an
 * exception.
 */
#include "engine/json/Json.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace eng::json {
namespace detail {
namespace {

std::string Describe(const Value& j) {
    switch (j.type()) {
        case Value::value_t::string: return "a string";
        case Value::value_t::object: return "an object";
        case Value::value_t::array: return "an array";
        default: return j.dump();  // null, true/false, a number: the value itself
    }
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n;
    unsigned min;
    unsigned cp;
    // The lead byte's high bits give the length and its low bits start the code point. For C3 A9,
    // cp starts as 3, then (3 << 6) | 0x29 gives 0xE9, and 2 is returned.
    if ((c & 0xE0) == 0xC0) {
        n = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past the Unicode
    // range, and surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

bool ReadContext::Mismatch(const char* expected, const Value& got) {
    return Fail(std::string("expected ") + expected + ", got " + Describe(got));
}

bool ReadContext::Fail(const std::string& text) {
    error = (path.empty() ? std::string("top level") : path) + ": " + text;
    return false;
}

// Returns the old length, which Pop uses to cut the path back. With "items[2]" and key "name" the
// path becomes "items[2].name" and the mark is 8.
size_t ReadContext::PushKey(const std::string& key) {
    size_t mark = path.size();
    if (!path.empty()) path += '.';
    path += key;
    return mark;
}

size_t ReadContext::PushIndex(size_t index) {
    size_t mark = path.size();
    path += '[' + std::to_string(index) + ']';
    return mark;
}

namespace {
// Shortest text that reads back as the same value. -0 keeps its sign and its
// float kind as "-0.0" (a bare "-0" reads back as the integer 0); NaN and the
// infinities have no JSON form and are refused.
template <class F>
void WriteShortest(std::string& out, F v) {
    if (!std::isfinite(v)) {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        throw ArgumentOutOfRange("JSON: " + std::string(buffer, result.ptr) + " has no JSON form (only finite numbers do)");
    }
    if (v == 0 && std::signbit(v)) {
        out += "-0.0";
        return;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}
}  // namespace

// Keeping the float type matters: 0.1f is written as "0.1", while widened to double it would need
// "0.10000000149011612".
void WriteFloat(std::string& out, float v) { WriteShortest(out, v); }
void WriteDouble(std::string& out, double v) { WriteShortest(out, v); }

void WriteString(std::string& out, std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    bool replaced = false;
    out += '"';
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            size_t n = Utf8Length(s, i);
            if (n == 0) {
                // Only one byte is consumed, so valid text after it is kept: in C3 followed by a
                // quote, the quote is still seen and escaped.
                out += "\xEF\xBF\xBD";
                replaced = true;
                ++i;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    // Logged once per string, however many bytes were replaced.
    if (replaced) Log::Warning("JSON: invalid UTF-8 in a string was replaced by U+FFFD");
}

}  // namespace detail

bool TryParse(std::string_view text, Value& out, std::string* error) {
    // Tested here because the parser itself would silently skip the mark.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        if (error) *error = "JSON text starts with a byte-order mark";
        return false;
    }
    try {
        // The assignment happens only after a complete parse, so a syntax error leaves out
        // unchanged.
        out = Value::parse(text);
        return true;
    } catch (const Value::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

Value Parse(std::string_view text) {
    Value j;
    std::string error;
    if (!TryParse(text, j, &error)) throw FormatError(error);
    return j;
}

}  // namespace eng::json
