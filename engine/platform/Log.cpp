/*
 * Sends log lines to a replaceable sink, or to stderr when there is none. log formats its
 * arguments and passes the text to logText, where the destination is chosen. LogCapture installs a
 * sink that stores lines for later searching.
 */
#include "engine/platform/Log.h"

#include "engine/base/StringFormat.h"

#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {

// Built on first use, so logging works even during static initialisation.
LogSink& sink() {
    static LogSink installed;
    return installed;
}

char priorityLetter(int priority) {
    switch (priority) {
        case LOG_VERBOSE: return 'V';
        case LOG_DEBUG: return 'D';
        case LOG_INFO: return 'I';
        case LOG_WARN: return 'W';
        case LOG_ERROR: return 'E';
        case LOG_FATAL: return 'F';
        default: return '?';
    }
}

}  // namespace

void logText(int priority, const std::string& tag, const std::string& text) {
    // An empty std::function tests false, which is how setLogSink(nullptr) brings back stderr.
    if (sink()) {
        sink()(LogLine{priority, tag, text});
        return;
    }
    std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag.c_str(), text.c_str());
}

void log(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatText(format, args);
    va_end(args);
    logText(priority, tag ? tag : "", text);
}

void setLogSink(LogSink newSink) { sink() = std::move(newSink); }

LogCapture::LogCapture() {
    // The sink keeps this object's address, so it must be removed before the object goes.
    setLogSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { setLogSink(nullptr); }

bool LogCapture::contains(int priority, const std::string& tag, const std::string& text) const {
    // Matches whole lines exactly; matching() accepts a fragment of the text.
    for (const auto& line : lines_)
        if (line == LogLine{priority, tag, text}) return true;
    return false;
}

std::vector<LogLine> LogCapture::matching(const std::string& fragment) const {
    std::vector<LogLine> found;
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) found.push_back(line);
    return found;
}

}  // namespace eng
