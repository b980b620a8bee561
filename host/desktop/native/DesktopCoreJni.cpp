// The native methods of the desktop host's class com.quovelle.desktop.DesktopCore.
#include <jni.h>

#include "DesktopCore.h"
#include "engine/platform/JniHost.h"

namespace {

// {x, y} as a Java float array, or null when there is no point.
jfloatArray pointOrNull(JNIEnv* env, bool found, const float point[2]) {
    if (!found) return nullptr;
    jfloatArray result = env->NewFloatArray(2);
    if (result) env->SetFloatArrayRegion(result, 0, 2, point);
    return result;
}

}  // namespace

extern "C" {

// The answers are JSON in plain ASCII, so the JVM's modified UTF-8 reads them unchanged.
JNIEXPORT jstring JNICALL Java_com_quovelle_desktop_DesktopCore_nativeImportPuzzle(JNIEnv* env, jclass,
                                                                                 jstring path) {
    return env->NewStringUTF(DesktopCore::importPuzzle(eng::JniHost::toText(env, path)).c_str());
}

JNIEXPORT jfloatArray JNICALL Java_com_quovelle_desktop_DesktopCore_nativeCellViewPoint(JNIEnv* env, jclass,
                                                                                      jint row, jint col) {
    float point[2] = {0, 0};
    return pointOrNull(env, DesktopCore::cellViewPoint(row, col, &point[0], &point[1]), point);
}

JNIEXPORT jfloatArray JNICALL Java_com_quovelle_desktop_DesktopCore_nativePanelShipViewPoint(JNIEnv* env, jclass,
                                                                                           jint length) {
    float point[2] = {0, 0};
    return pointOrNull(env, DesktopCore::panelShipViewPoint(length, &point[0], &point[1]), point);
}

JNIEXPORT jstring JNICALL Java_com_quovelle_desktop_DesktopCore_nativeStateJson(JNIEnv* env, jclass) {
    return env->NewStringUTF(DesktopCore::stateJson().c_str());
}

JNIEXPORT jint JNICALL Java_com_quovelle_desktop_DesktopCore_nativeDrawCallsLastFrame(JNIEnv*, jclass) {
    return static_cast<jint>(DesktopCore::drawCallsLastFrame());
}

JNIEXPORT jstring JNICALL Java_com_quovelle_desktop_DesktopCore_nativeHintJson(JNIEnv* env, jclass) {
    return env->NewStringUTF(DesktopCore::hintJson().c_str());
}

JNIEXPORT jstring JNICALL Java_com_quovelle_desktop_DesktopCore_nativeGeneratePuzzle(JNIEnv* env, jclass, jint rows,
                                                                                   jint cols, jint level, jlong seed) {
    // A negative seed is taken as the unsigned number of its bits, as the generator's seeds are.
    return env->NewStringUTF(
        DesktopCore::generatePuzzle(rows, cols, level, static_cast<unsigned long long>(seed)).c_str());
}

}  // extern "C"
