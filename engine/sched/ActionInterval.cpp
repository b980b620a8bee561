#include "engine/sched/ActionInterval.h"

#include <algorithm>

namespace eng {

namespace {
// A sum of float frame times that reaches the duration to within a microsecond has reached
// it: 0.1 s ticked six times ends a 0.6 s action.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

ActionInterval::ActionInterval(float duration) { duration_ = std::max(0.0f, duration); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += std::max(0.0f, dt);
    update(progress());
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

float ActionInterval::getUnusedTime() const {
    return static_cast<float>(std::max(0.0, elapsed_ - duration_));
}

float ActionInterval::progress() const {
    if (isDone()) return 1.0f;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

}  // namespace eng
