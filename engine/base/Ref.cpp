/*
 * Counts owners down without locking and deletes the object at zero.
 */
#include "engine/base/Ref.h"

#include <cassert>

namespace eng {

void Ref::release() {
    assert(referenceCount_ > 0 && "release of an object nobody owns");
    if (--referenceCount_ == 0) delete this;
}

}  // namespace eng
