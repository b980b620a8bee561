/*
 * Makes one static call without arguments on the activity class and logs an error when callStatic
 * reports failure.
 */
#include "generic/app/CursorTip.h"

#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "generic/app/QVAppUtils.h"

namespace {
// Written with slashes, the form JNI uses for class names.
const char* const kActivityClass = "com/quovelle/generic/GenPuzzleActivity";
}

void alertCursorTipJNI() {
    if (eng::JavaBridge::callStatic(kActivityClass, "onNativeAlertCursorTip", "()V")) return;
    eng::log(eng::LOG_ERROR, QVAppUtils::getLogTag().c_str(), "%s/onNativeAlertCursorTip() not found",
             kActivityClass);
}
