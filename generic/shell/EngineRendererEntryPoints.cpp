// The engine renderer's native methods: the host's GL thread drives surfaces, frames, touches,
// the application's pause and resume, settings, the scripted clock and frame read-back here.
// Each translates its Java arguments onto the one host-neutral call of QVGenHostApi.
#include <vector>

#include "engine/EngineRenderer.h"
#include "engine/platform/EntryGuard.h"
#include "engine/platform/JniHost.h"
#include "engine/platform/Log.h"
#include "generic/shell/EntryPoints.h"
#include "generic/shell/QVGenHostApi.h"

namespace {

// Carries the renderer's Java calls into the engine: each exported function runs its body as a
// lambda under guardEntry, converts its JNI arguments there and makes the host call with plain C++
// values. Text goes through JniHost::toText, and the arrays of the move and cancel entries go
// through readTouchArrays, so a refused array ends the entry before the host is reached. Entries
// with a result also hand guardEntry a JNI_FALSE beside the lambda. Nothing is remembered here
// between calls; frame size and pixels are asked for anew at each read-back.
const char* const kTag = "engine";

// The touch entries' three parallel arrays, copied out; false (logged) when one is missing or
// shorter than the ids.
bool readTouchArrays(JNIEnv* env, const char* entry, jintArray ids, jfloatArray xs,
                     jfloatArray ys, std::vector<jint>* idValues, std::vector<jfloat>* xValues,
                     std::vector<jfloat>* yValues) {
    // This test has to come first, because JNI's GetArrayLength needs a real array and env is used
    // right after. On this refusal and the next one the three output vectors are left as they
    // were.
    if (!env || !ids || !xs || !ys) {
        eng::log(eng::LOG_ERROR, kTag, "%s refused: a touch array is null", entry);
        return false;
    }
    // The ids set the count and the coordinate arrays may be longer: with 2 ids, 3 xs and 2 ys,
    // two touches are read and the third x is ignored, while 2 ids with a single y are refused.
    const jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < count || env->GetArrayLength(ys) < count) {
        eng::log(eng::LOG_ERROR, kTag, "%s refused: %d ids but fewer coordinates", entry,
                 static_cast<int>(count));
        return false;
    }
    // The vectors need their full size before the region calls, which write straight into their
    // storage. Copying this way leaves no Java array elements to release on the return paths.
    idValues->resize(static_cast<size_t>(count));
    xValues->resize(static_cast<size_t>(count));
    yValues->resize(static_cast<size_t>(count));
    // No touches counts as success, so the caller still makes its host call, with a count of 0.
    if (count == 0) return true;
    env->GetIntArrayRegion(ids, 0, count, idValues->data());
    env->GetFloatArrayRegion(xs, 0, count, xValues->data());
    env->GetFloatArrayRegion(ys, 0, count, yValues->data());
    // A pending Java exception would be thrown in the host once the native method returns, and few
    // JNI calls are allowed while it is pending, so it is cleared here and turned into a plain
    // false.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return false;
    }
    return true;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeSetPaths(
    JNIEnv* env, jclass, jstring writablePath, jstring assetsPath) {
    // __func__ is evaluated out here, where it is the exported function's full name; inside the
    // lambda it would name the lambda's own call operator.
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::setPaths(eng::JniHost::toText(env, writablePath),
                               eng::JniHost::toText(env, assetsPath));
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeInit(JNIEnv*, jclass,
                                                                          jint width, jint height) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::init(width, height);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnSurfaceChanged(
    JNIEnv*, jclass, jint width, jint height) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::surfaceChanged(width, height);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnSurfaceDestroyed(JNIEnv*,
                                                                                        jclass) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::surfaceDestroyed();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::render();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::pause();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::resume();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    // One finger goes down or up at a time, so these two entries take plain numbers and need no
    // array checks; move and cancel can cover several fingers in one call.
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::touchesBegin(id, x, y);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesEnd(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::touchesEnd(id, x, y);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesMove(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    eng::guardEntry(__func__, [&] {
        std::vector<jint> idValues;
        std::vector<jfloat> xValues, yValues;
        // The entry name is spelled out because __func__ inside the lambda would not give it. The
        // return leaves only the lambda, with no touch passed on.
        if (!readTouchArrays(env, "nativeTouchesMove", ids, xs, ys, &idValues, &xValues, &yValues))
            return;
        // The three pointers run in parallel: element i of each belongs to the same touch. They
        // point into vectors local to this lambda, so they are valid only until it ends.
        QVGenHostApi::touchesMove(idValues.data(), xValues.data(), yValues.data(), idValues.size());
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesCancel(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    eng::guardEntry(__func__, [&] {
        std::vector<jint> idValues;
        std::vector<jfloat> xValues, yValues;
        // A cancel needs its coordinates as much as a move does: ids without matching xs and ys
        // are refused, and the cancel does not reach the host.
        if (!readTouchArrays(env, "nativeTouchesCancel", ids, xs, ys, &idValues, &xValues, &yValues))
            return;
        QVGenHostApi::touchesCancel(idValues.data(), xValues.data(), yValues.data(),
                                    idValues.size());
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeSetBoolForKey(
    JNIEnv* env, jclass, jstring key, jboolean value) {
    eng::guardEntry(__func__, [&] {
        // A jboolean is a whole byte, so comparing with JNI_FALSE makes any nonzero value true.
        QVGenHostApi::setBoolForKey(eng::JniHost::toText(env, key), value != JNI_FALSE);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeUseManualClock(
    JNIEnv*, jclass, jdouble startSeconds) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::useManualClock(startSeconds);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeAdvanceClock(JNIEnv*, jclass,
                                                                                  jdouble seconds) {
    eng::guardEntry(__func__, [&] {
        QVGenHostApi::advanceClock(seconds);
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_engine_EngineRenderer_nativeSaveFrame(JNIEnv* env,
                                                                                   jclass,
                                                                                   jstring pngPath) {
    // JNI_TRUE and JNI_FALSE are plain integer constants; the cast and the lambda's declared
    // return type keep both the guard's value and the answer a jboolean.
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        return QVGenHostApi::saveFrame(eng::JniHost::toText(env, pngPath)) ? JNI_TRUE : JNI_FALSE;
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_engine_EngineRenderer_nativeReadFrame(JNIEnv* env,
                                                                                   jclass,
                                                                                   jintArray argb) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        if (!env || !argb) {
            eng::log(eng::LOG_ERROR, kTag, "nativeReadFrame refused: the array is null");
            return JNI_FALSE;
        }
        const size_t length = static_cast<size_t>(env->GetArrayLength(argb));
        // Both sides are widened before multiplying, so the product is not computed in int. A
        // frame of 1080 x 1920 needs 2,073,600 elements, one per pixel.
        const size_t needed = static_cast<size_t>(eng::EngineRenderer::frameWidth()) *
                              static_cast<size_t>(eng::EngineRenderer::frameHeight());
        // Copied through a buffer of the array's length, so a short array is refused (logged)
        // before anything is written into it.
        std::vector<int32_t> pixels(length);
        // The array's own length is passed rather than the needed count, which lets the call
        // compare it with the frame. A false here leaves the Java array unchanged.
        if (!QVGenHostApi::readFrame(pixels.data(), pixels.size())) return JNI_FALSE;
        // Only the frame's pixels are copied back: for a 100 x 50 frame and an array of 6000,
        // elements 0 to 4999 are written and the last 1000 keep their values.
        env->SetIntArrayRegion(argb, 0, static_cast<jsize>(needed), pixels.data());
        return JNI_TRUE;
    });
}

}  // extern "C"
