#pragma once
// Culture-free case conversion by the Unicode simple case mappings (one code
// point to one code point); characters without a mapping are kept.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::text {

std::string ToUpperInvariant(std::string_view s);
std::string ToLowerInvariant(std::string_view s);
uint32_t ToUpperInvariant(uint32_t codePoint);
uint32_t ToLowerInvariant(uint32_t codePoint);

}  // namespace eng::text
