// Entry points the host's Java runtime calls when it loads the library.
#include <jni.h>

#include "engine/platform/JniHost.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    eng::JniHost::installForVM(vm);
    return JNI_VERSION_1_4;
}
