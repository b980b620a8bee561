#pragma once
// Runs its actions together; it ends when the longest one ends.
#include <vector>

#include "engine/sched/ActionInterval.h"

namespace eng {

class Array;

class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // The finite-time actions of `actions`; anything else in it is skipped.
    static RefPtr<Spawn> createWithArray(Array* actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;
    float getUnusedTime() const override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

protected:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
    float unused_ = 0;
};

}  // namespace eng
