#pragma once
// A set of live components with O(1) add and remove: each member keeps its own slot
// (`registrySlot_`, -1 when out). Order is not kept.
#include <vector>

namespace bh {

template <class T>
class Registry {
public:
    void Add(T* item) {
        if (item->registrySlot_ >= 0) return;
        item->registrySlot_ = static_cast<int>(items_.size());
        items_.push_back(item);
    }
    void Remove(T* item) {
        const int slot = item->registrySlot_;
        if (slot < 0 || slot >= static_cast<int>(items_.size()) || items_[slot] != item) return;
        T* last = items_.back();
        items_[slot] = last;
        last->registrySlot_ = slot;
        items_.pop_back();
        item->registrySlot_ = -1;
    }
    void Reserve(size_t n) {
        if (items_.capacity() < n) items_.reserve(n);
    }
    const std::vector<T*>& items() const { return items_; }
    size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
};

}  // namespace bh
