#include "engine/sched/Clock.h"

#include <sys/time.h>
#include <time.h>

#include <cmath>
#include <cstdint>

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
// A time past what the count holds stops at its end (a host may ask for any number).
int64_t toMicroseconds(double seconds) {
    const double micro = seconds * 1e6;
    if (std::isnan(micro)) return 0;
    if (micro >= 9.2e18) return INT64_MAX;
    if (micro <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(std::llround(micro));
}
int64_t saturatedSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT64_MAX : INT64_MIN;
}
}  // namespace

void ManualClock::set(double seconds) { value_ = fromMicroseconds(toMicroseconds(seconds)); }

void ManualClock::advance(double seconds) {
    // The value came from a count of microseconds, so it turns back into one exactly.
    value_ = fromMicroseconds(saturatedSum(value_.seconds * 1000000 + value_.microseconds, toMicroseconds(seconds)));
}

}  // namespace eng
