#pragma once
// Runs its actions one after another. Each action starts when the one before it ends, and
// the frame time left over by one goes on to the next, so a delay followed by a call runs
// the call on the very tick that ends the delay.
#include <vector>

#include "engine/sched/ActionInterval.h"

namespace eng {

class Array;

class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // The finite-time actions of `actions`, in order; anything else in it is skipped.
    static RefPtr<Sequence> createWithArray(Array* actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Stops the running action and drops the calls that have not come yet.
    void stop() override;
    bool isDone() const override;
    float getUnusedTime() const override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

protected:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    float unused_ = 0;
};

}  // namespace eng
