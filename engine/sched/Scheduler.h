#pragma once
// Timed calls driven by the director's frame ticks: a handler bound to a target runs every
// frame or every `interval` seconds, a given number of times, optionally after a first delay.
// Time only moves when update(dt) is called, so tests tick it and never sleep.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    // `repeat` counts the runs after the first one; this value never ends.
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffeu;

    // Identifies one timer of a target: a member-function pointer or a chosen name.
    class Key {
    public:
        template <class T>
        static Key of(void (T::*handler)(float)) {
            static_assert(sizeof(handler) <= kBytes, "member pointer too large for a key");
            Key k;
            std::memcpy(k.bytes_, &handler, sizeof(handler));
            return k;
        }
        static Key named(const std::string& name) {
            Key k;
            k.name_ = name;
            k.isNamed_ = true;
            return k;
        }
        bool operator==(const Key& o) const {
            return isNamed_ == o.isNamed_ && name_ == o.name_ &&
                   std::memcmp(bytes_, o.bytes_, kBytes) == 0;
        }

    private:
        static constexpr size_t kBytes = 4 * sizeof(void*);
        unsigned char bytes_[kBytes] = {};
        std::string name_;
        bool isNamed_ = false;
    };

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Schedules `handler` on `target` (retained until the timer ends or is unscheduled).
    // interval 0 runs every frame. With delay > 0 the first run comes after `delay` seconds,
    // the next ones every `interval`; without, the first run comes after one interval.
    // Scheduling a key that is already scheduled on the target changes that timer (and
    // restarts its time). `paused` is the target's state when it has no timer yet; a target
    // that already has timers keeps its state.
    template <class T>
    void schedule(void (T::*handler)(float), T* target, float interval, unsigned int repeat,
                  float delay, bool paused) {
        static_assert(std::is_base_of<Ref, T>::value, "scheduler targets are Ref objects");
        scheduleKeyed(Key::of(handler), [target, handler](float dt) { (target->*handler)(dt); },
                      target, interval, repeat, delay, paused);
    }
    template <class T>
    void schedule(void (T::*handler)(float), T* target, float interval, bool paused) {
        schedule(handler, target, interval, REPEAT_FOREVER, 0.0f, paused);
    }
    // The same with a function; `key` names it for unscheduling.
    void schedule(const std::string& key, Callback callback, Ref* target, float interval,
                  unsigned int repeat, float delay, bool paused) {
        scheduleKeyed(Key::named(key), std::move(callback), target, interval, repeat, delay,
                      paused);
    }
    // Runs once, `delay` seconds from now (0: at the next update).
    template <class T>
    void scheduleOnce(void (T::*handler)(float), T* target, float delay, bool paused = false) {
        schedule(handler, target, 0.0f, 0u, delay, paused);
    }
    void scheduleOnce(const std::string& key, Callback callback, Ref* target, float delay,
                      bool paused = false) {
        schedule(key, std::move(callback), target, 0.0f, 0u, delay, paused);
    }

    template <class T>
    void unschedule(void (T::*handler)(float), T* target) {
        unscheduleKeyed(Key::of(handler), target);
    }
    void unschedule(const std::string& key, Ref* target) { unscheduleKeyed(Key::named(key), target); }
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    template <class T>
    bool isScheduled(void (T::*handler)(float), T* target) const {
        return isScheduledKeyed(Key::of(handler), target);
    }
    bool isScheduled(const std::string& key, Ref* target) const {
        return isScheduledKeyed(Key::named(key), target);
    }
    // Live timers of `target`.
    size_t timerCount(Ref* target) const;

    // A paused target's timers keep their time and do not run until it is resumed. The state
    // lives with the target's timers: a target without timers has none to pause.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Advances every timer by dt. Handlers may schedule and unschedule anything, themselves
    // included; timers scheduled during an update first run at the next one.
    void update(float dt);

private:
    struct Timer;
    struct TargetTimers;

    void scheduleKeyed(const Key& key, Callback callback, Ref* target, float interval,
                       unsigned int repeat, float delay, bool paused);
    void unscheduleKeyed(const Key& key, Ref* target);
    bool isScheduledKeyed(const Key& key, Ref* target) const;
    TargetTimers* find(Ref* target) const;
    std::shared_ptr<Timer> findTimer(TargetTimers& entry, const Key& key) const;
    void runTimer(Timer& timer, float dt);
    // Drops ended timers and targets without timers, unless an update is running.
    void compact();

    std::vector<std::unique_ptr<TargetTimers>> targets_;  // in order of first scheduling
    std::unordered_map<Ref*, TargetTimers*> byTarget_;
    uint64_t updateNumber_ = 0;
    bool updating_ = false;
    bool compacting_ = false;
};

}  // namespace eng
