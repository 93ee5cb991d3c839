#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Creation order: the order a system walks its registry in, so "the first light" or "the
// canvas on top of an equal one" mean the same thing on every run.
struct ByCreation {
    bool operator()(const Component* a, const Component* b) const { return a->Sequence() < b->Sequence(); }
};

// A system's dense list of the components it serves. A served component joins in OnEnable and
// leaves in OnDisable (which also runs before OnDestroy), so the list holds exactly the live
// ones and a frame walks only those: no scene scan, no type test, no allocation once warm.
// Kept sorted by `Less` (creation order by default). ForEach may run code that adds or removes
// items: a removed one is skipped at once, an added one joins when the outermost walk ends.
template <class T, class Less = ByCreation>
class Registry {
public:
    // O(1) for the newest component (the usual case), else a sorted insert.
    void Add(T* item);
    // Binary search, then one move of the tail; during a walk the slot is left empty instead.
    void Remove(T* item);

    template <class Fn>
    void ForEach(Fn&& fn);
    // The live items (no empty slots) outside a walk; with holes while one runs.
    const std::vector<T*>& Items() const { return items_; }
    size_t Size() const { return items_.size() + adds_.size() - holes_; }
    bool Empty() const { return Size() == 0; }
    // The first item in order, or null.
    T* First() const;
    bool Contains(const T* item) const;

private:
    void Insert(T* item);
    void Settle();

    std::vector<T*> items_;
    std::vector<T*> adds_;  // joined during a walk
    size_t holes_ = 0;      // slots emptied during a walk
    int walking_ = 0;
};

// --- template definitions ----------------------------------------------------------------

template <class T, class Less>
void Registry<T, Less>::Insert(T* item) {
    if (items_.empty() || Less()(items_.back(), item)) {
        items_.push_back(item);
        return;
    }
    auto it = std::upper_bound(items_.begin(), items_.end(), item, Less());
    items_.insert(it, item);
}

template <class T, class Less>
void Registry<T, Less>::Add(T* item) {
    if (walking_) {
        adds_.push_back(item);
    } else {
        Insert(item);
    }
}

template <class T, class Less>
void Registry<T, Less>::Remove(T* item) {
    if (auto a = std::find(adds_.begin(), adds_.end(), item); a != adds_.end()) {
        adds_.erase(a);
        return;
    }
    auto it = items_.end();
    if (holes_ == 0) {
        it = std::lower_bound(items_.begin(), items_.end(), item, Less());
        if (it != items_.end() && *it != item) it = items_.end();
    }
    // Empty slots break the ordering during a walk, and equal keys may sit side by side.
    if (it == items_.end()) it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    if (walking_) {
        *it = nullptr;
        ++holes_;
    } else {
        items_.erase(it);
    }
}

template <class T, class Less>
template <class Fn>
void Registry<T, Less>::ForEach(Fn&& fn) {
    ++walking_;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (T* item = items_[i]) fn(*item);
    }
    if (--walking_ == 0) Settle();
}

template <class T, class Less>
void Registry<T, Less>::Settle() {
    if (holes_) {
        std::erase(items_, nullptr);
        holes_ = 0;
    }
    for (T* item : adds_) Insert(item);
    adds_.clear();
}

template <class T, class Less>
T* Registry<T, Less>::First() const {
    T* best = nullptr;
    for (T* item : items_) {
        if (item) {
            best = item;
            break;
        }
    }
    for (T* item : adds_) {
        if (!best || Less()(item, best)) best = item;
    }
    return best;
}

template <class T, class Less>
bool Registry<T, Less>::Contains(const T* item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end() ||
           std::find(adds_.begin(), adds_.end(), item) != adds_.end();
}

}  // namespace engine
