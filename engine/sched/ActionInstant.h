#pragma once
// An action that happens at one moment: its first step applies it and it is done.
#include "engine/sched/FiniteTimeAction.h"

namespace eng {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    // It takes no time: all of the step's time goes on to what follows.
    float getUnusedTime() const override { return unused_; }

private:
    bool done_ = false;
    float unused_ = 0;
};

}  // namespace eng
