/*
 * Keeps the list as a vector of owning handles, so adding, copying and erasing entries adjust the
 * reference counts by themselves. Searches compare addresses, and an index out of range is ignored
 * or gives null.
 */
#include "engine/base/Array.h"

#include <algorithm>

namespace eng {

// Only storage is reserved; the count is still 0.
RefPtr<Array> Array::createWithCapacity(size_t capacity) {
    auto array = create();
    array->items_.reserve(capacity);
    return array;
}

Ref* Array::objectAtIndex(size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

// A null argument finds the first null entry, if one was stored.
long Array::indexOfObject(const Ref* object) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == object) return static_cast<long>(i);
    return -1;
}

void Array::insertObject(Ref* object, size_t index) {
    if (index > items_.size()) return;
    items_.insert(items_.begin() + static_cast<long>(index), RefPtr<Ref>(object));
}

void Array::replaceObjectAtIndex(size_t index, Ref* object) {
    if (index < items_.size()) items_[index] = object;
}

void Array::removeObjectAtIndex(size_t index) {
    if (index < items_.size()) items_.erase(items_.begin() + static_cast<long>(index));
}

void Array::removeObject(const Ref* object) {
    long index = indexOfObject(object);
    // Erasing the handle may delete the object, so the caller's pointer can be dangling
    // afterwards.
    if (index >= 0) items_.erase(items_.begin() + index);
}

void Array::removeLastObject() {
    if (!items_.empty()) items_.pop_back();
}

void Array::reverseObjects() { std::reverse(items_.begin(), items_.end()); }

// The handles are copied, not the objects: both arrays share the objects, but later edits to one
// list do not show in the other.
RefPtr<Array> Array::copy() const {
    auto array = create();
    array->items_ = items_;
    return array;
}

}  // namespace eng
