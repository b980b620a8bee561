#pragma once
// Waits for its duration and changes nothing; the first half of every delayed call.
#include "engine/sched/ActionInterval.h"

namespace eng {

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace eng
