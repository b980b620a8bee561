#include "engine/sched/Clock.h"

#include <sys/time.h>
#include <time.h>

#include <cmath>

namespace eng {

namespace {
Clock* installedClock = nullptr;
}

double Clock::nowSeconds() const {
    TimeValue t = now();
    return static_cast<double>(t.seconds) + static_cast<double>(t.microseconds) / 1e6;
}

Clock& Clock::current() {
    static SystemClock system;
    return installedClock ? *installedClock : system;
}

void Clock::setCurrent(Clock* clock) { installedClock = clock; }

TimeValue SystemClock::now() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {static_cast<int64_t>(tv.tv_sec), static_cast<int64_t>(tv.tv_usec)};
}

int64_t SystemClock::steadyWholeSeconds() const {
    timespec ts{};
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return nowWholeSeconds();
    return static_cast<int64_t>(ts.tv_sec);
}

namespace {
// Whole microseconds, so that repeated advances do not drift.
TimeValue fromMicroseconds(int64_t total) {
    int64_t whole = total / 1000000;
    int64_t micro = total % 1000000;
    if (micro < 0) {
        micro += 1000000;
        --whole;
    }
    return {whole, micro};
}
int64_t toMicroseconds(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e6)); }
}  // namespace

void ManualClock::set(double seconds) { value_ = fromMicroseconds(toMicroseconds(seconds)); }

void ManualClock::advance(double seconds) {
    value_ = fromMicroseconds(value_.seconds * 1000000 + value_.microseconds + toMicroseconds(seconds));
}

}  // namespace eng
