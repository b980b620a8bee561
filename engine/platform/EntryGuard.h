#pragma once
// The one guard every exported entry point runs its body in: a C++ exception (an allocation
// that fails under a memory limit, a container's range check) never unwinds into the host's
// runtime, which would abort the process. The exception is caught and logged at error
// priority with the entry's name and what it said, and the entry answers its default, as it
// does for an argument it refuses.
#include <exception>
#include <utility>

namespace eng {

// Logs that `entry` stopped on an exception; never throws (a log it cannot format is dropped).
void logEntryException(const char* entry, const char* what) noexcept;

// `body()` or, when it throws, `fallback`.
template <typename Result, typename Body>
Result guardEntry(const char* entry, Result fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& exception) {
        logEntryException(entry, exception.what());
    } catch (...) {
        logEntryException(entry, "an exception of no standard type");
    }
    return fallback;
}

// The same for an entry without a result.
template <typename Body>
void guardEntry(const char* entry, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& exception) {
        logEntryException(entry, exception.what());
    } catch (...) {
        logEntryException(entry, "an exception of no standard type");
    }
}

}  // namespace eng
