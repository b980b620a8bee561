#pragma once
// Runs actions on nodes, frame by frame. A node with running actions is retained by the
// manager until its last action ends or is removed. Everything here may be called from
// inside an action (a CallFunc that stops, adds or removes actions, or drops the last other
// owner of its node).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. `paused` is the target's state when it has no running
    // action yet; a target that has some keeps its state.
    void addAction(Action* action, Node* target, bool paused);

    // Removed actions are stopped (a pending call lets go of what it kept).
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action of `target` with that tag. An untagged action
    // (Action::INVALID_TAG) is found by no tag, that one included.
    void removeActionByTag(int tag, Node* target);

    // The first running action of `target` with that tag, or null (always null for
    // Action::INVALID_TAG).
    Action* getActionByTag(int tag, Node* target) const;
    // Actions of `target` that have not ended or been removed (paused ones included).
    size_t numberOfRunningActionsInTarget(Node* target) const;

    // A paused target's actions keep their state and do not advance until it is resumed.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    // Marks the start of a director frame: actions added from now until the end of this
    // frame's update started at this frame's time, so they first advance at the next frame.
    void beginFrame();
    // Advances every action by dt; ended actions are stopped and removed.
    void update(float dt);

private:
    struct Running;
    struct TargetActions;

    TargetActions* find(Node* target) const;
    void removeRunning(Running& running);
    void compact();

    std::vector<std::unique_ptr<TargetActions>> targets_;  // in order of first action
    std::unordered_map<Node*, TargetActions*> byTarget_;
    uint64_t updateNumber_ = 0;
    bool frameOpen_ = false;
    int busy_ = 0;  // > 0 while actions run or are stopped: lists are only marked, not changed
    bool compacting_ = false;
};

}  // namespace eng
