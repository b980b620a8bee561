#pragma once
// Values the whole core shares, made when the library is loaded and never released: the zero
// point, size and rectangle, a rectangle that holds every point, and integer objects for the
// small values cell values use most.
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace QVSharedValues {

extern const eng::Point POINT_ZERO;
extern const eng::Size SIZE_ZERO;
extern const eng::Rect RECT_ZERO;
// Origin at minus half the largest float in both coordinates, both sides the largest float.
extern const eng::Rect RECT_UNBOUNDED;

// Integer objects holding 0, 1, 2, -1 and -2.
eng::Integer* integerZero();
eng::Integer* integerOne();
eng::Integer* integerTwo();
eng::Integer* integerMinusOne();
eng::Integer* integerMinusTwo();

}  // namespace QVSharedValues
