#pragma once
// The text of a document's list of values, with every white space between values made a
// space. The documents we write separate values by single spaces, but XML reads line breaks
// and tabs as the same white space, and a list written by hand or by another tool may be
// broken over lines or indented. Split at spaces alone, a value, the line break after it and
// the next value would make one token, read as the first value only, and every later value
// would land one cell early.
#include <cstring>
#include <string>

class QVGenFormatTokenText {
public:
    explicit QVGenFormatTokenText(const char* text) : text_(text ? text : "") {
        // The usual list has no other white space and is read in place.
        if (!std::strpbrk(text_, "\t\n\r")) return;
        spaced_ = text_;
        for (char& c : spaced_)
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        text_ = spaced_.c_str();
    }
    QVGenFormatTokenText(const QVGenFormatTokenText&) = delete;
    QVGenFormatTokenText& operator=(const QVGenFormatTokenText&) = delete;

    const char* get() const { return text_; }

private:
    const char* text_;
    std::string spaced_;
};
