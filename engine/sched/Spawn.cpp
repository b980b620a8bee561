/*
 * Runs several timed actions side by side on one target. Each step offers the same dt to the
 * unfinished actions; finished_ matches actions_ index by index and records which have ended, so
 * an ended action is stopped once and not stepped again. The spawn is done when all flags are set,
 * and the unused time it then reports lets an enclosing sequence carry on with it.
 */
#include "engine/sched/Spawn.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/platform/Log.h"

namespace eng {

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(0), actions_(std::move(actions)) {
    // Nulls are dropped first, since the loops here and in the other methods dereference each
    // element.
    actions_.erase(std::remove(actions_.begin(), actions_.end(), nullptr), actions_.end());
    for (const auto& a : actions_) duration_ = std::max(duration_, a->getDuration());
    finished_.assign(actions_.size(), false);
}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return RefPtr<Spawn>(new Spawn(std::move(actions)));
}

RefPtr<Spawn> Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({RefPtr<FiniteTimeAction>(first), RefPtr<FiniteTimeAction>(second)});
}

RefPtr<Spawn> Spawn::createWithArray(Array* actions) {
    std::vector<RefPtr<FiniteTimeAction>> list;
    if (actions) {
        for (const auto& item : *actions) {
            if (auto* a = refCast<FiniteTimeAction>(item)) list.emplace_back(a);
            else log(LOG_WARN, "engine", "Spawn: skipped an element that is not a timed action");
        }
    }
    return create(std::move(list));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    unused_ = 0;
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::step(float dt) {
    dt = std::max(0.0f, dt);
    elapsed_ += dt;
    float unused = dt;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!target_) return;  // stopped by one of its own calls
        if (finished_[i]) continue;
        RefPtr<FiniteTimeAction> action = actions_[i];
        action->step(dt);
        if (!target_) return;
        if (action->isDone()) {
            finished_[i] = true;
            // With a dt of 0.5, actions that leave 0.3 and 0.1 over bring this down to 0.1.
            unused = std::min(unused, action->getUnusedTime());
            action->stop();
        }
    }
    // The spawn ends with the action that ends last, which leaves the least time over.
    if (isDone()) unused_ = unused;
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            // Flagged before the call, so a stop() re-entered from the action's own stop() skips
            // it.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

bool Spawn::isDone() const {
    // all_of is true for an empty range, so a spawn without actions is done at once and its step
    // leaves the whole dt over.
    return std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

float Spawn::getUnusedTime() const { return unused_; }

}  // namespace eng
