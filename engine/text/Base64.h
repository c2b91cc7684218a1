#pragma once
// Base64 with the standard alphabet and '=' padding.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::text {

std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);
// Whitespace is skipped; anything else outside the alphabet, a wrong length or
// misplaced padding throws FormatError.
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace eng::text
