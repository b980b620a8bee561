// The ship game's native methods, translated onto QVNavHostApi.
#include "navora/app/NavPuzzleActivityEntryPoints.h"

#include "navora/app/QVNavHostApi.h"

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativeIsPencilMarks(JNIEnv*,
                                                                                         jobject) {
    return QVNavHostApi::isPencilMarks() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativePencilMarksToggle(JNIEnv*,
                                                                                          jobject) {
    QVNavHostApi::pencilMarksToggle();
}

}  // extern "C"
