#pragma once
// The JNI back end of the host bridge: the VM handed over when the library was loaded, the
// calling thread's environment, local references dropped after each call, and every pending
// Java exception cleared so that none can unwind through the core.
#include <jni.h>

#include "engine/platform/JavaBridge.h"

namespace eng {

class JniHost : public HostBackend {
public:
    explicit JniHost(JavaVM* vm) : vm_(vm) {}
    bool callStatic(const std::string& classPath, const std::string& method,
                    const std::string& signature, const HostArgs& args,
                    HostValue* result) override;

    // The environment of the calling thread, attaching it when needed; null without a VM.
    JNIEnv* environment() const;
    JavaVM* vm() const { return vm_; }

    // Java string to standard UTF-8 text (through UTF-16, so characters outside the Basic
    // Multilingual Plane arrive whole); empty for null.
    static std::string toText(JNIEnv* env, jstring text);
    // UTF-8 text to a new Java string (local reference) through UTF-16; null only when the VM
    // cannot make it (an exception is then pending).
    static jstring newString(JNIEnv* env, const std::string& text);

    // Set once from JNI_OnLoad; also installs the process's JNI back end.
    static void installForVM(JavaVM* vm);
    static JniHost* installed();

private:
    JavaVM* vm_;
};

}  // namespace eng
