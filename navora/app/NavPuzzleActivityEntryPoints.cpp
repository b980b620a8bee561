// The ship game's native methods, translated onto QVNavHostApi.
#include "navora/app/NavPuzzleActivityEntryPoints.h"

#include "navora/app/QVNavHostApi.h"
#include "engine/platform/EntryGuard.h"

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativeIsPencilMarks(JNIEnv*,
                                                                                         jobject) {
    // JNI_TRUE and JNI_FALSE are plain integer macros, so the cast and the lambda's declared
    // return type keep both guardEntry arguments at jboolean.
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        return QVNavHostApi::isPencilMarks() ? JNI_TRUE : JNI_FALSE;
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativePencilMarksToggle(JNIEnv*,
                                                                                          jobject) {
    // Nothing comes back from the toggle; the host learns the resulting mode by asking
    // nativeIsPencilMarks.
    eng::guardEntry(__func__, [&] {
        QVNavHostApi::pencilMarksToggle();
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativeKey(JNIEnv*, jobject, jint key,
                                                                                jboolean shift) {
    // Comparing with JNI_TRUE turns the 8-bit jboolean into a bool: 1 means shift is held, any
    // other value that it is not. The key code passes through unchanged.
    return QVNavHostApi::key(key, shift == JNI_TRUE) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativeSecondaryButton(JNIEnv*, jobject,
                                                                                        jboolean down) {
    // One method serves both edges: 1 arrives as true for the press, 0 as false for the release.
    QVNavHostApi::secondaryButton(down == JNI_TRUE);
}

}  // extern "C"
