// The puzzle activity's and the application services' native methods: each translates its
// Java arguments onto the one host-neutral call of QVGenHostApi, which answers from the open
// puzzle only while it is the one the host named.
#include "engine/platform/JniHost.h"
#include "generic/shell/EntryPoints.h"
#include "generic/shell/QVGenHostApi.h"

namespace {

jboolean toJava(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSetPuzzle(JNIEnv* env,
                                                                                   jobject,
                                                                                   jstring id) {
    QVGenHostApi::setPuzzle(eng::JniHost::toText(env, id));
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeUndo(JNIEnv*, jobject) {
    QVGenHostApi::undo();
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeRedo(JNIEnv*, jobject) {
    QVGenHostApi::redo();
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeHasUndo(
    JNIEnv*, jobject) {
    return toJava(QVGenHostApi::hasUndo());
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeHasRedo(
    JNIEnv*, jobject) {
    return toJava(QVGenHostApi::hasRedo());
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeIsSolved(
    JNIEnv*, jobject) {
    return toJava(QVGenHostApi::isSolved());
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeIsCleared(
    JNIEnv*, jobject) {
    return toJava(QVGenHostApi::isCleared());
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSolve(JNIEnv*, jobject) {
    QVGenHostApi::solve();
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeRestart(JNIEnv*, jobject) {
    QVGenHostApi::restart();
}

JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetErrorsCount(
    JNIEnv*, jobject) {
    return QVGenHostApi::errorsCount();
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeShowErrors(
    JNIEnv*, jobject) {
    QVGenHostApi::showErrors();
}

JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetNextMoveHintCategory(
    JNIEnv*, jobject) {
    return QVGenHostApi::nextMoveHintCategory();
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeFixErrors(
    JNIEnv*, jobject) {
    QVGenHostApi::fixErrors();
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeShowAssistant(
    JNIEnv*, jobject, jboolean show) {
    QVGenHostApi::showAssistant(show != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeActionsShowed(
    JNIEnv*, jobject) {
    QVGenHostApi::actionsShowed();
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSettingsChanged(
    JNIEnv*, jobject) {
    QVGenHostApi::settingsChanged();
}

JNIEXPORT jlong JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetPlayTime(
    JNIEnv*, jobject) {
    return static_cast<jlong>(QVGenHostApi::playTime());
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSetBottomInset(
    JNIEnv*, jobject, jint inset) {
    QVGenHostApi::setBottomInset(inset);
}

JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetBottomInset(
    JNIEnv*, jobject) {
    return QVGenHostApi::bottomInset();
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetIsAutoFillOn(
    JNIEnv*, jobject) {
    return toJava(QVGenHostApi::isAutoFillOn());
}

JNIEXPORT jboolean JNICALL
Java_com_quovelle_generic_GenPuzzleActivity_nativeGetIsAssistantHintDisplayed(JNIEnv*, jobject) {
    return toJava(QVGenHostApi::isAssistantHintDisplayed());
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenAppUtils_isRuntimeArch64(JNIEnv*,
                                                                                 jobject) {
    return toJava(QVGenHostApi::isRuntimeArch64());
}

}  // extern "C"
