/*
 * Builds boxed strings from text, a printf-style format or a file, and turns text and ints into
 * the values that boxes hold. Integer boxes in a fixed range come from a lazily filled table, so
 * repeated values share one object; others are made fresh.
 */
#include "engine/base/Value.h"

#include <cctype>
#include <climits>
#include <cstdarg>

#include "engine/base/StringFormat.h"
#include "engine/platform/FileUtils.h"

namespace eng {

RefPtr<String> String::create(std::string text) { return makeRef<String>(std::move(text)); }

RefPtr<String> String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatText(format, args);
    va_end(args);
    return create(std::move(text));
}

RefPtr<String> String::createWithContentsOfFile(const std::string& path) {
    std::string content;
    if (!FileUtils::getInstance()->getContents(path, &content)) return nullptr;
    return create(std::move(content));
}

int String::intValueOf(const char* begin, const char* end) {
    const char* p = begin;
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = (*p++ == '-');
    long long value = 0;
    while (p < end && std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + (*p++ - '0');
        // Stopping here keeps `value` from overflowing however many digits follow. The bound is
        // INT_MAX + 1 so that "-2147483648" still converts exactly; "99999999999" stops at
        // 9999999999 and is clamped below.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

RefPtr<Integer> Integer::createShared(int value) {
    if (value < kSharedMin || value > kSharedMax) return create(value);
    // Each object is retained once here and never released, so it outlives every holder
    // whatever the order of static destruction; the table is plain static storage, which is
    // never destroyed either.
    static Integer* shared[kSharedMax - kSharedMin + 1];
    // Slot 0 holds -128, so value 0 uses slot 128.
    Integer*& slot = shared[value - kSharedMin];
    if (!slot) {
        slot = new Integer(value);
        slot->retain();
    }
    return slot;
}

bool String::isEqual(const Ref* other) const {
    // The cast gives null for a null or non-String object, which then compares unequal.
    auto* s = dynamic_cast<const String*>(other);
    return s && s->text_ == text_;
}

}  // namespace eng
