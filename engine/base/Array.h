#pragma once
// Ordered array of retained objects.
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Array : public Ref {
public:
    static RefPtr<Array> create() { return makeRef<Array>(); }
    static RefPtr<Array> createWithCapacity(size_t capacity);

    size_t count() const { return items_.size(); }
    // Null when `index` is out of range.
    Ref* objectAtIndex(size_t index) const;
    Ref* lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
    bool containsObject(const Ref* object) const;
    // Index of the first occurrence by identity, or -1.
    long indexOfObject(const Ref* object) const;

    void addObject(Ref* object) { items_.emplace_back(object); }
    // `index` may equal count() (append); a larger index is ignored.
    void insertObject(Ref* object, size_t index);
    void replaceObjectAtIndex(size_t index, Ref* object);
    void removeObjectAtIndex(size_t index);
    // Removes the first occurrence by identity.
    void removeObject(const Ref* object);
    void removeLastObject();
    void removeAllObjects() { items_.clear(); }
    void reverseObjects();
    // A new array holding the same objects.
    RefPtr<Array> copy() const;

    const std::vector<RefPtr<Ref>>& objects() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<RefPtr<Ref>> items_;
};

}  // namespace eng
