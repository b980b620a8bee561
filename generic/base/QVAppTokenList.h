#pragma once
// A list of values as the documents store it: tokens separated by single spaces. Read from a
// document it keeps the text and its tokens as integers, which is what the board reads, and
// makes the string objects of the tokens only when someone asks for them. Filled by the board
// it holds the array given (integer objects).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

class QVAppTokenList {
public:
    QVAppTokenList() = default;

    // The tokens of `text` (split at single spaces, empty pieces left out); the second form
    // reads the first `length` characters only.
    void readText(const char* text);
    void readText(const char* text, size_t length);
    // The array itself, not a copy; null leaves no list (getArray() gives null).
    void setArray(eng::Array* array);

    // The tokens as objects: the array given, or new string objects of the text read (made on
    // the first call and kept).
    eng::Array* getArray() const;
    // The tokens as integers, each read as its string object's integer conversion (0 for a
    // token that is no number); integer objects give their value.
    const std::vector<int>& getValues() const;
    size_t count() const;
    // The tokens joined by single spaces: the text the documents write.
    std::string joinedText() const;

private:
    // While the list holds read text and no array was asked for, the integers are those of
    // the text; once there is an array they are read from it, so that they follow it.
    std::string text_;
    std::vector<int> textValues_;
    mutable eng::RefPtr<eng::Array> array_;
    mutable std::vector<int> arrayValues_;
    bool isNull_ = false;
};
