/*
 * Builds sets of integers from bit masks, decimal digits or object arrays, combines and compares
 * them, and turns them back into masks or text. All of it rests on one std::set, which ignores
 * duplicates and iterates in ascending order; valueAtIndex, decimalIntegerMask and description
 * depend on that order. The factories return a new set even when the input yields no values.
 */
#include "generic/model/QVGenModelIntSet.h"

#include <iterator>
#include <string>

eng::RefPtr<QVGenModelIntSet> QVGenModelIntSet::create() {
    return eng::makeRef<QVGenModelIntSet>();
}

eng::RefPtr<QVGenModelIntSet> QVGenModelIntSet::createFromIntegerMask(int mask) {
    auto set = create();
    const unsigned bits = static_cast<unsigned>(mask);
    // Mask 10 has bits 1 and 3 set and gives {1, 3}.
    for (int i = 0; i <= 30; ++i)
        if (bits & (1u << i)) set->addValue(i);
    return set;
}

eng::RefPtr<QVGenModelIntSet> QVGenModelIntSet::createFromDecimalIntegerMask(int n) {
    auto set = create();
    // A negative n has negative digits, none of which is greater than 0.
    while (n != 0) {
        // Digits come off from the right: 3053 yields 3, 5, 0, 3 and so the set {3, 5}. Order,
        // repeats and zeros are lost.
        const int digit = n % 10;
        if (digit > 0) set->addValue(digit);
        n /= 10;
    }
    return set;
}

eng::RefPtr<QVGenModelIntSet> QVGenModelIntSet::createFromArray(const eng::Array* array) {
    auto set = create();
    if (!array) return set;
    for (const auto& element : *array) {
        if (auto* text = eng::refCast<eng::String>(element)) {
            set->addValue(text->intValue());
        } else if (auto* number = eng::refCast<eng::Integer>(element)) {
            set->addValue(number->getValue());
        }
        // Anything else is outside what the callers hand in; it adds nothing.
    }
    return set;
}

eng::RefPtr<QVGenModelIntSet> QVGenModelIntSet::copy() const {
    auto set = create();
    set->values_ = values_;
    return set;
}

eng::RefPtr<QVGenModelIntSet> QVGenModelIntSet::mutableCopy() const { return copy(); }

void QVGenModelIntSet::addValues(const QVGenModelIntSet* other) {
    if (!other) return;
    values_.insert(other->values_.begin(), other->values_.end());
}

void QVGenModelIntSet::removeValues(const QVGenModelIntSet* other) {
    if (!other) return;
    // Erasing from the set being iterated would invalidate the loop's iterator, so removing a set
    // from itself is handled apart.
    if (other == this) {
        values_.clear();
        return;
    }
    for (int value : other->values_) values_.erase(value);
}

int QVGenModelIntSet::valueAtIndex(int index) const {
    if (index < 0 || index >= count()) return -1;
    auto it = values_.begin();
    // The set has no random access: this walks index steps from the smallest value, so use the
    // iterators to visit a whole set.
    std::advance(it, index);
    return *it;
}

bool QVGenModelIntSet::isEqualToSet(const QVGenModelIntSet* other) const {
    if (!other) return false;
    // With equal sizes and no duplicates, containment in one direction is enough to prove
    // equality.
    if (other->values_.size() != values_.size()) return false;
    for (int value : values_)
        if (!other->containsValue(value)) return false;
    return true;
}

int QVGenModelIntSet::integerMask() const {
    unsigned mask = 0;
    for (int value : values_) {
        if (value < 0 || value > 30) return -1;
        // Values are distinct, so each addition sets a new bit: {1, 3} gives 2 + 8 = 10. The
        // result is never negative, which keeps -1 free as the failure answer.
        mask += 1u << value;
    }
    return static_cast<int>(mask);
}

int QVGenModelIntSet::decimalIntegerMask() const {
    // Unsigned arithmetic: a set of many or large values wraps instead of overflowing.
    unsigned result = 0;
    unsigned multiplier = 1;
    // The largest value takes the units place. A value above 9 carries into the next place: {2,
    // 13} gives 13 + 20 = 33.
    for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
        result += static_cast<unsigned>(*it) * multiplier;
        multiplier *= 10u;
    }
    return static_cast<int>(result);
}

eng::RefPtr<eng::String> QVGenModelIntSet::description() const {
    std::string text = "[";
    bool first = true;
    for (int value : values_) {
        if (!first) text += ",";
        text += std::to_string(value);
        first = false;
    }
    text += "]";
    return eng::String::create(text);
}
