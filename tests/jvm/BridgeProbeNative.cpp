// Native side of the JVM test of the host bridge: every call goes through eng::JavaBridge and
// the JNI back end, into real static methods of a Java class.
#include <jni.h>

#include <cstdio>
#include <string>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/JniHost.h"

using eng::HostValue;
using eng::JavaBridge;

namespace {
const char* kProbe = "com/quovelle/test/BridgeProbe";

std::string call(const char* method, const char* signature, const eng::HostArgs& args,
                 HostValue* result) {
    return JavaBridge::callStatic(kProbe, method, signature, args, result) ? "" : "not-found";
}
}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    eng::JniHost::installForVM(vm);
    return JNI_VERSION_1_4;
}

extern "C" JNIEXPORT jstring JNICALL Java_com_quovelle_test_BridgeProbe_runChecks(JNIEnv* env, jclass) {
    std::string report;
    HostValue r;
    char buffer[64];

    call("twice", "(I)I", {HostValue::ofInt(21)}, &r);
    report += "twice=" + std::to_string(r.i);
    call("half", "(F)F", {HostValue::ofFloat(2.5f)}, &r);
    std::snprintf(buffer, sizeof buffer, " half=%.2f", r.f);
    report += buffer;
    call("not", "(Z)Z", {HostValue::ofBool(true)}, &r);
    report += std::string(" not=") + (r.b ? "1" : "0");
    call("echo", "(Ljava/lang/String;)Ljava/lang/String;", {HostValue::ofText("h\xc3\xa9llo")}, &r);
    report += " echo=" + r.text;
    // U+1F600 outside the Basic Multilingual Plane, both ways: the host checks what it got and
    // appends another one.
    call("emoji", "(Ljava/lang/String;)Ljava/lang/String;", {HostValue::ofText("a\xf0\x9f\x98\x80" "b")}, &r);
    report += std::string(" emoji=") +
              (r.text == "a\xf0\x9f\x98\x80" "b\xf0\x9f\x98\x80" ? "whole" : "mangled");
    call("size", "()Landroid/graphics/Point;", {}, &r);
    report += " size=" + std::to_string(r.x) + "x" + std::to_string(r.y);
    call("bytes", "(I)[B", {HostValue::ofInt(3)}, &r);
    report += " bytes=" + std::to_string(r.bytes.at(0)) + "," + std::to_string(r.bytes.at(1)) + "," +
              std::to_string(r.bytes.at(2));
    call("sum", "([I[F)I", {HostValue::ofInts({1, 2, 3}), HostValue::ofFloats({4.0f})}, &r);
    report += " sum=" + std::to_string(r.i);
    // A host exception is cleared inside the bridge; the call still counts as made.
    std::string boom = call("boom", "()V", {}, &r);
    report += " boom=" + (boom.empty() ? std::string("called") : boom);
    r = HostValue::ofText("stale");
    call("nothing", "()Ljava/lang/String;", {}, &r);
    report += " nothing=<" + r.text + ">";
    report += " missing=" + call("noSuchMethod", "()V", {}, &r);
    report += " badclass=" +
              (JavaBridge::callStatic("com/quovelle/NoSuchClass", "x", "()V", {}, &r) ? std::string("found")
                                                                                  : std::string("not-found"));
    if (env->ExceptionCheck()) report += " PENDING-EXCEPTION";
    return eng::JniHost::newString(env, report);
}
