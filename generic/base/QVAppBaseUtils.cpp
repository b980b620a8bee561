#include "generic/base/QVAppBaseUtils.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"

const char* const QVAppBaseUtils::HOST_CLASS = "com/quovelle/generic/GenAppUtils";
const char* const QVAppBaseUtils::FALLBACK_LOG_TAG = "navora-core";

eng::RefPtr<eng::String> QVAppBaseUtils::familyName;

// --- token lists --------------------------------------------------------------------------

eng::RefPtr<eng::Array> QVAppBaseUtils::stringComponentsSeparatedByString(const std::string& text,
                                                                      const std::string& separator) {
    auto pieces = eng::Array::create();
    if (separator.empty()) {
        // Nothing to split at: the whole text is the one piece.
        if (!text.empty()) pieces->addObject(eng::String::create(text).get());
        return pieces;
    }
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string::npos;
         found = text.find(separator, start)) {
        if (found > start) pieces->addObject(eng::String::create(text.substr(start, found - start)).get());
        start = found + separator.size();
    }
    if (start < text.size()) pieces->addObject(eng::String::create(text.substr(start)).get());
    return pieces;
}

eng::RefPtr<eng::Array> QVAppBaseUtils::stringComponentsSeparatedByString(const eng::String* text,
                                                                      const std::string& separator) {
    return stringComponentsSeparatedByString(text ? text->getString() : std::string(), separator);
}

eng::RefPtr<eng::String> QVAppBaseUtils::arrayComponentsJoinedByString(const eng::Array* array,
                                                                   const std::string& separator) {
    std::string joined;
    if (array) {
        const size_t count = array->count();
        for (size_t i = 0; i < count; ++i) {
            eng::Ref* element = array->objectAtIndex(i);
            if (auto* text = dynamic_cast<eng::String*>(element))
                joined += text->getString();
            else if (auto* number = dynamic_cast<eng::Integer*>(element))
                joined += std::to_string(number->getValue());
            if (i + 1 < count) joined += separator;
        }
    }
    return eng::String::create(std::move(joined));
}

// --- the family and the puzzle directories ------------------------------------------------

eng::String* QVAppBaseUtils::getFamilyName() {
    if (!familyName) {
        eng::HostValue answer;
        if (!eng::JavaBridge::callStatic(HOST_CLASS, "getFamilyName", "()Ljava/lang/String;", {},
                                         &answer)) {
            // The family name is the usual tag, and it is the very thing missing.
            eng::log(eng::LOG_ERROR, FALLBACK_LOG_TAG, "%s/getFamilyName() not found", HOST_CLASS);
            return nullptr;
        }
        familyName = eng::String::create(answer.text);
    }
    return familyName.get();
}

std::string QVAppBaseUtils::getLogTag() {
    eng::String* family = getFamilyName();
    return family ? family->getString() : std::string(FALLBACK_LOG_TAG);
}

bool QVAppBaseUtils::isSafePuzzleId(const std::string& id) {
    // The empty identifier and "." would make the puzzles directory itself (".../puzzles//"
    // or ".../puzzles/./.") the puzzle's directory, shared by every puzzle that has no name.
    if (id.empty() || id == ".") return false;
    return id.find('/') == std::string::npos && id.find('\\') == std::string::npos &&
           id.find("..") == std::string::npos && id.find('\0') == std::string::npos;
}

eng::RefPtr<eng::String> QVAppBaseUtils::getDataDir(const std::string& id) {
    // The identifier comes from outside; it must never lead out of its puzzle directory.
    if (!isSafePuzzleId(id)) {
        eng::log(eng::LOG_ERROR, getLogTag().c_str(),
                 "QVAppUtils::getDataDir -> puzzle identifier %s names no directory", id.c_str());
        return eng::String::create("");
    }
    eng::String* family = getFamilyName();
    const std::string parent = id.size() < 2 ? id : id.substr(0, id.size() - 2);
    return eng::String::createWithFormat(
        "%s%s/puzzles/%s/%s", eng::FileUtils::getInstance()->getWritablePath().c_str(),
        family ? family->getCString() : "", parent.c_str(), id.c_str());
}

eng::RefPtr<eng::String> QVAppBaseUtils::getDataDir(const eng::String* id) {
    return getDataDir(id ? id->getString() : std::string());
}

void QVAppBaseUtils::resetFamilyName() { familyName = nullptr; }
