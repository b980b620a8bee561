/*
 * Static helpers for delayed calls and for questions to the Android host. Delayed calls run as
 * actions on one shared node, and the tag given at scheduling is what cancels them later. Host
 * questions go through JavaBridge::callStatic; device type, density and size stay in statics after
 * a successful answer, while a failed call is logged and returns a fallback that is not stored, so
 * the next caller asks again. resetHostAnswers() clears those statics.
 */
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


// -1 means not asked yet; 0 and 1 are stored answers.
int QVAppUtils::deviceType = -1;
eng::RefPtr<eng::Node> QVAppUtils::actionsNode;
// 0 means not asked yet, so an answer of 0 is not kept and the next call asks again.
float QVAppUtils::deviceDensity = 0.0f;
eng::Size QVAppUtils::deviceSize;

// --- delayed calls ------------------------------------------------------------------------

void QVAppUtils::runDelayed(eng::CallFunc* call, float delay, int tag) {
    // The node lives outside every scene, so no scene change can stop its calls.
    if (!actionsNode) actionsNode = eng::Node::create();
    // The call runs once the delay has passed.
    auto sequence = eng::Sequence::createWithTwoActions(eng::DelayTime::create(delay).get(), call);
    // Tag 0 stands for untagged, and cancelPerformSelector() ignores 0, so a call scheduled with
    // it cannot be cancelled there.
    if (tag != 0) sequence->setTag(tag);
    actionsNode->runAction(sequence);
    // A node outside the running scene has its actions paused.
    eng::Director::getInstance()->getActionManager()->resumeTarget(actionsNode.get());
}

void QVAppUtils::cancelPerformSelector(int tag) {
    // The node is created by the first delayed call; before that there is nothing to cancel.
    if (actionsNode && tag != 0) actionsNode->stopActionByTag(tag);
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
    // A null string becomes a null pointer, which the other overload drops without calling the
    // host.
    toastMessage(text ? text->getCString() : nullptr);
}

eng::RefPtr<eng::String> QVAppUtils::getLocalizedString(const std::string& key) {
    eng::HostValue answer;
    if (!eng::JavaBridge::callStatic(HOST_CLASS, "getLocalizedString",
                                     "(Ljava/lang/String;)Ljava/lang/String;",
                                     {eng::HostValue::ofText(key)}, &answer)) {
        logHostMethodMissing("getLocalizedString");
        // Callers must be ready for null, the result of a failed host call.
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
        // Stored as shorter side by longer side, so the result does not depend on orientation:
        // 1920 x 1080 and 1080 x 1920 both give 1080 x 1920.
        deviceSize = eng::Size(std::min(x, y), std::max(x, y));
    }
    return deviceSize;
}

int64_t QVAppUtils::getFreeSystemMemory() {
    // Both factors are widened before multiplying, because the byte count can exceed a 32-bit
    // long: 1048576 pages of 4096 bytes are 4 GiB.
    return static_cast<int64_t>(sysconf(_SC_AVPHYS_PAGES)) * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

int64_t QVAppUtils::getTotalSystemMemory() {
    return static_cast<int64_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

void QVAppUtils::resetHostAnswers() {
    deviceType = -1;
    resetFamilyName();
    deviceDensity = 0.0f;
    deviceSize = eng::Size();
}
