// Generic readers of definition values: lists, maps and tuples of values, and
// colours, pulled from a node's children by a layer iterator. They live in
// the engine's namespace so that argument-dependent lookup finds them from
// any namespace (their arguments are amb and std types).
#pragma once

#include "color/color.h"
#include "text/stringTree.h"

#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace amb {

// All declared first, so that each one can read the others' element types.
template <class T, class A> StringTreeLayerIterator& operator>>(StringTreeLayerIterator& it, std::vector<T, A>& list);
template <class K, class V, class C, class A>
StringTreeLayerIterator& operator>>(StringTreeLayerIterator& it, std::map<K, V, C, A>& map);
template <class... E> StringTreeLayerIterator& operator>>(StringTreeLayerIterator& it, std::tuple<E...>& tuple);

// Three integers red, green, blue; their low 8 bits kept; opaque.
StringTreeLayerIterator& operator>>(StringTreeLayerIterator& it, Color& color);

namespace detail {
// The list or map child must be there, like any other value.
inline StringTreeLayerIterator enterBlock(StringTreeLayerIterator& it)
{
    if (!it)
        throw std::out_of_range("StringTreeLayerIterator: missing list.\n");
    return it.iterator();
}
} // namespace detail

// The next child is the list (its name is not looked at): one element after
// another, each from its default value, until its children run out.
template <class T, class A> StringTreeLayerIterator& operator>>(StringTreeLayerIterator& it, std::vector<T, A>& list)
{
    StringTreeLayerIterator inner = detail::enterBlock(it);
    while (inner) {
        T element{};
        inner >> element;
        list.push_back(std::move(element));
    }
    it.forward();
    return it;
}

// The next child holds (key, value) pairs; a repeated key keeps the last value.
template <class K, class V, class C, class A>
StringTreeLayerIterator& operator>>(StringTreeLayerIterator& it, std::map<K, V, C, A>& map)
{
    StringTreeLayerIterator inner = detail::enterBlock(it);
    while (inner) {
        K key{};
        V value{};
        inner >> key >> value;
        map[std::move(key)] = std::move(value);
    }
    it.forward();
    return it;
}

// The elements in order, from this iterator itself (no block of their own).
template <class... E> StringTreeLayerIterator& operator>>(StringTreeLayerIterator& it, std::tuple<E...>& tuple)
{
    std::apply([&it](auto&... element) { (it >> ... >> element); }, tuple);
    return it;
}

} // namespace amb
