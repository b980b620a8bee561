/*
 * Base behaviour: steps change nothing and isDone() is true, so a bare action ends after one step.
 */
#include "engine/sched/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool Action::isDone() const { return true; }

}  // namespace eng
