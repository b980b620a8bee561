/*
 * Keeps a list of running actions per target and steps them once per update. Actions can call back
 * in here, so removal has two stages: removeRunning() marks an entry and stops its action, and
 * compact() erases marked entries once busy_ is back to 0. While busy_ is above 0 the lists may
 * grow but never shrink, which keeps indexes valid. Loops that call into actions therefore go by
 * index and not by iterator.
 */
#include "engine/sched/ActionManager.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/sched/Action.h"

namespace eng {

struct ActionManager::Running {
    RefPtr<Action> action;
    bool removed = false;
    uint64_t firstUpdate = 0;  // the first update that advances it
};

// Held through unique_ptr, so the pointers in byTarget_ and in running loops stay valid when
// targets_ grows and moves its elements.
struct ActionManager::TargetActions {
    RefPtr<Node> target;
    std::vector<Running> actions;
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // compact() returns at once while busy_ is above 0, so the count is cleared to let the lists
    // be emptied.
    busy_ = 0;
    removeAllActions();
}

ActionManager::TargetActions* ActionManager::find(Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget() && action->getTarget() != target) {
        // One instance keeps one target's start state; running it twice would corrupt both.
        log(LOG_WARN, "engine", "ActionManager: action is already running on another node");
        return;
    }
    RefPtr<Action> keep(action);
    TargetActions* entry = find(target);
    if (!entry) {
        auto fresh = std::make_unique<TargetActions>();
        fresh->target = target;
        fresh->paused = paused;
        entry = fresh.get();
        byTarget_[target] = entry;
        targets_.push_back(std::move(fresh));
    }
    for (const Running& r : entry->actions)
        if (!r.removed && r.action.get() == action) return;  // already running there
    Running running;
    running.action = action;
    // With updateNumber_ at 5, an action added between frames gets 5 and advances in the next
    // update. One added after beginFrame() or from inside an action gets 6, so the update numbered
    // 5 skips it and the one after advances it.
    running.firstUpdate = (frameOpen_ || busy_ > 0) ? updateNumber_ + 1 : updateNumber_;
    entry->actions.push_back(std::move(running));
    // startWithTarget() may call back and remove actions; the raised count keeps those removals to
    // marks until compact() below.
    ++busy_;
    action->startWithTarget(target);
    --busy_;
    compact();
}

// The mark is set before stop() runs, so a nested removal of the same entry returns early and the
// action is stopped only once.
void ActionManager::removeRunning(Running& running) {
    if (running.removed) return;
    running.removed = true;
    RefPtr<Action> action = running.action;  // `running` may move while stop() runs
    ++busy_;
    action->stop();
    --busy_;
}

void ActionManager::removeAllActions() {
    // Index loops: stopping an action may add actions (and targets).
    for (size_t i = 0; i < targets_.size(); ++i) {
        TargetActions* entry = targets_[i].get();
        for (size_t j = 0; j < entry->actions.size(); ++j) removeRunning(entry->actions[j]);
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetActions* entry = find(target);
    if (!entry) return;
    // compact() drops the manager's reference to the target, which could be the last one; this
    // keeps the node alive until the function returns.
    RefPtr<Node> keep(target);
    for (size_t j = 0; j < entry->actions.size(); ++j) removeRunning(entry->actions[j]);
    compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : targets_) {
        for (size_t j = 0; j < entry->actions.size(); ++j) {
            if (!entry->actions[j].removed && entry->actions[j].action.get() == action) {
                removeRunning(entry->actions[j]);
                compact();
                // Must leave the loop here: stop() may have added a target and compact() may have
                // erased one, and either invalidates the loop's iterator.
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) return;
    TargetActions* entry = find(target);
    if (!entry) return;
    for (size_t j = 0; j < entry->actions.size(); ++j) {
        Running& r = entry->actions[j];
        if (!r.removed && r.action->getTag() == tag) {
            removeRunning(r);
            break;
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    TargetActions* entry = find(target);
    if (!entry) return nullptr;
    for (const Running& r : entry->actions)
        if (!r.removed && r.action->getTag() == tag) return r.action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    TargetActions* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Running& r) { return !r.removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetActions* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetActions* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    TargetActions* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::beginFrame() { frameOpen_ = true; }

void ActionManager::update(float dt) {
    if (busy_ > 0) return;  // an action that ticks the manager again is ignored
    ++busy_;
    // Targets added during this update lie beyond this count; their actions are not due until the
    // next update anyway.
    const size_t targetCount = targets_.size();
    for (size_t i = 0; i < targetCount; ++i) {
        TargetActions* entry = targets_[i].get();
        // The target stays alive while its actions run, even if one of them removes all
        // of them (which would otherwise let the manager drop it).
        for (size_t j = 0; j < entry->actions.size(); ++j) {
            // Tested before each action, so one that pauses its own target also holds back the
            // actions after it in this update.
            if (entry->paused) break;
            if (entry->actions[j].removed || entry->actions[j].firstUpdate > updateNumber_)
                continue;
            // Holds its own reference, because the step may add actions and so move the list's
            // elements.
            RefPtr<Action> action = entry->actions[j].action;
            action->step(dt);
            // The step may have added actions (moving the list) or removed this one.
            if (entry->actions[j].removed) continue;
            if (action->isDone()) removeRunning(entry->actions[j]);
        }
    }
    ++updateNumber_;
    frameOpen_ = false;
    --busy_;
    compact();
}

void ActionManager::compact() {
    if (busy_ > 0 || compacting_) return;
    compacting_ = true;
    // Released only once the lists are consistent: dropping an action or a target may run
    // destructors that call back in here.
    std::vector<RefPtr<Action>> droppedActions;
    std::vector<RefPtr<Node>> droppedTargets;
    for (auto& entry : targets_) {
        auto& list = entry->actions;
        for (auto& r : list)
            if (r.removed) droppedActions.push_back(std::move(r.action));
        list.erase(std::remove_if(list.begin(), list.end(), [](const Running& r) { return r.removed; }),
                   list.end());
    }
    for (size_t i = 0; i < targets_.size();) {
        if (targets_[i]->actions.empty()) {
            // The map key is read from the target, so this must come before the target is moved
            // out.
            byTarget_.erase(targets_[i]->target.get());
            droppedTargets.push_back(std::move(targets_[i]->target));
            targets_.erase(targets_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Cleared before the releases below, so that a destructor calling back in can compact the
    // lists itself. Actions are released before targets, so the manager's hold on a node outlasts
    // its hold on that node's actions.
    compacting_ = false;
    droppedActions.clear();
    droppedTargets.clear();
}

}  // namespace eng
