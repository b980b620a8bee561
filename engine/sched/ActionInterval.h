#pragma once
// An action that runs over its duration: each step adds the frame time and applies the
// progress elapsed / duration, ending with progress exactly 1.
#include "engine/sched/FiniteTimeAction.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getUnusedTime() const override;

    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    explicit ActionInterval(float duration);
    // Progress in [0, 1]; 1 once the duration has passed.
    float progress() const;

    double elapsed_ = 0;
};

}  // namespace eng
