/*
 * Hands out new delays in a RefPtr, as the constructor is protected.
 */
#include "engine/sched/DelayTime.h"

namespace eng {

RefPtr<DelayTime> DelayTime::create(float duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }

}  // namespace eng
