#include "generic/app/QVAppUtils.h"

#include <algorithm>
#include <unistd.h>

#include "engine/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/sched/ActionManager.h"
#include "engine/sched/DelayTime.h"
#include "engine/sched/Sequence.h"

const char* const QVAppUtils::HOST_CLASS = "com/quovelle/generic/GenAppUtils";
const char* const QVAppUtils::FALLBACK_LOG_TAG = "navora-core";

int QVAppUtils::deviceType = -1;
eng::RefPtr<eng::Node> QVAppUtils::actionsNode;
eng::RefPtr<eng::String> QVAppUtils::familyName;
float QVAppUtils::deviceDensity = 0.0f;
eng::Size QVAppUtils::deviceSize;

// --- delayed calls ------------------------------------------------------------------------

void QVAppUtils::runDelayed(eng::CallFunc* call, float delay, int tag) {
    // 1. The node lives outside every scene, so no scene change can stop its calls.
    if (!actionsNode) actionsNode = eng::Node::create();
    // 2.
    auto sequence = eng::Sequence::createWithTwoActions(eng::DelayTime::create(delay).get(), call);
    // 3.
    if (tag != 0) sequence->setTag(tag);
    // 4.
    actionsNode->runAction(sequence);
    // 5. A node outside the running scene has its actions paused.
    eng::Director::getInstance()->getActionManager()->resumeTarget(actionsNode.get());
}

void QVAppUtils::cancelPerformSelector(int tag) {
    if (actionsNode && tag != 0) actionsNode->stopActionByTag(tag);
}

// --- token lists --------------------------------------------------------------------------

eng::RefPtr<eng::Array> QVAppUtils::stringComponentsSeparatedByString(const std::string& text,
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

eng::RefPtr<eng::Array> QVAppUtils::stringComponentsSeparatedByString(const eng::String* text,
                                                                      const std::string& separator) {
    return stringComponentsSeparatedByString(text ? text->getString() : std::string(), separator);
}

eng::RefPtr<eng::String> QVAppUtils::arrayComponentsJoinedByString(const eng::Array* array,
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

eng::String* QVAppUtils::getFamilyName() {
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

std::string QVAppUtils::getLogTag() {
    eng::String* family = getFamilyName();
    return family ? family->getString() : std::string(FALLBACK_LOG_TAG);
}

bool QVAppUtils::isSafePuzzleId(const std::string& id) {
    // The empty identifier and "." would make the puzzles directory itself (".../puzzles//"
    // or ".../puzzles/./.") the puzzle's directory, shared by every puzzle that has no name.
    if (id.empty() || id == ".") return false;
    return id.find('/') == std::string::npos && id.find('\\') == std::string::npos &&
           id.find("..") == std::string::npos && id.find('\0') == std::string::npos;
}

eng::RefPtr<eng::String> QVAppUtils::getDataDir(const std::string& id) {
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

eng::RefPtr<eng::String> QVAppUtils::getDataDir(const eng::String* id) {
    return getDataDir(id ? id->getString() : std::string());
}

// --- device and host ----------------------------------------------------------------------

void QVAppUtils::logHostMethodMissing(const char* method) {
    eng::log(eng::LOG_ERROR, getLogTag().c_str(), "%s/%s() not found", HOST_CLASS, method);
}

bool QVAppUtils::isDeviceTablet() {
    if (deviceType == -1) {
        eng::HostValue answer;
        if (!eng::JavaBridge::callStatic(HOST_CLASS, "isDeviceTablet", "()Z", {}, &answer)) {
            logHostMethodMissing("isDeviceTablet");
            return false;
        }
        deviceType = answer.b ? 1 : 0;
    }
    return deviceType == 1;
}

void QVAppUtils::toastMessage(const char* text) {
    if (!text || !*text) return;
    if (!eng::JavaBridge::callStatic(HOST_CLASS, "toastMessage", "(Ljava/lang/String;)V",
                                     {eng::HostValue::ofText(text)}, nullptr))
        logHostMethodMissing("toastMessage");
}

void QVAppUtils::toastMessage(const eng::String* text) {
    toastMessage(text ? text->getCString() : nullptr);
}

eng::RefPtr<eng::String> QVAppUtils::getLocalizedString(const std::string& key) {
    eng::HostValue answer;
    if (!eng::JavaBridge::callStatic(HOST_CLASS, "getLocalizedString",
                                     "(Ljava/lang/String;)Ljava/lang/String;",
                                     {eng::HostValue::ofText(key)}, &answer)) {
        logHostMethodMissing("getLocalizedString");
        return nullptr;
    }
    return eng::String::create(answer.text);
}

eng::RefPtr<eng::String> QVAppUtils::getLocalizedString(const std::string& key,
                                                        const std::string& /*comment*/) {
    return getLocalizedString(key);
}

float QVAppUtils::getDeviceDensity() {
    if (deviceDensity == 0.0f) {
        eng::HostValue answer;
        if (!eng::JavaBridge::callStatic(HOST_CLASS, "getDeviceDensity", "()F", {}, &answer)) {
            logHostMethodMissing("getDeviceDensity");
            return 2.0f;
        }
        deviceDensity = answer.f;
    }
    return deviceDensity;
}

eng::Size QVAppUtils::getDeviceSize() {
    if (deviceSize.width == 0.0f && deviceSize.height == 0.0f) {
        eng::HostValue answer;
        if (!eng::JavaBridge::callStatic(HOST_CLASS, "getDeviceSize", "()Landroid/graphics/Point;",
                                         {}, &answer)) {
            logHostMethodMissing("getDeviceSize");
            return eng::Size();
        }
        const float x = static_cast<float>(answer.x);
        const float y = static_cast<float>(answer.y);
        deviceSize = eng::Size(std::min(x, y), std::max(x, y));
    }
    return deviceSize;
}

int64_t QVAppUtils::getFreeSystemMemory() {
    return static_cast<int64_t>(sysconf(_SC_AVPHYS_PAGES)) * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

int64_t QVAppUtils::getTotalSystemMemory() {
    return static_cast<int64_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

void QVAppUtils::resetHostAnswers() {
    deviceType = -1;
    familyName = nullptr;
    deviceDensity = 0.0f;
    deviceSize = eng::Size();
}
