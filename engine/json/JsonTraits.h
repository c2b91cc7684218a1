#pragma once
// How a C++ type maps onto JSON: the kinds the reader and writer tell apart.
// Containers are recognised by shape, so std and engine containers both fit.
#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng::json {

using Value = nlohmann::ordered_json;

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

}  // namespace detail

template <class T>
concept Record = requires(const T* p) {
    { EngJsonRecordName(p) } -> std::convertible_to<const char*>;
};

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
concept Optional = detail::IsOptional<T>::value;

template <class T>
concept Pair = detail::IsPair<T>::value;

template <class T>
concept Iterable = requires(const T& c) {
    c.begin();
    c.end();
};

template <class T>
concept MapLike = !Record<T> && Iterable<T> && requires {
    typename T::key_type;
    typename T::mapped_type;
};

template <class T>
concept SetLike = !Record<T> && !MapLike<T> && Iterable<T> && requires { typename T::key_type; };

template <class T>
concept SequenceLike = !Record<T> && !MapLike<T> && !SetLike<T> && !std::is_same_v<T, std::string> &&
                       !std::is_same_v<T, Value> && Iterable<T> && requires { typename T::value_type; };

template <class M>
concept StringKeyed = MapLike<M> && std::is_same_v<typename M::key_type, std::string>;

namespace detail {

// Adds one element at the end (sequences) or into the set.
template <class C, class V>
void Append(C& c, V&& v) {
    if constexpr (requires { c.push_back(std::forward<V>(v)); })
        c.push_back(std::forward<V>(v));
    else if constexpr (requires { c.Add(std::forward<V>(v)); })
        c.Add(std::forward<V>(v));
    else
        c.insert(std::forward<V>(v));
}

// Sets one entry of a map, replacing an earlier value of the key in place.
template <class M, class K, class V>
void Put(M& m, K&& k, V&& v) {
    if constexpr (requires { m.insert_or_assign(std::forward<K>(k), std::forward<V>(v)); })
        m.insert_or_assign(std::forward<K>(k), std::forward<V>(v));
    else
        m[std::forward<K>(k)] = std::forward<V>(v);
}

// The key and value of one map entry as iteration yields it.
template <class E>
const auto& KeyOf(const E& e) {
    if constexpr (requires { e.first; })
        return e.first;
    else
        return e.Key;
}
template <class E>
const auto& ValueOf(const E& e) {
    if constexpr (requires { e.second; })
        return e.second;
    else
        return e.Value;
}

}  // namespace detail
}  // namespace eng::json
