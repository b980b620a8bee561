// The puzzle activity's and the application services' native methods: each translates its
// Java arguments onto the one host-neutral call of QVGenHostApi, which answers from the open
// puzzle only while it is the one the host named.
#include "engine/platform/EntryGuard.h"
#include "engine/platform/JniHost.h"
#include "generic/shell/EntryPoints.h"
#include "generic/shell/QVGenHostApi.h"

namespace {

// Answers the puzzle activity by calling the host layer under guardEntry and turning the result
// into a JNI type; toJava does this for booleans, mapping true to JNI_TRUE and false to JNI_FALSE.
// Entries that return something also give guardEntry a value of the same type: JNI_FALSE for
// yes-or-no questions, -1 for the error count and the hint category, 0 for play time and bottom
// inset. Commands return nothing, so their effect shows only through the queries. Which puzzle
// they concern is not an argument: it is set beforehand through nativeSetPuzzle.
jboolean toJava(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSetPuzzle(JNIEnv* env,
                                                                                   jobject,
                                                                                   jstring id) {
    eng::guardEntry(__func__, [&] {
        // The identity given here is what the later undo, query and hint calls are matched
        // against, so it has to be set before they can act on a puzzle. A null id is passed on as
        // the empty text.
        QVGenHostApi::setPuzzle(eng::JniHost::toText(env, id));
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeUndo(JNIEnv*, jobject) {
    eng::guardEntry(__func__, [&] {
        // Java gets no word on whether a step was taken back; the host can ask nativeHasUndo and
        // nativeHasRedo afterwards to update its buttons.
        QVGenHostApi::undo();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeRedo(JNIEnv*, jobject) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::redo();
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeHasUndo(
    JNIEnv*, jobject) {
    // False covers two cases the host cannot tell apart here: the puzzle has nothing to undo, or
    // there is no puzzle to answer for. Either way an undo button would be disabled.
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        return toJava(QVGenHostApi::hasUndo());
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeHasRedo(
    JNIEnv*, jobject) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        return toJava(QVGenHostApi::hasRedo());
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeIsSolved(
    JNIEnv*, jobject) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        return toJava(QVGenHostApi::isSolved());
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeIsCleared(
    JNIEnv*, jobject) {
    // Solved and cleared are separate questions, and both are false when no matching puzzle is
    // open, so a false from one says nothing about the other.
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        return toJava(QVGenHostApi::isCleared());
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSolve(JNIEnv*, jobject) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::solve();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeRestart(JNIEnv*, jobject) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::restart();
    });
}

JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetErrorsCount(
    JNIEnv*, jobject) {
    // -1 keeps "no answer" apart from a real count: 0 means the puzzle was checked and has no
    // errors, 3 means three errors. Host code should test for a negative value before showing the
    // number.
    return eng::guardEntry(__func__, static_cast<jint>(-1), [&]() -> jint {
        return QVGenHostApi::errorsCount();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeShowErrors(
    JNIEnv*, jobject) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::showErrors();
    });
}

JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetNextMoveHintCategory(
    JNIEnv*, jobject) {
    // As with the error count, -1 stands outside the answers a matching puzzle gives, so the host
    // must not use it as a category.
    return eng::guardEntry(__func__, static_cast<jint>(-1), [&]() -> jint {
        return QVGenHostApi::nextMoveHintCategory();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeFixErrors(
    JNIEnv*, jobject) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::fixErrors();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeShowAssistant(
    JNIEnv*, jobject, jboolean show) {
    eng::guardEntry(__func__, [&] {
        // Any nonzero byte from Java counts as a request to show; only JNI_FALSE asks to hide.
        QVGenHostApi::showAssistant(show != JNI_FALSE);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeActionsShowed(
    JNIEnv*, jobject) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::actionsShowed();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSettingsChanged(
    JNIEnv*, jobject) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::settingsChanged();
    });
}

JNIEXPORT jlong JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetPlayTime(
    JNIEnv*, jobject) {
    // Zero is also what a puzzle just begun reports, so this value alone does not show whether a
    // puzzle is open.
    return eng::guardEntry(__func__, static_cast<jlong>(0), [&]() -> jlong {
        // A jlong has 64 bits, the width in which the open puzzle reports its seconds, so a long
        // play time is not cut down as it could be in a jint.
        return static_cast<jlong>(QVGenHostApi::playTime());
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSetBottomInset(
    JNIEnv*, jobject, jint inset) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::setBottomInset(inset);
    });
}

JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetBottomInset(
    JNIEnv*, jobject) {
    // The value beside the lambda is 0 rather than -1, so the result can go straight into layout
    // arithmetic as "no inset" without a test for a negative number.
    return eng::guardEntry(__func__, static_cast<jint>(0), [&]() -> jint {
        return QVGenHostApi::bottomInset();
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetIsAutoFillOn(
    JNIEnv*, jobject) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        return toJava(QVGenHostApi::isAutoFillOn());
    });
}

JNIEXPORT jboolean JNICALL
Java_com_quovelle_generic_GenPuzzleActivity_nativeGetIsAssistantHintDisplayed(JNIEnv*, jobject) {
    // JNI_FALSE here reads as "no hint on screen", which is also the right answer when there is no
    // puzzle to show one.
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        return toJava(QVGenHostApi::isAssistantHintDisplayed());
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenAppUtils_isRuntimeArch64(JNIEnv*,
                                                                                 jobject) {
    // The jobject is unused, as in the other entries here, so the function works the same whether
    // Java passes an instance or, for a static native, the class.
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        return toJava(QVGenHostApi::isRuntimeArch64());
    });
}

}  // extern "C"
