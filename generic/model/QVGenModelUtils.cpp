/*
 * Supplies the model's text keys, growing arrays, array comparisons and bit counting. The array
 * helpers share one placeholder object: writers pad with it and safeArrayObjectAtIndex turns it
 * back into null, recognising it by identity. All the comparisons and findArrayEqualObject rest on
 * isObjectsEqual, so a change there alters every one of them. Bit counting reads a static table
 * that initBitsCountingTable has to fill first.
 */
#include "generic/model/QVGenModelUtils.h"

#include "generic/model/QVGenModelIntSet.h"
#include "generic/model/QVGenModelPosition.h"

// Entry i holds the number of set bits in the byte value i. Static storage starts at zero, so
// before the table is built each count comes out as 0.
int QVGenModelUtils::bitsCountingTable[256];
bool QVGenModelUtils::bitsCountingTableBuilt = false;

namespace {
// Element i of `array` read as an integer object's value; false when it is none.
bool intAt(const eng::Array* array, size_t i, int* value) {
    auto* number = eng::refCast<eng::Integer>(array->objectAtIndex(i));
    // On failure *value is left as it was.
    if (!number) return false;
    *value = number->getValue();
    return true;
}
}  // namespace

eng::Ref* QVGenModelUtils::nullPlaceholder() {
    // One object for the life of the process, so every padded array shares it.
    static const eng::RefPtr<eng::Ref> placeholder = eng::makeRef<eng::Ref>();
    return placeholder.get();
}

namespace {
// Made when the program starts rather than on first use.
[[maybe_unused]] eng::Ref* const placeholderAtStart = QVGenModelUtils::nullPlaceholder();
}  // namespace

eng::RefPtr<eng::String> QVGenModelUtils::generateMapKey(int a) {
    return eng::String::createWithFormat("%d", a);
}

eng::RefPtr<eng::String> QVGenModelUtils::generateMapKey(int a, int b) {
    // The comma keeps pairs apart: (1, 23) gives "1,23" and (12, 3) gives "12,3", which would
    // collide without it.
    return eng::String::createWithFormat("%d,%d", a, b);
}

eng::RefPtr<eng::String> QVGenModelUtils::generateMapKey(int a, int b, int c) {
    return eng::String::createWithFormat("%d,%d,%d", a, b, c);
}

void QVGenModelUtils::safeArrayInsertObject(eng::Array* array, eng::Ref* object, int index) {
    safeArrayInsertObject(array, object, index, nullPlaceholder());
}

void QVGenModelUtils::safeArrayInsertObject(eng::Array* array, eng::Ref* object, int index,
                                            eng::Ref* filler) {
    // A negative index names no slot.
    if (!array || index < 0) return;
    // Only the shared placeholder reads back as null; slots padded with a caller's own filler
    // return that filler from safeArrayObjectAtIndex.
    if (!filler) filler = nullPlaceholder();
    while (static_cast<size_t>(index) >= array->count()) array->addObject(filler);
    // With 2 elements and index 4, the loop appends three fillers (slots 2, 3 and 4) and this
    // replaces the last one. An index below the count overwrites the existing element.
    array->replaceObjectAtIndex(static_cast<size_t>(index), object);
}

eng::Ref* QVGenModelUtils::safeArrayObjectAtIndex(const eng::Array* array, int index) {
    if (!array || index < 0 || static_cast<size_t>(index) >= array->count()) return nullptr;
    eng::Ref* element = array->objectAtIndex(static_cast<size_t>(index));
    return element == nullPlaceholder() ? nullptr : element;
}

void QVGenModelUtils::safeArraySwitchObjects(eng::Array* array, int i, int j) {
    safeArraySwitchObjects(array, i, j, nullPlaceholder());
}

void QVGenModelUtils::safeArraySwitchObjects(eng::Array* array, int i, int j,
                                             eng::Ref* filler) {
    if (!array || i < 0 || j < 0) return;
    if (!filler) filler = nullPlaceholder();
    // Growing to the larger index makes both slots exist. This happens before the i == j test, so
    // switching a slot with itself can still lengthen the array.
    const size_t needed = static_cast<size_t>(i > j ? i : j);
    while (needed >= array->count()) array->addObject(filler);
    if (i == j) return;
    // Both elements are held here because the first replacement drops the array's reference to
    // element i, which may be the last one.
    eng::RefPtr<eng::Ref> first = array->objectAtIndex(static_cast<size_t>(i));
    eng::RefPtr<eng::Ref> second = array->objectAtIndex(static_cast<size_t>(j));
    array->replaceObjectAtIndex(static_cast<size_t>(i), second.get());
    array->replaceObjectAtIndex(static_cast<size_t>(j), first.get());
}

eng::RefPtr<eng::Array> QVGenModelUtils::duplicateArray(const eng::Array* array) {
    if (!array) return nullptr;
    return array->copy();
}

eng::RefPtr<eng::Array> QVGenModelUtils::reversedArray(const eng::Array* array) {
    if (!array) return nullptr;
    auto reversed = eng::Array::createWithCapacity(array->count());
    // The counter runs from count down to 1 and is used as i - 1, since an unsigned counter cannot
    // drop below 0 to end the loop.
    for (size_t i = array->count(); i > 0; --i) reversed->addObject(array->objectAtIndex(i - 1));
    return reversed;
}

bool QVGenModelUtils::isObjectsEqual(const eng::Ref* a, const eng::Ref* b) {
    // Null equals nothing, not even null. Padded slots still match each other, because both hold
    // the same placeholder object.
    if (!a || !b) return false;
    if (a == b) return true;
    auto* numberA = eng::asInteger(a);
    auto* numberB = eng::asInteger(b);
    if (numberA && numberB) return numberA->getValue() == numberB->getValue();
    // The object equality test of `a`.
    if (auto* position = dynamic_cast<const QVGenModelPosition*>(a)) return position->isEqual(b);
    if (auto* text = dynamic_cast<const eng::String*>(a)) return text->isEqual(b);
    return false;
}

bool QVGenModelUtils::isArrayEqualToArray(const eng::Array* a, const eng::Array* b) {
    if (!a && !b) return true;
    // Two nulls are equal, but null and an empty array are not; the head and tail tests below
    // treat a null `a` as empty instead.
    if (!a || !b || a->count() != b->count()) return false;
    for (size_t i = 0; i < a->count(); ++i)
        if (!isObjectsEqual(a->objectAtIndex(i), b->objectAtIndex(i))) return false;
    return true;
}

bool QVGenModelUtils::isArrayEqualToArrayReversed(const eng::Array* a, const eng::Array* b) {
    if (!a && !b) return true;
    if (!a || !b || a->count() != b->count()) return false;
    const size_t n = a->count();
    for (size_t i = 0; i < n; ++i)
        if (!isObjectsEqual(a->objectAtIndex(i), b->objectAtIndex(n - 1 - i))) return false;
    return true;
}

bool QVGenModelUtils::isArrayHeadOfArray(const eng::Array* a, const eng::Array* b) {
    // An empty or null `a` is the head of anything, a null `b` included, so this test comes before
    // the one on `b`.
    if (!a || a->count() == 0) return true;
    if (!b || b->count() < a->count()) return false;
    for (size_t i = 0; i < a->count(); ++i)
        if (!isObjectsEqual(a->objectAtIndex(i), b->objectAtIndex(i))) return false;
    return true;
}

bool QVGenModelUtils::isArrayTailOfArray(const eng::Array* a, const eng::Array* b) {
    if (!a || a->count() == 0) return true;
    if (!b || b->count() < a->count()) return false;
    // With 2 elements in `a` and 5 in `b` the shift is 3, so `a` is compared with b[3] and b[4].
    const size_t shift = b->count() - a->count();
    for (size_t i = 0; i < a->count(); ++i)
        if (!isObjectsEqual(a->objectAtIndex(i), b->objectAtIndex(shift + i))) return false;
    return true;
}

bool QVGenModelUtils::isArrayHeadOfArrayReversed(const eng::Array* a, const eng::Array* b) {
    if (!a || a->count() == 0) return true;
    if (!b || b->count() < a->count()) return false;
    const size_t n = a->count();
    // Reads `a` backwards against the front of `b`: [1, 2] matches [2, 1, 5].
    for (size_t i = 0; i < n; ++i)
        if (!isObjectsEqual(a->objectAtIndex(n - 1 - i), b->objectAtIndex(i))) return false;
    return true;
}

bool QVGenModelUtils::isArrayTailOfArrayReversed(const eng::Array* a, const eng::Array* b) {
    if (!a || a->count() == 0) return true;
    if (!b || b->count() < a->count()) return false;
    const size_t n = a->count();
    const size_t shift = b->count() - n;
    // Reads `a` backwards against the end of `b`: for [1, 2] and [5, 2, 1] the shift is 1, so a[1]
    // meets b[1] and a[0] meets b[2].
    for (size_t i = 0; i < n; ++i)
        if (!isObjectsEqual(a->objectAtIndex(n - 1 - i), b->objectAtIndex(shift + i)))
            return false;
    return true;
}

bool QVGenModelUtils::isArrayTrailingArray(const eng::Array* a, const eng::Array* b) {
    // True when `a` lies at either end of `b`, in either direction; an empty `a` already passes
    // the first test.
    return isArrayHeadOfArray(a, b) || isArrayTailOfArray(a, b) ||
           isArrayHeadOfArrayReversed(a, b) || isArrayTailOfArrayReversed(a, b);
}

eng::Ref* QVGenModelUtils::findArrayEqualObject(const eng::Array* array, const eng::Ref* object) {
    if (!array || !object) return nullptr;
    // The first match wins, and the result is the array's own element rather than `object`. No
    // reference is added for the caller.
    for (const auto& element : *array)
        if (isObjectsEqual(element.get(), object)) return element.get();
    return nullptr;
}

eng::RefPtr<eng::Array> QVGenModelUtils::createArrayFromIndexSet(const QVGenModelIntSet* set) {
    auto array = eng::Array::create();
    // A null set gives an empty array, not null.
    if (!set) return array;
    for (int value : *set) array->addObject(eng::Integer::create(value).get());
    return array;
}

bool QVGenModelUtils::isArrayOfIntsHasValue(const eng::Array* array, int value) {
    if (!array) return false;
    for (size_t i = 0; i < array->count(); ++i) {
        int element = 0;
        // Elements that are not integers are skipped rather than read as 0, so a padded slot does
        // not match a search for 0.
        if (intAt(array, i, &element) && element == value) return true;
    }
    return false;
}

void QVGenModelUtils::initBitsCountingTable() {
    if (bitsCountingTableBuilt) return;
    bitsCountingTable[0] = 0;
    // Halving i drops its lowest bit, and the smaller entry is already filled: for 13 this is 1 +
    // entry 6, that is 1 + 2 = 3. Entry 0 refers to itself, so it has to be 0 beforehand.
    for (int i = 0; i < 256; ++i) bitsCountingTable[i] = (i % 2) + bitsCountingTable[i / 2];
    bitsCountingTableBuilt = true;
}

int QVGenModelUtils::countSetBits(int n) {
    // As unsigned, a negative n splits into plain bytes: -1 gives four bytes of 255, 8 bits each,
    // 32 in all.
    const uint32_t bits = static_cast<uint32_t>(n);
    return bitsCountingTable[bits & 0xffu] + bitsCountingTable[(bits >> 8) & 0xffu] +
           bitsCountingTable[(bits >> 16) & 0xffu] + bitsCountingTable[(bits >> 24) & 0xffu];
}
