#include "engine/sched/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {
// Frame times are float sums; a tick that reaches a due time to within a microsecond has
// reached it (0.1 s ticked six times is 0.6 s).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Timer {
    Key key;
    Callback callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned int repeat = 0;
    unsigned int timesRun = 0;
    bool delayPending = false;
    bool removed = false;
    // The first update that may run this timer; one scheduled during an update waits for
    // the next.
    uint64_t firstUpdate = 0;
};

struct Scheduler::TargetTimers {
    RefPtr<Ref> target;
    std::vector<std::shared_ptr<Timer>> timers;
    bool paused = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    updating_ = false;
    unscheduleAll();
}

Scheduler::TargetTimers* Scheduler::find(Ref* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

std::shared_ptr<Scheduler::Timer> Scheduler::findTimer(TargetTimers& entry, const Key& key) const {
    for (auto& t : entry.timers)
        if (!t->removed && t->key == key) return t;
    return nullptr;
}

void Scheduler::scheduleKeyed(const Key& key, Callback callback, Ref* target, float interval,
                              unsigned int repeat, float delay, bool paused) {
    if (!target || !callback) return;
    TargetTimers* entry = find(target);
    if (!entry) {
        auto fresh = std::make_unique<TargetTimers>();
        fresh->target = target;
        fresh->paused = paused;
        entry = fresh.get();
        byTarget_[target] = entry;
        targets_.push_back(std::move(fresh));
    }
    std::shared_ptr<Timer> timer = findTimer(*entry, key);
    if (!timer) {
        timer = std::make_shared<Timer>();
        timer->key = key;
        entry->timers.push_back(timer);
    }
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->delayPending = delay > 0.0f;
    timer->elapsed = 0;
    timer->repeat = repeat;
    timer->timesRun = 0;
    timer->firstUpdate = updating_ ? updateNumber_ + 1 : updateNumber_;
}

void Scheduler::unscheduleKeyed(const Key& key, Ref* target) {
    TargetTimers* entry = find(target);
    if (!entry) return;
    if (auto timer = findTimer(*entry, key)) timer->removed = true;
    compact();
}

bool Scheduler::isScheduledKeyed(const Key& key, Ref* target) const {
    TargetTimers* entry = find(target);
    return entry && findTimer(*entry, key) != nullptr;
}

size_t Scheduler::timerCount(Ref* target) const {
    TargetTimers* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->timers.begin(), entry->timers.end(),
                                             [](const auto& t) { return !t->removed; }));
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    TargetTimers* entry = find(target);
    if (!entry) return;
    for (auto& t : entry->timers) t->removed = true;
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : targets_)
        for (auto& t : entry->timers) t->removed = true;
    compact();
}

void Scheduler::pauseTarget(Ref* target) {
    if (TargetTimers* entry = find(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (TargetTimers* entry = find(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    TargetTimers* entry = find(target);
    return entry && entry->paused;
}

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    double due = timer.delayPending ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeEpsilon < due) return;
    float passed = static_cast<float>(timer.elapsed);
    // Time past the due point counts towards the next run, except when one frame spans more
    // than a whole interval: then the timer runs once and starts afresh rather than firing
    // a burst of catch-up calls.
    double over = timer.elapsed - due;
    timer.elapsed = (timer.interval > 0 && over < timer.interval) ? std::max(0.0, over) : 0.0;
    timer.delayPending = false;
    bool last = timer.repeat != REPEAT_FOREVER && timer.timesRun >= timer.repeat;
    ++timer.timesRun;
    // Marked before the call so that a handler that schedules itself again gets a new timer.
    if (last) timer.removed = true;
    Callback call = timer.callback;  // the handler may replace the timer's callback
    call(passed);
}

void Scheduler::update(float dt) {
    if (updating_) return;  // a handler that ticks the scheduler again is ignored
    updating_ = true;
    const size_t targetCount = targets_.size();
    for (size_t i = 0; i < targetCount; ++i) {
        TargetTimers* entry = targets_[i].get();
        for (size_t j = 0; j < entry->timers.size(); ++j) {
            if (entry->paused) break;  // also when a handler just paused its own target
            std::shared_ptr<Timer> timer = entry->timers[j];
            if (timer->removed || timer->firstUpdate > updateNumber_) continue;
            runTimer(*timer, dt);
        }
    }
    ++updateNumber_;
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    if (updating_ || compacting_) return;
    compacting_ = true;
    // What is dropped is released only after the lists are consistent again: releasing a
    // target or a callback's captures may run destructors that call back in here.
    std::vector<std::shared_ptr<Timer>> droppedTimers;
    std::vector<RefPtr<Ref>> droppedTargets;
    for (auto& entry : targets_) {
        auto& timers = entry->timers;
        auto keep = std::stable_partition(timers.begin(), timers.end(),
                                          [](const auto& t) { return !t->removed; });
        droppedTimers.insert(droppedTimers.end(), std::make_move_iterator(keep),
                             std::make_move_iterator(timers.end()));
        timers.erase(keep, timers.end());
    }
    for (size_t i = 0; i < targets_.size();) {
        if (targets_[i]->timers.empty()) {
            byTarget_.erase(targets_[i]->target.get());
            droppedTargets.push_back(std::move(targets_[i]->target));
            targets_.erase(targets_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    compacting_ = false;
    droppedTimers.clear();
    droppedTargets.clear();
}

}  // namespace eng
