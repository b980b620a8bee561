#include "engine/sched/Sequence.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float sum = 0;
    for (const auto& a : actions) sum += a->getDuration();
    return sum;
}
}  // namespace

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(0), actions_(std::move(actions)) {
    actions_.erase(std::remove(actions_.begin(), actions_.end(), nullptr), actions_.end());
    duration_ = totalDuration(actions_);
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return RefPtr<Sequence>(new Sequence(std::move(actions)));
}

RefPtr<Sequence> Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({RefPtr<FiniteTimeAction>(first), RefPtr<FiniteTimeAction>(second)});
}

RefPtr<Sequence> Sequence::createWithArray(Array* actions) {
    std::vector<RefPtr<FiniteTimeAction>> list;
    if (actions) {
        for (const auto& item : *actions) {
            if (auto* a = refCast<FiniteTimeAction>(item)) list.emplace_back(a);
            else log(LOG_WARN, "engine", "Sequence: skipped an element that is not a timed action");
        }
    }
    return create(std::move(list));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    unused_ = 0;
    // The first action starts with the sequence, as it would on its own; each later one
    // starts when its predecessor ends, so it sees the state that one left.
    if (!actions_.empty()) {
        actions_[0]->startWithTarget(target);
        currentStarted_ = true;
    }
}

void Sequence::step(float dt) {
    dt = std::max(0.0f, dt);
    elapsed_ += dt;
    float remaining = dt;
    while (current_ < actions_.size()) {
        if (!target_) return;  // stopped by one of its own calls
        RefPtr<FiniteTimeAction> action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        action->step(remaining);
        if (!target_) return;
        if (!action->isDone()) return;
        remaining = action->getUnusedTime();
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
    unused_ = remaining;
}

void Sequence::stop() {
    for (size_t i = current_; i < actions_.size(); ++i) {
        // The running one is stopped; the ones still to come are stopped too, which drops
        // the objects their calls would have kept alive.
        actions_[i]->stop();
    }
    currentStarted_ = false;
    current_ = actions_.size();
    ActionInterval::stop();
}

bool Sequence::isDone() const { return current_ >= actions_.size(); }

float Sequence::getUnusedTime() const { return unused_; }

}  // namespace eng
