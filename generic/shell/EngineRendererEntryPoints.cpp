// The engine renderer's native methods: the host's GL thread drives surfaces, frames, touches,
// the application's pause and resume, settings, the scripted clock and frame read-back here.
#include <vector>

#include "engine/EngineRenderer.h"
#include "engine/platform/EntryGuard.h"
#include "engine/platform/JniHost.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "generic/shell/EntryPoints.h"
#include "generic/shell/RendererLifecycle.h"

namespace {

const char* const kTag = "engine";

// The touch entries' three parallel arrays, copied out; false (logged) when one is missing or
// shorter than the ids.
bool readTouchArrays(JNIEnv* env, const char* entry, jintArray ids, jfloatArray xs,
                     jfloatArray ys, std::vector<jint>* idValues, std::vector<jfloat>* xValues,
                     std::vector<jfloat>* yValues) {
    if (!env || !ids || !xs || !ys) {
        eng::log(eng::LOG_ERROR, kTag, "%s refused: a touch array is null", entry);
        return false;
    }
    const jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < count || env->GetArrayLength(ys) < count) {
        eng::log(eng::LOG_ERROR, kTag, "%s refused: %d ids but fewer coordinates", entry,
                 static_cast<int>(count));
        return false;
    }
    idValues->resize(static_cast<size_t>(count));
    xValues->resize(static_cast<size_t>(count));
    yValues->resize(static_cast<size_t>(count));
    if (count == 0) return true;
    env->GetIntArrayRegion(ids, 0, count, idValues->data());
    env->GetFloatArrayRegion(xs, 0, count, xValues->data());
    env->GetFloatArrayRegion(ys, 0, count, yValues->data());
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
    eng::guardEntry(__func__, [&] {
        eng::EngineRenderer::setPaths(eng::JniHost::toText(env, writablePath),
                                      eng::JniHost::toText(env, assetsPath));
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeInit(JNIEnv*, jclass,
                                                                          jint width, jint height) {
    eng::guardEntry(__func__, [&] {
        if (!eng::EngineRenderer::prepareSurface(width, height)) return;
        onRendererInit(width, height);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnSurfaceChanged(
    JNIEnv*, jclass, jint width, jint height) {
    eng::guardEntry(__func__, [&] {
        if (!eng::EngineRenderer::acceptsSurfaceSize(width, height)) return;
        onRendererResize(width, height);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnSurfaceDestroyed(JNIEnv*,
                                                                                        jclass) {
    eng::guardEntry(__func__, [&] {
        eng::EngineRenderer::surfaceDestroyed();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    eng::guardEntry(__func__, [&] {
        eng::EngineRenderer::renderFrame();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    eng::guardEntry(__func__, [&] {
        eng::EngineRenderer::pause();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    eng::guardEntry(__func__, [&] {
        eng::EngineRenderer::resume();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    eng::guardEntry(__func__, [&] {
        eng::EngineRenderer::touchesBegin(id, x, y);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesEnd(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    eng::guardEntry(__func__, [&] {
        eng::EngineRenderer::touchesEnd(id, x, y);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesMove(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    eng::guardEntry(__func__, [&] {
        std::vector<jint> idValues;
        std::vector<jfloat> xValues, yValues;
        if (!readTouchArrays(env, "nativeTouchesMove", ids, xs, ys, &idValues, &xValues, &yValues))
            return;
        eng::EngineRenderer::touchesMove(idValues.data(), xValues.data(), yValues.data(),
                                         idValues.size());
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeTouchesCancel(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    eng::guardEntry(__func__, [&] {
        std::vector<jint> idValues;
        std::vector<jfloat> xValues, yValues;
        if (!readTouchArrays(env, "nativeTouchesCancel", ids, xs, ys, &idValues, &xValues, &yValues))
            return;
        eng::EngineRenderer::touchesCancel(idValues.data(), xValues.data(), yValues.data(),
                                           idValues.size());
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeSetBoolForKey(
    JNIEnv* env, jclass, jstring key, jboolean value) {
    eng::guardEntry(__func__, [&] {
        eng::UserDefault* defaults = eng::UserDefault::getInstance();
        defaults->setBoolForKey(eng::JniHost::toText(env, key), value != JNI_FALSE);
        defaults->flush();
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeUseManualClock(
    JNIEnv*, jclass, jdouble startSeconds) {
    eng::guardEntry(__func__, [&] {
        eng::EngineRenderer::useManualClock(startSeconds);
    });
}

JNIEXPORT void JNICALL Java_com_quovelle_engine_EngineRenderer_nativeAdvanceClock(JNIEnv*, jclass,
                                                                                  jdouble seconds) {
    eng::guardEntry(__func__, [&] {
        eng::EngineRenderer::advanceClock(seconds);
    });
}

JNIEXPORT jboolean JNICALL Java_com_quovelle_engine_EngineRenderer_nativeSaveFrame(JNIEnv* env,
                                                                                   jclass,
                                                                                   jstring pngPath) {
    return eng::guardEntry(__func__, static_cast<jboolean>(JNI_FALSE), [&]() -> jboolean {
        return eng::EngineRenderer::saveFrame(eng::JniHost::toText(env, pngPath)) ? JNI_TRUE
                                                                                 : JNI_FALSE;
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
        const size_t needed = static_cast<size_t>(eng::EngineRenderer::frameWidth()) *
                              static_cast<size_t>(eng::EngineRenderer::frameHeight());
        if (length < needed) {
            eng::log(eng::LOG_ERROR, kTag, "nativeReadFrame refused: %zu words cannot hold %zu pixels",
                     length, needed);
            return JNI_FALSE;
        }
        std::vector<int32_t> pixels(length);
        if (!eng::EngineRenderer::readFrame(pixels.data(), pixels.size())) return JNI_FALSE;
        env->SetIntArrayRegion(argb, 0, static_cast<jsize>(needed), pixels.data());
        return JNI_TRUE;
    });
}

}  // extern "C"
