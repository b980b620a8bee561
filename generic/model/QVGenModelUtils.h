#pragma once
// Static helpers of the model layer: map keys, arrays that grow on demand, array comparisons
// and a byte-table bit counter.
#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenModelIntSet;

class QVGenModelUtils {
public:
    QVGenModelUtils() = delete;

    // The filler of slots never set; read back as "no object".
    static eng::Ref* nullPlaceholder();

    static eng::RefPtr<eng::String> generateMapKey(int a);
    static eng::RefPtr<eng::String> generateMapKey(int a, int b);
    static eng::RefPtr<eng::String> generateMapKey(int a, int b, int c);

    // Sets slot `index`, appending the filler until the slot exists; nothing shifts.
    static void safeArrayInsertObject(eng::Array* array, eng::Ref* object, int index);
    static void safeArrayInsertObject(eng::Array* array, eng::Ref* object, int index,
                                      eng::Ref* filler);
    // Null past the end and for the placeholder.
    static eng::Ref* safeArrayObjectAtIndex(const eng::Array* array, int index);
    static void safeArraySwitchObjects(eng::Array* array, int i, int j);
    static void safeArraySwitchObjects(eng::Array* array, int i, int j, eng::Ref* filler);

    static eng::RefPtr<eng::Array> duplicateArray(const eng::Array* array);
    static eng::RefPtr<eng::Array> reversedArray(const eng::Array* array);

    // Integer objects compare by value, positions by row and column, strings by text, every
    // other object only to itself.
    static bool isObjectsEqual(const eng::Ref* a, const eng::Ref* b);
    static bool isArrayEqualToArray(const eng::Array* a, const eng::Array* b);
    static bool isArrayEqualToArrayReversed(const eng::Array* a, const eng::Array* b);
    static bool isArrayHeadOfArray(const eng::Array* a, const eng::Array* b);
    static bool isArrayTailOfArray(const eng::Array* a, const eng::Array* b);
    static bool isArrayHeadOfArrayReversed(const eng::Array* a, const eng::Array* b);
    static bool isArrayTailOfArrayReversed(const eng::Array* a, const eng::Array* b);
    static bool isArrayTrailingArray(const eng::Array* a, const eng::Array* b);
    static eng::Ref* findArrayEqualObject(const eng::Array* array, const eng::Ref* object);

    static eng::RefPtr<eng::Array> createArrayFromIndexSet(const QVGenModelIntSet* set);
    static bool isArrayOfIntsHasValue(const eng::Array* array, int value);

    static void initBitsCountingTable();
    // Bits set among the 32 bits of n; initBitsCountingTable must have run.
    static int countSetBits(int n);

private:
    static int bitsCountingTable[256];
    static bool bitsCountingTableBuilt;
};
