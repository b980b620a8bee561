#pragma once
// An ordered set of cell indexes (or other integers) as a reference-counted object, so that
// it can live in object arrays and dictionaries.
#include <set>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenModelIntSet : public eng::Ref {
public:
    using const_iterator = std::set<int>::const_iterator;
    using const_reverse_iterator = std::set<int>::const_reverse_iterator;

    QVGenModelIntSet() = default;
    ~QVGenModelIntSet() override = default;

    static eng::RefPtr<QVGenModelIntSet> create();
    // Every i in 0..30 whose bit is set; bit 31 has no value to stand for.
    static eng::RefPtr<QVGenModelIntSet> createFromIntegerMask(int mask);
    // The non-zero decimal digits of n; a negative n gives an empty set.
    static eng::RefPtr<QVGenModelIntSet> createFromDecimalIntegerMask(int n);
    // String elements count by their integer conversion, others are read as integer objects.
    static eng::RefPtr<QVGenModelIntSet> createFromArray(const eng::Array* array);

    eng::RefPtr<QVGenModelIntSet> copy() const;
    eng::RefPtr<QVGenModelIntSet> mutableCopy() const;

    int count() const { return static_cast<int>(values_.size()); }
    // Values added in ascending order (as most callers add them) go in at the end at once.
    void addValue(int value) {
        if (values_.empty() || value > *values_.rbegin()) values_.emplace_hint(values_.end(), value);
        else values_.insert(value);
    }
    void removeValue(int value) { values_.erase(value); }
    void addValues(const QVGenModelIntSet* other);
    void removeValues(const QVGenModelIntSet* other);
    void removeAllValues() { values_.clear(); }
    bool containsValue(int value) const { return values_.count(value) != 0; }

    const_iterator begin() const { return values_.begin(); }
    const_iterator end() const { return values_.end(); }
    const_reverse_iterator rbegin() const { return values_.rbegin(); }
    const_reverse_iterator rend() const { return values_.rend(); }

    // The value at position i in ascending order, -1 outside 0..count-1.
    int valueAtIndex(int index) const;
    // Same values, compared by content.
    bool isEqualToSet(const QVGenModelIntSet* other) const;
    // Object equality: a set is only equal to itself, whatever its content.
    bool isEqual(const eng::Ref* other) const { return other == this; }

    // Sum of 2^v; -1 as soon as a value outside 0..30 is met.
    int integerMask() const;
    // The values, largest last, as decimal digits: {1, 3, 5} gives 135. Not range checked.
    int decimalIntegerMask() const;
    // "[1,3,5]"; "[]" for an empty set.
    eng::RefPtr<eng::String> description() const;

private:
    std::set<int> values_;
};
