// The puzzle activity's and the application services' native methods: the host names the
// current puzzle, asks about it and triggers actions. Questions are answered from the open
// puzzle only while it is the one the host named; actions are posted as notifications that the
// board view handles.
#include <algorithm>

#include "engine/event/NotificationCenter.h"
#include "engine/platform/EntryGuard.h"
#include "engine/platform/JniHost.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/shell/EntryPoints.h"
#include "generic/shell/GenericAppDelegate.h"
#include "generic/shell/ShellState.h"

namespace {

void post(const char* name, eng::Ref* object = nullptr) {
    eng::NotificationCenter::getInstance()->postNotification(name, object);
}

// The open puzzle's board while the open puzzle is the host's; null otherwise.
QVGenModelBoard* hostBoard() {
    return isHostPuzzleOpen() ? QVGenPuzzle::mainPuzzle()->getBoard() : nullptr;
}

// The board view on screen while the open puzzle is the host's; null otherwise.
QVGenGuiBoard* hostGuiBoard() { return isHostPuzzleOpen() ? runningGuiBoard() : nullptr; }

// The board view of the scene the delegate showed for its puzzle, or null.
QVGenGuiBoard* boardSceneGuiBoard() {
    GenericAppDelegate* delegate = GenericAppDelegate::getInstance();
    return delegate ? findGuiBoard(delegate->getGuiBoardScene()) : nullptr;
}

jboolean toJava(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSetPuzzle(JNIEnv* env,
                                                                                   jobject,
                                                                                   jstring id) {
    eng::guardEntry(__func__, [&] {
        setHostPuzzleId(eng::JniHost::toText(env, id));
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeUndo(JNIEnv*, jobject) {
    eng::guardEntry(__func__, [&] {
        post(NOTIFY_ACTION_UNDO);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeRedo(JNIEnv*, jobject) {
    eng::guardEntry(__func__, [&] {
        post(NOTIFY_ACTION_REDO);
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeHasUndo(JNIEnv*,
                                                                                     jobject) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        QVGenModelBoard* board = hostBoard();
        return toJava(board && board->hasUndo());
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeHasRedo(JNIEnv*,
                                                                                     jobject) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        QVGenModelBoard* board = hostBoard();
        return toJava(board && board->hasRedo());
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeIsSolved(JNIEnv*,
                                                                                      jobject) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        QVGenModelBoard* board = hostBoard();
        return toJava(board && board->getIsSolved());
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeIsCleared(JNIEnv*,
                                                                                       jobject) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        QVGenModelBoard* board = hostBoard();
        return toJava(board && board->getIsCleared());
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSolve(JNIEnv*, jobject) {
    eng::guardEntry(__func__, [&] {
        if (QVGenModelBoard* board = hostBoard()) board->solve();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeRestart(JNIEnv*,
                                                                                 jobject) {
    eng::guardEntry(__func__, [&] {
        QVGenModelBoard* board = hostBoard();
        if (!board) return;
        board->clear();
        post(NOTIFY_ACTION_RESTART);
    });
}

JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetErrorsCount(JNIEnv*,
                                                                                        jobject) {
    return eng::guardEntry(__func__, static_cast<jint>(-1), [&]() -> jint {
        QVGenModelBoard* board = hostBoard();
        return board ? board->getErrorsInPuzzle() : -1;
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeShowErrors(JNIEnv*,
                                                                                   jobject) {
    eng::guardEntry(__func__, [&] {
        post(NOTIFY_ACTION_CHECK_PUZZLE);
    });
}

JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetNextMoveHintCategory(
    JNIEnv*, jobject) {
    return eng::guardEntry(__func__, static_cast<jint>(-1), [&]() -> jint {
        QVGenModelBoard* board = hostBoard();
        return board ? board->getNextMoveHintCategory() : -1;
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeFixErrors(JNIEnv*,
                                                                                   jobject) {
    eng::guardEntry(__func__, [&] {
        post(NOTIFY_ACTION_FIX_PUZZLE);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeShowAssistant(
    JNIEnv*, jobject, jboolean show) {
    eng::guardEntry(__func__, [&] {
        post(NOTIFY_ACTION_SHOW_ASSISTANT, eng::Bool::create(show != JNI_FALSE).get());
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeActionsShowed(JNIEnv*,
                                                                                       jobject) {
    eng::guardEntry(__func__, [&] {
        post(NOTIFY_ACTIONS_SHOWED);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSettingsChanged(JNIEnv*,
                                                                                         jobject) {
    eng::guardEntry(__func__, [&] {
        post(NOTIFY_ACTION_PREFERENCES_CHANGED);
    });
}

JNIEXPORT jlong JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetPlayTime(JNIEnv*,
                                                                                      jobject) {
    return eng::guardEntry(__func__, static_cast<jlong>(0), [&]() -> jlong {
        return isHostPuzzleOpen() ? static_cast<jlong>(QVGenPuzzle::mainPuzzle()->getPlayTime()) : 0;
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSetBottomInset(
    JNIEnv*, jobject, jint inset) {
    eng::guardEntry(__func__, [&] {
        if (!isHostPuzzleOpen()) {
            setMaxBottomInset(inset);
            return;
        }
        setMaxBottomInset(std::max(getMaxBottomInset(), static_cast<int>(inset)));
        if (QVGenGuiBoard* view = boardSceneGuiBoard()) view->setBottomInset(inset);
    });
}

JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetBottomInset(JNIEnv*,
                                                                                        jobject) {
    return eng::guardEntry(__func__, static_cast<jint>(0), [&]() -> jint {
        if (!isHostPuzzleOpen()) return 0;
        QVGenGuiBoard* view = boardSceneGuiBoard();
        return view ? view->getBottomInset() : 0;
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetIsAutoFillOn(
    JNIEnv*, jobject) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        QVGenGuiBoard* view = hostGuiBoard();
        return toJava(view && view->getIsAutoPencilmarksModeOn());
    });
}

JNIEXPORT jboolean JNICALL
Java_com_quovelle_generic_GenPuzzleActivity_nativeGetIsAssistantHintDisplayed(JNIEnv*, jobject) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        QVGenGuiBoard* view = hostGuiBoard();
        return toJava(view && view->getIsAssistantHintDisplayed());
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenAppUtils_isRuntimeArch64(JNIEnv*,
                                                                                 jobject) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        return toJava(sizeof(void*) == 8);
    });
}

}  // extern "C"
