#pragma once
// The ship game's own native methods of "com.quovelle.navora.NavPuzzleActivity": the
// pencil-mark mode, keys and the secondary button (thin wrappers over QVNavHostApi). Same
// rules as every entry point (generic/shell/EntryPoints.h): called on
// the host's GL thread only; the question is answered only while the open puzzle is the one
// the host named.
#include <jni.h>

extern "C" {

// The ship board view on screen is in pencil-mark mode.
JNIEXPORT jboolean JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativeIsPencilMarks(
    JNIEnv* env, jobject);
// Asks the board view to switch pencil-mark mode.
JNIEXPORT void JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativePencilMarksToggle(
    JNIEnv* env, jobject);
// One key press (codes of QVNavHostApi::key); true when the board used it.
JNIEXPORT jboolean JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativeKey(JNIEnv* env, jobject,
                                                                                jint key, jboolean shift);
// The secondary (right) button went down or up: touches begun while it is down lay water.
JNIEXPORT void JNICALL Java_com_quovelle_navora_NavPuzzleActivity_nativeSecondaryButton(JNIEnv* env,
                                                                                        jobject,
                                                                                        jboolean down);

}  // extern "C"
