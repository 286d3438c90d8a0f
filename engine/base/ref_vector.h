/*
 * Keeps raw pointers in a std::vector and pairs every entry with one retain: adding retains,
 * removing releases, copying retains again. Removal takes the pointer out of the vector before the
 * release, because that release can delete the object and run a destructor that comes back to this
 * container.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

// A vector that holds one reference on each element, so an object listed here
// is never freed while it is listed. Iterate a copy when the loop body may
// change the vector.
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& o) : items_(o.items_) { for (T* i : items_) i->retain(); }
    RefVector& operator=(const RefVector& o) {
        if (this != &o) {
            // The copy retains the new elements before the old ones are released at the end of
            // this block, so an object in both lists cannot drop to zero in between.
            RefVector copy(o);
            std::swap(items_, copy.items_);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* item) {
        if (!item) return;
        item->retain();
        items_.push_back(item);
    }
    void insert(size_t index, T* item) {
        if (!item) return;
        item->retain();
        // An index past the end appends: 9 in a vector of 3 becomes 3.
        items_.insert(items_.begin() + std::min(index, items_.size()), item);
    }
    // Removes the first match only; an object pushed twice stays listed once and keeps that
    // reference.
    void eraseObject(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        items_.erase(it);
        item->release();
    }
    void erase(size_t index) {
        if (index >= items_.size()) return;
        T* item = items_[index];
        items_.erase(items_.begin() + index);
        item->release();
    }
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* i : old) i->release();
    }
    bool contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    // -1 when absent.
    long getIndex(const T* item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }
    // Throws std::out_of_range for a bad index, while front() and back() need a vector that is not
    // empty.
    T* at(size_t index) const { return items_.at(index); }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }
    const std::vector<T*>& data() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine
