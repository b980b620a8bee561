#pragma once
// The platform log. Priorities are the phone platform's: 2 verbose .. 7 fatal.
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum LogPriority {
    LOG_VERBOSE = 2,
    LOG_DEBUG = 3,
    LOG_INFO = 4,
    LOG_WARN = 5,
    LOG_ERROR = 6,
    LOG_FATAL = 7,
};

void log(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The same with the text already formatted (no format interpretation).
void logText(int priority, const std::string& tag, const std::string& text);

struct LogLine {
    int priority;
    std::string tag;
    std::string text;
    bool operator==(const LogLine& o) const {
        return priority == o.priority && tag == o.tag && text == o.text;
    }
};

// Where lines go. Without a sink they are written to stderr as "W/tag: text".
using LogSink = std::function<void(const LogLine&)>;
void setLogSink(LogSink sink);

// Collects every line logged while it lives instead of writing them out (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(int priority, const std::string& tag, const std::string& text) const;
    // Lines whose text contains `fragment`.
    std::vector<LogLine> matching(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

}  // namespace eng
