#include "engine/sched/ActionInstant.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
    unused_ = 0;
}

void ActionInstant::step(float dt) {
    if (done_) return;
    // Done before it is applied: what it runs may look at or stop this very action.
    done_ = true;
    unused_ = dt;
    update(1.0f);
}

}  // namespace eng
