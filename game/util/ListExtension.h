#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Random.h"

namespace KeloExtension {

// Picks from lists. Each gives nothing on an empty list. The random ones use the runtime's
// generator unless one is given.

// A uniformly chosen element.
template <class T>
std::optional<T> RandomElement(const std::vector<T>& list,
                               engine::Random& random = engine::Random::Global()) {
    auto index = random.PickIndex(list.size());
    if (!index) return std::nullopt;
    return list[*index];
}

// A uniformly chosen element, removed from the list (the order of the rest is kept).
template <class T>
std::optional<T> PopRandomElement(std::vector<T>& list, engine::Random& random = engine::Random::Global()) {
    auto index = random.PickIndex(list.size());
    if (!index) return std::nullopt;
    T element = std::move(list[*index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
    return element;
}

// Deals from a deck: refills `deck` with a copy of `source` when it is empty, then removes and
// returns a uniformly chosen card. Every card of `source` is thus dealt once before any is dealt
// again. Nothing when `source` is empty too.
template <class T>
std::optional<T> DealRandomElement(std::vector<T>& deck, const std::vector<T>& source,
                                   engine::Random& random = engine::Random::Global()) {
    if (deck.empty()) deck = source;
    return PopRandomElement(deck, random);
}

// The element at `index`, clamped to the list (negative gives the first, past the end the last).
template <class T>
std::optional<T> GetElementClamp(const std::vector<T>& list, int index) {
    if (list.empty()) return std::nullopt;
    int last = static_cast<int>(list.size()) - 1;
    return list[static_cast<size_t>(std::clamp(index, 0, last))];
}

}  // namespace KeloExtension
