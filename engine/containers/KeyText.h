#pragma once
// A key as text for error messages, where the type allows it.
#include <string>
#include <type_traits>

namespace eng::detail {

template <typename K>
std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string>)
        return "'" + std::string(key) + "'";
    else if constexpr (std::is_arithmetic_v<K>)
        return "'" + std::to_string(key) + "'";
    else if constexpr (std::is_enum_v<K>)
        return "'" + std::to_string(static_cast<std::underlying_type_t<K>>(key)) + "'";
    else
        return "";
}

}  // namespace eng::detail
