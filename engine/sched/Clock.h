#pragma once
// The only source of wall-clock time in the core. Tests and scripted hosts install a
// ManualClock so that touch times and play times are exact and nothing ever sleeps.
#include <cstdint>

namespace eng {

struct TimeValue {
    int64_t seconds = 0;
    int64_t microseconds = 0;  // 0..999999
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeValue now() const = 0;

    // Seconds with microseconds, as a double.
    double nowSeconds() const;
    // Whole seconds (what time() would give).
    int64_t nowWholeSeconds() const { return now().seconds; }
    // Whole seconds of a clock that only moves forward at the pace of real time, for lengths
    // of time (the play clock): setting the date forward or back does not move it. Its zero
    // is arbitrary. A manual clock has no other time than its own.
    virtual int64_t steadyWholeSeconds() const { return nowWholeSeconds(); }

    // The clock everyone reads; the system clock unless a test or host installed another.
    static Clock& current();
    // Installs `clock` (not owned; nullptr restores the system clock).
    static void setCurrent(Clock* clock);
};

class SystemClock : public Clock {
public:
    TimeValue now() const override;
    int64_t steadyWholeSeconds() const override;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(double startSeconds = 0) { set(startSeconds); }
    TimeValue now() const override { return value_; }
    void set(double seconds);
    void advance(double seconds);

private:
    TimeValue value_;
};

// Installs a manual clock for the lifetime of the guard (tests).
class ScopedManualClock {
public:
    explicit ScopedManualClock(double startSeconds = 1000000000.0) : clock_(startSeconds) {
        Clock::setCurrent(&clock_);
    }
    ~ScopedManualClock() { Clock::setCurrent(nullptr); }
    ManualClock& clock() { return clock_; }
    void advance(double seconds) { clock_.advance(seconds); }

private:
    ManualClock clock_;
};

}  // namespace eng
