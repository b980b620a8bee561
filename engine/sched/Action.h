#pragma once
// An action changes a node over time (moves, scales) or at one moment (calls a function).
// The action manager runs it: startWithTarget, then step(dt) on every frame until isDone,
// then stop. An action instance runs on one target at a time.
#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    Action() = default;

    // Called when the action starts running on `target`.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; it lets go of the target.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // Applies the state at `progress` (0 at the start, 1 at the end).
    virtual void update(float progress);
    virtual bool isDone() const;

    // The node the action is running on, or null when it is not running.
    Node* getTarget() const { return target_; }
    // The node the action was last started on.
    Node* getOriginalTarget() const { return originalTarget_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // Not retained: the action manager retains the target while the action runs.
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

}  // namespace eng
