/*
 * Formats in two passes: the first measures the text, the second writes it into a string of that
 * size.
 */
#include "engine/base/StringFormat.h"

#include <cstdio>

namespace eng {

std::string formatText(const char* format, va_list args) {
    // Measuring uses up its argument list, so it gets a copy.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error and an empty result both give an empty string.
    if (needed <= 0) return {};
    std::string text(static_cast<size_t>(needed), '\0');
    std::vsnprintf(&text[0], text.size() + 1, format, args);
    return text;
}

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatText(format, args);
    va_end(args);
    return text;
}

}  // namespace eng
