/*
 * Builds the shared constants during static initialisation, in the order they stand here. The
 * integer getters hand out plain pointers whose objects stay alive through references held in one
 * static array, so callers need not release them.
 */
#include "generic/shell/SharedValues.h"

#include <limits>

namespace QVSharedValues {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

// Made once at load time; the slot keeps its reference until the process ends.
eng::Integer* keep(int value) {
    // Five slots for the five calls below. A sixth value needs a larger array: without a free slot
    // its object would die on return.
    static eng::RefPtr<eng::Integer> slots[5];
    eng::RefPtr<eng::Integer> made = eng::Integer::create(value);
    for (eng::RefPtr<eng::Integer>& slot : slots) {
        if (!slot) {
            slot = made;
            break;
        }
    }
    return made.get();
}

eng::Integer* const kZero = keep(0);
eng::Integer* const kOne = keep(1);
eng::Integer* const kTwo = keep(2);
eng::Integer* const kMinusOne = keep(-1);
eng::Integer* const kMinusTwo = keep(-2);

}  // namespace

const eng::Point POINT_ZERO(0.0f, 0.0f);
const eng::Size SIZE_ZERO(0.0f, 0.0f);
const eng::Rect RECT_ZERO(0.0f, 0.0f, 0.0f, 0.0f);
// Runs from -max/2 to +max/2, so origin plus size stays finite.
const eng::Rect RECT_UNBOUNDED(-kLargest / 2, -kLargest / 2, kLargest, kLargest);

eng::Integer* integerZero() { return kZero; }
eng::Integer* integerOne() { return kOne; }
eng::Integer* integerTwo() { return kTwo; }
eng::Integer* integerMinusOne() { return kMinusOne; }
eng::Integer* integerMinusTwo() { return kMinusTwo; }

}  // namespace QVSharedValues
