/*
 * Builds notifications from a plain text name. The short create forwards to the long one, which
 * wraps the name in a string object, and the constructor stores all five parts; nothing here
 * changes them afterwards.
 */
#include "generic/model/QVGenModelUpdateNotification.h"

QVGenModelUpdateNotification::QVGenModelUpdateNotification(eng::String* name, eng::Ref* sender,
                                                           int cellIndex, eng::Ref* oldValue,
                                                           eng::Ref* newValue)
    : name_(name), sender_(sender), cellIndex_(cellIndex), oldValue_(oldValue),
      newValue_(newValue) {}

eng::RefPtr<QVGenModelUpdateNotification> QVGenModelUpdateNotification::create(
    const std::string& name, eng::Ref* sender) {
    return create(name, sender, -1, nullptr, nullptr);
}

eng::RefPtr<QVGenModelUpdateNotification> QVGenModelUpdateNotification::create(
    const std::string& name, eng::Ref* sender, int cellIndex, eng::Ref* oldValue,
    eng::Ref* newValue) {
    // Held in a local so the string lives until name_ has its own reference.
    auto text = eng::String::create(name);
    return eng::makeRef<QVGenModelUpdateNotification>(text.get(), sender, cellIndex, oldValue,
                                                       newValue);
}
