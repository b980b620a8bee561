/*
 * Answers the core's host calls for the command-line tool. The constructor registers every handler
 * once, and they stay registered on host_ as the object's own. Apart from the family name and the
 * echoed text keys, the answers are fixed.
 */
#include "CliHost.h"

#include <cstdio>

namespace {
const char* const kActivityClass = "com/quovelle/generic/GenPuzzleActivity";
const char* const kAppUtilsClass = "com/quovelle/generic/GenAppUtils";
}  // namespace

CliHost::CliHost(std::string familyName) : familyName_(std::move(familyName)) {
    registerMethods();
}

CliHost::~CliHost() = default;

void CliHost::registerMethods() {
    using eng::HostArgs;
    using eng::HostValue;
    // The handler reads familyName_ through this. The class cannot be copied, and host_ is
    // declared after the string, so it is destroyed before the string is.
    host_.registerMethod(kAppUtilsClass, "getFamilyName", "()Ljava/lang/String;",
                         [this](const HostArgs&) { return HostValue::ofText(familyName_); });
    host_.registerMethod(kAppUtilsClass, "isDeviceTablet", "()Z",
                         [](const HostArgs&) { return HostValue::ofBool(false); });
    host_.registerMethod(kAppUtilsClass, "toastMessage", "(Ljava/lang/String;)V",
                         [](const HostArgs& args) {
                             // A call without an argument prints nothing but still completes.
                             // Using stderr keeps toasts out of the standard output.
                             if (!args.empty()) {
                                 std::fprintf(stderr, "toast: %s\n", args[0].text.c_str());
                             }
                             return HostValue::none();
                         });
    // No translations here: the key is the text.
    host_.registerMethod(kAppUtilsClass, "getLocalizedString",
                         "(Ljava/lang/String;)Ljava/lang/String;", [](const HostArgs& args) {
                             // A call without a key gets an empty text.
                             return HostValue::ofText(args.empty() ? "" : args[0].text);
                         });
    host_.registerMethod(kAppUtilsClass, "getDeviceDensity", "()F",
                         [](const HostArgs&) { return HostValue::ofFloat(1.0f); });
    // Taller than wide, in keeping with the non-tablet answer above and the orientation 0 below.
    host_.registerMethod(kAppUtilsClass, "getDeviceSize", "()Landroid/graphics/Point;",
                         [](const HostArgs&) { return HostValue::ofPoint(720, 1280); });
    // Registered although it does nothing, so that the call finds a handler.
    host_.registerMethod(kActivityClass, "onNativeAlertCursorTip", "()V",
                         [](const HostArgs&) { return HostValue::none(); });
    host_.registerMethod(kActivityClass, "getNativeDeviceOrientation", "()I",
                         [](const HostArgs&) { return HostValue::ofInt(0); });
    // The change code is dropped; nothing in this class keeps it.
    host_.registerMethod(kActivityClass, "onNativePuzzleChanged", "(I)V",
                         [](const HostArgs&) { return HostValue::none(); });
}
