#pragma once
// An action with a known duration, the building block of sequences and spawns.
#include "engine/sched/Action.h"

namespace eng {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    // Once done: how much of the time it was stepped with lies past its end. A sequence
    // hands that time on to the next action, so an action that follows starts exactly where
    // its predecessor ended.
    virtual float getUnusedTime() const = 0;

protected:
    float duration_ = 0;
};

}  // namespace eng
