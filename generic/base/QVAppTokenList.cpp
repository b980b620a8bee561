/*
 * Keeps one list in two forms, the text read with its integers or an array of objects, and array_
 * decides which one answers. Once getArray() has made the array, count, values and joined text
 * come from it, and the text read is no longer consulted.
 */
#include "generic/base/QVAppTokenList.h"

#include <cstring>

#include "engine/base/Value.h"
#include "generic/base/QVAppBaseUtils.h"

namespace {

// A string token's integer conversion, or an integer object's value.
int tokenValue(const eng::Ref* token) {
    if (const eng::Integer* number = eng::asInteger(token)) return number->getValue();
    if (auto* text = dynamic_cast<const eng::String*>(token)) return text->intValue();
    return 0;
}

}  // namespace

void QVAppTokenList::readText(const char* text) { readText(text ? text : "", text ? std::strlen(text) : 0); }

void QVAppTokenList::readText(const char* text, size_t length) {
    text_.assign(text, length);
    textValues_ = QVAppBaseUtils::integerComponentsSeparatedByString(text_, " ");
    array_ = nullptr;
    isNull_ = false;
}

void QVAppTokenList::setArray(eng::Array* array) {
    text_.clear();
    textValues_.clear();
    array_ = array;
    isNull_ = array == nullptr;
}

eng::Array* QVAppTokenList::getArray() const {
    // After setArray(nullptr) the text is empty too; without isNull_ this would split it into an
    // array instead of returning null.
    if (!array_ && !isNull_) array_ = QVAppBaseUtils::stringComponentsSeparatedByString(text_, " ");
    return array_.get();
}

const std::vector<int>& QVAppTokenList::getValues() const {
    if (!array_) return textValues_;
    // Refilled on every call, so a reference kept from an earlier call sees the new contents.
    arrayValues_.clear();
    for (const auto& token : *array_) arrayValues_.push_back(tokenValue(token.get()));
    return arrayValues_;
}

size_t QVAppTokenList::count() const { return array_ ? array_->count() : textValues_.size(); }

std::string QVAppTokenList::joinedText() const {
    if (!array_) return QVAppBaseUtils::componentsRejoinedByString(text_, " ");
    return QVAppBaseUtils::arrayComponentsJoinedByString(array_.get(), " ")->getString();
}
