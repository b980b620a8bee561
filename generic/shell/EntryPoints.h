#pragma once
// The library's exported entry points for the generic host classes: the engine's renderer
// ("com.quovelle.engine.EngineRenderer"), the puzzle activity
// ("com.quovelle.generic.GenPuzzleActivity") and the application services
// ("com.quovelle.generic.GenAppUtils"). Each is the native method of that class with the same
// name. The renderer's are static natives (their second argument is the class); the others
// take the calling object, and work the same declared static or not.
//
// Threading: every entry point must be called on the host's GL thread — the thread that
// called nativeInit and renders the frames — which is the engine's only thread. Nothing takes
// a lock; the scene, the model and the notifications belong to that thread. A host that
// receives events on another thread (UI clicks, touches) queues them onto the GL thread, as
// the phone platform's renderer does.
//
// Arguments: a null string reads as the empty text. A null array, or arrays shorter than the
// first one, are refused with an error log. Texts cross as standard UTF-8 both ways, so
// characters outside the Basic Multilingual Plane arrive whole.
//
// Guarded entry points answer about the open puzzle only while it is the one the host named
// (nativeSetPuzzle with the puzzle's identity: family + variant + serial number); otherwise
// they answer false, 0 or -1 and act on nothing.
#include <jni.h>

extern "C" {

// --- com.quovelle.engine.EngineRenderer ------------------------------------------------------
// Before the first nativeInit: the writable directory and the asset directory.
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeSetPaths(
    JNIEnv* env, jclass, jstring writablePath, jstring assetsPath);
// The surface was created (first time or again), width x height pixels. Without a current GL
// context on this thread the engine makes its own headless one of that size first.
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeInit(JNIEnv* env, jclass,
                                                                          jint width, jint height);
// Size or orientation changed.
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnSurfaceChanged(
    JNIEnv* env, jclass, jint width, jint height);
// The surface and its context are gone; the next nativeInit rebuilds every GL resource.
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnSurfaceDestroyed(JNIEnv* env,
                                                                                        jclass);
// One frame: time advanced by the engine clock since the last frame, then drawing.
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeRender(JNIEnv* env, jclass);
// The application goes to the background (documents are written) / comes back.
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnPause(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnResume(JNIEnv* env, jclass);
// Touches in view pixels, y down; dispatched at once.
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesBegin(
    JNIEnv* env, jclass, jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesEnd(
    JNIEnv* env, jclass, jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesMove(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys);
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesCancel(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys);
// Writes a setting into the user-defaults store (the host then calls nativeSettingsChanged).
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeSetBoolForKey(
    JNIEnv* env, jclass, jstring key, jboolean value);
// Scripted runs: the engine clock stands at startSeconds and moves only by nativeAdvanceClock.
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeUseManualClock(
    JNIEnv* env, jclass, jdouble startSeconds);
JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeAdvanceClock(JNIEnv* env,
                                                                                  jclass,
                                                                                  jdouble seconds);
// The last rendered frame as a PNG file; false when it cannot be written.
JNIEXPORT jboolean JNICALL Java_com_quovelle_engine_EngineRenderer_nativeSaveFrame(JNIEnv* env,
                                                                                   jclass,
                                                                                   jstring pngPath);
// The last rendered frame as 0xAARRGGBB, top row first; false when the array is null or
// shorter than width x height.
JNIEXPORT jboolean JNICALL Java_com_quovelle_engine_EngineRenderer_nativeReadFrame(JNIEnv* env,
                                                                                   jclass,
                                                                                   jintArray argb);

// --- com.quovelle.generic.GenPuzzleActivity -------------------------------------------------
// The puzzle the host considers current, by its identity. It is opened at the next nativeInit.
JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSetPuzzle(JNIEnv* env,
                                                                                   jobject,
                                                                                   jstring id);
JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeUndo(JNIEnv* env, jobject);
JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeRedo(JNIEnv* env, jobject);
JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeHasUndo(JNIEnv* env,
                                                                                     jobject);
JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeHasRedo(JNIEnv* env,
                                                                                     jobject);
JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeIsSolved(JNIEnv* env,
                                                                                      jobject);
JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeIsCleared(JNIEnv* env,
                                                                                       jobject);
JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSolve(JNIEnv* env, jobject);
JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeRestart(JNIEnv* env,
                                                                                 jobject);
JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetErrorsCount(JNIEnv* env,
                                                                                        jobject);
JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeShowErrors(JNIEnv* env,
                                                                                   jobject);
JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetNextMoveHintCategory(
    JNIEnv* env, jobject);
JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeFixErrors(JNIEnv* env,
                                                                                   jobject);
JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeShowAssistant(
    JNIEnv* env, jobject, jboolean show);
JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeActionsShowed(JNIEnv* env,
                                                                                       jobject);
JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSettingsChanged(
    JNIEnv* env, jobject);
JNIEXPORT jlong JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetPlayTime(JNIEnv* env,
                                                                                      jobject);
JNIEXPORT void JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeSetBottomInset(
    JNIEnv* env, jobject, jint inset);
JNIEXPORT jint JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetBottomInset(JNIEnv* env,
                                                                                        jobject);
JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenPuzzleActivity_nativeGetIsAutoFillOn(
    JNIEnv* env, jobject);
JNIEXPORT jboolean JNICALL
Java_com_quovelle_generic_GenPuzzleActivity_nativeGetIsAssistantHintDisplayed(JNIEnv* env, jobject);

// --- com.quovelle.generic.GenAppUtils ---------------------------------------------------------
// The core is built for a 64-bit runtime.
JNIEXPORT jboolean JNICALL Java_com_quovelle_generic_GenAppUtils_isRuntimeArch64(JNIEnv* env,
                                                                                 jobject);

}  // extern "C"
