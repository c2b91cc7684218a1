#pragma once
// How a C++ type maps onto JSON: the kinds the reader and writer tell apart.
// Containers are recognised by shape, so std and engine containers both fit.
#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/containers/Dictionary.h"
#include "engine/containers/HashSet.h"
#include "engine/containers/List.h"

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

// The element, key and value types of a container, from its std typedefs or,
// for the engine containers, from their template arguments.
template <class T>
concept HasElementType = requires { typename T::value_type; };
template <class T>
concept HasKeyType = HasElementType<T> && requires { typename T::key_type; };
template <class T>
concept HasMappedType = HasKeyType<T> && requires { typename T::mapped_type; };

template <class T>
struct ContainerTypes {};
template <HasElementType T>
struct ContainerTypes<T> {
    using Element = typename T::value_type;
};
template <HasKeyType T>
struct ContainerTypes<T> {
    using Element = typename T::value_type;
    using Key = typename T::key_type;
};
template <HasMappedType T>
struct ContainerTypes<T> {
    using Key = typename T::key_type;
    using Mapped = typename T::mapped_type;
};
template <class T>
struct ContainerTypes<List<T>> {
    using Element = T;
};
template <class T, class H>
struct ContainerTypes<HashSet<T, H>> {
    using Element = T;
    using Key = T;
};
template <class K, class V, class H>
struct ContainerTypes<Dictionary<K, V, H>> {
    using Key = K;
    using Mapped = V;
};

template <class T>
using ElementOf = typename ContainerTypes<T>::Element;
template <class T>
using KeyOf = typename ContainerTypes<T>::Key;
template <class T>
using MappedOf = typename ContainerTypes<T>::Mapped;

template <class T>
concept MapLike = !Record<T> && Iterable<T> && requires {
    typename KeyOf<T>;
    typename MappedOf<T>;
};

template <class T>
concept SetLike = !Record<T> && !MapLike<T> && Iterable<T> && requires {
    typename KeyOf<T>;
    typename ElementOf<T>;
};

template <class T>
concept SequenceLike = !Record<T> && !MapLike<T> && !SetLike<T> && !std::is_same_v<T, std::string> &&
                       !std::is_same_v<T, Value> && Iterable<T> && requires { typename ElementOf<T>; };

template <class M>
concept StringKeyed = MapLike<M> && std::is_same_v<KeyOf<M>, std::string>;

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
    if constexpr (requires { m.Set(std::forward<K>(k), std::forward<V>(v)); })
        m.Set(std::forward<K>(k), std::forward<V>(v));
    else if constexpr (requires { m.insert_or_assign(std::forward<K>(k), std::forward<V>(v)); })
        m.insert_or_assign(std::forward<K>(k), std::forward<V>(v));
    else
        m[std::forward<K>(k)] = std::forward<V>(v);
}


}  // namespace detail
}  // namespace eng::json
