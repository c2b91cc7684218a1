#pragma once
// Strings are UTF-8; lengths and positions count code points. A byte that does
// not start a valid sequence counts as one code point and is kept as it is.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::text {

int Length(std::string_view s);
// Code points [start, start + length); ArgumentOutOfRange outside the string.
std::string Substring(std::string_view s, int start, int length);
std::string Substring(std::string_view s, int start);
// Without its last code point; ArgumentOutOfRange for an empty string.
std::string DropLastChar(std::string_view s);

namespace utf8 {
struct Decoded {
    uint32_t codePoint;  // U+FFFD for an invalid byte
    int bytes;           // 1 to 4
    bool valid;
};
// s must not be empty at pos.
Decoded DecodeAt(std::string_view s, size_t pos);
void Append(std::string& out, uint32_t codePoint);
// Byte offset of code point index, or npos when index is past the end.
size_t ByteOffset(std::string_view s, int index);
}  // namespace utf8

}  // namespace eng::text
