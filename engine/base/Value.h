#pragma once
// Immutable boxed values: text, integer, float and boolean objects.
#include <string>
#include <typeinfo>

#include "engine/base/Ref.h"

namespace eng {

class String : public Ref {
public:
    explicit String(std::string text = {}) : text_(std::move(text)) {}
    static RefPtr<String> create(std::string text);
    static RefPtr<String> createWithFormat(const char* format, ...)
        __attribute__((format(printf, 1, 2)));
    // Null when the file cannot be read (see FileUtils for the path rules).
    static RefPtr<String> createWithContentsOfFile(const std::string& path);

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    size_t length() const { return text_.size(); }
    // Leading integer of the text, 0 when there is none (like atoi, without its overflow UB).
    int intValue() const { return intValueOf(text_.data(), text_.data() + text_.size()); }
    // The same conversion of the characters [begin, end), without making a string.
    static int intValueOf(const char* begin, const char* end);
    bool isEqual(const Ref* other) const;

private:
    std::string text_;
};

class Integer final : public Ref {
public:
    explicit Integer(int value = 0) : value_(value) {}
    static RefPtr<Integer> create(int value) { return makeRef<Integer>(value); }
    // One shared object per value from kSharedMin to kSharedMax, made on first use and never
    // released; a new object for any other value. For values held many times over (cell
    // values, positions, marks, history entries) where only the value matters.
    static RefPtr<Integer> createShared(int value);
    static constexpr int kSharedMin = -128;
    static constexpr int kSharedMax = 16383;
    int getValue() const { return value_; }

private:
    int value_;
};

// The integer object `object` is, or null. Integer has no subclasses, so an exact type test
// answers the kind test at the cost of one comparison; cell values are read this way many
// times per change.
inline const Integer* asInteger(const Ref* object) {
    return object && typeid(*object) == typeid(Integer) ? static_cast<const Integer*>(object) : nullptr;
}

class Float : public Ref {
public:
    explicit Float(float value = 0) : value_(value) {}
    static RefPtr<Float> create(float value) { return makeRef<Float>(value); }
    float getValue() const { return value_; }

private:
    float value_;
};

class Bool : public Ref {
public:
    explicit Bool(bool value = false) : value_(value) {}
    static RefPtr<Bool> create(bool value) { return makeRef<Bool>(value); }
    bool getValue() const { return value_; }

private:
    bool value_;
};

}  // namespace eng
