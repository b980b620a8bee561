// The native methods of the desktop host's class com.quovelle.desktop.DesktopCore.
#include <jni.h>

#include <vector>

#include "DesktopCore.h"
#include "engine/platform/EntryGuard.h"
#include "engine/platform/JniHost.h"

namespace {

// {x, y} as a Java float array, or null when there is no point.
jfloatArray pointOrNull(JNIEnv* env, bool found, const float point[2]) {
    // Null is how Java learns that there is no point, so the zeros a caller starts with are not
    // mistaken for a position at the corner.
    if (!found) return nullptr;
    jfloatArray result = env->NewFloatArray(2);
    // When the allocation fails the result is null with an OutOfMemoryError pending, and the
    // region call must not be made on it.
    if (result) env->SetFloatArrayRegion(result, 0, 2, point);
    return result;
}

// The ints of a Java array (none for null).
std::vector<int> intsOf(JNIEnv* env, jintArray array) {
    std::vector<int> values;
    // GetArrayLength may not be given null, so null counts as length 0. For makePuzzle a null
    // fleet and an empty one therefore mean the same: the default fleet of the size.
    const jsize count = array ? env->GetArrayLength(array) : 0;
    if (count <= 0) return values;
    // The copy goes through a jint buffer because jint is not int on every platform (it is long on
    // Windows), so a vector of int could not be passed directly.
    std::vector<jint> read(static_cast<size_t>(count));
    env->GetIntArrayRegion(array, 0, count, read.data());
    // A failed copy leaves a Java exception pending, and most JNI calls are forbidden until it is
    // cleared. The array then counts as empty.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    values.assign(read.begin(), read.end());
    return values;
}

// An empty vector becomes an array of length 0, not null.
jintArray javaInts(JNIEnv* env, const std::vector<int>& values) {
    jintArray result = env->NewIntArray(static_cast<jsize>(values.size()));
    if (!result) return nullptr;
    std::vector<jint> written(values.begin(), values.end());
    env->SetIntArrayRegion(result, 0, static_cast<jsize>(written.size()), written.data());
    return result;
}

// A negative seed is taken as the unsigned number of its bits, as the generator's seeds are.
unsigned long long seedOf(jlong seed) { return static_cast<unsigned long long>(seed); }

}  // namespace

extern "C" {

// The answers are JSON in plain ASCII, so the JVM's modified UTF-8 reads them unchanged.
JNIEXPORT jstring JNICALL Java_com_quovelle_desktop_DesktopCore_nativeImportPuzzle(JNIEnv* env, jclass,
                                                                                 jstring path) {
    // __func__ is taken outside the lambda, where it still names this entry point; inside, it
    // would name the lambda's call operator.
    return eng::guardEntry(__func__, static_cast<jstring>(nullptr), [&]() -> jstring {
        // The temporary string lives until the end of the full expression, so c_str() stays valid
        // while NewStringUTF copies it.
        return env->NewStringUTF(DesktopCore::importPuzzle(eng::JniHost::toText(env, path)).c_str());
    });
}

JNIEXPORT jfloatArray JNICALL Java_com_quovelle_desktop_DesktopCore_nativeCellViewPoint(JNIEnv* env, jclass,
                                                                                      jint row, jint col) {
    return eng::guardEntry(__func__, static_cast<jfloatArray>(nullptr), [&]() -> jfloatArray {
        float point[2] = {0, 0};
        // The point is filled while the arguments are evaluated and read only inside pointOrNull,
        // so the order of the arguments does not matter.
        return pointOrNull(env, DesktopCore::cellViewPoint(row, col, &point[0], &point[1]), point);
    });
}

JNIEXPORT jfloatArray JNICALL Java_com_quovelle_desktop_DesktopCore_nativePanelShipViewPoint(JNIEnv* env, jclass,
                                                                                           jint length) {
    return eng::guardEntry(__func__, static_cast<jfloatArray>(nullptr), [&]() -> jfloatArray {
        float point[2] = {0, 0};
        // False, and so null for Java, also when the panel has no row for this length or the row
        // is empty.
        return pointOrNull(env, DesktopCore::panelShipViewPoint(length, &point[0], &point[1]), point);
    });
}

JNIEXPORT jstring JNICALL Java_com_quovelle_desktop_DesktopCore_nativeStateJson(JNIEnv* env, jclass) {
    return eng::guardEntry(__func__, static_cast<jstring>(nullptr), [&]() -> jstring {
        // With no puzzle open this is still a JSON text, {"open":false}, not null.
        return env->NewStringUTF(DesktopCore::stateJson().c_str());
    });
}

JNIEXPORT jstring JNICALL Java_com_quovelle_desktop_DesktopCore_nativePuzzleSummaryJson(JNIEnv* env, jclass,
                                                                                      jstring puzzlePath,
                                                                                      jstring savePath) {
    return eng::guardEntry(__func__, static_cast<jstring>(nullptr), [&]() -> jstring {
        // A null save path becomes the empty text, which stands for a puzzle without a save.
        const std::string save = savePath ? eng::JniHost::toText(env, savePath) : std::string();
        return env->NewStringUTF(DesktopCore::puzzleSummaryJson(eng::JniHost::toText(env, puzzlePath), save).c_str());
    });
}

JNIEXPORT jint JNICALL Java_com_quovelle_desktop_DesktopCore_nativeDrawCallsLastFrame(JNIEnv*, jclass) {
    return eng::guardEntry(__func__, static_cast<jint>(0), [&]() -> jint {
        return static_cast<jint>(DesktopCore::drawCallsLastFrame());
    });
}

JNIEXPORT jstring JNICALL Java_com_quovelle_desktop_DesktopCore_nativeHintJson(JNIEnv* env, jclass) {
    return eng::guardEntry(__func__, static_cast<jstring>(nullptr), [&]() -> jstring {
        return env->NewStringUTF(DesktopCore::hintJson().c_str());
    });
}

JNIEXPORT jstring JNICALL Java_com_quovelle_desktop_DesktopCore_nativeGeneratePuzzle(JNIEnv* env, jclass, jint rows,
                                                                                   jint cols, jintArray fleet,
                                                                                   jint level, jlong seed) {
    return eng::guardEntry(__func__, static_cast<jstring>(nullptr), [&]() -> jstring {
        // Makes and keeps the puzzle in one call, so it writes files and belongs on the engine's
        // thread, unlike nativeMakePuzzle.
        return env->NewStringUTF(DesktopCore::generatePuzzle(rows, cols, intsOf(env, fleet), level, seedOf(seed)).c_str());
    });
}

// Any thread (see DesktopCore.h): the pure generator only.
JNIEXPORT jintArray JNICALL Java_com_quovelle_desktop_DesktopCore_nativeDefaultFleet(JNIEnv* env, jclass, jint rows,
                                                                                   jint cols) {
    return eng::guardEntry(__func__, static_cast<jintArray>(nullptr), [&]() -> jintArray {
        // A size outside the generator's range gives Java an array of length 0.
        return javaInts(env, DesktopCore::defaultFleet(rows, cols));
    });
}

// Any thread (see DesktopCore.h): the pure generator only; the answer is plain ASCII JSON.
JNIEXPORT jstring JNICALL Java_com_quovelle_desktop_DesktopCore_nativeMakePuzzle(JNIEnv* env, jclass, jint rows,
                                                                               jint cols, jintArray fleet, jint level,
                                                                               jlong seed) {
    return eng::guardEntry(__func__, static_cast<jstring>(nullptr), [&]() -> jstring {
        const DesktopMadePuzzle made = DesktopCore::makePuzzle(rows, cols, intsOf(env, fleet), level, seedOf(seed));
        // The seed is printed unsigned: -1 from Java appears as 18446744073709551615, which a
        // reader must parse as an unsigned long to get the same bits back for
        // nativeKeepMadePuzzle.
        return env->NewStringUTF(DesktopCore::madePuzzleJson(made).c_str());
    });
}

JNIEXPORT jstring JNICALL Java_com_quovelle_desktop_DesktopCore_nativeKeepMadePuzzle(JNIEnv* env, jclass, jint rows,
                                                                                   jint cols, jint grade, jlong seed,
                                                                                   jintArray fleet,
                                                                                   jintArray source) {
    return eng::guardEntry(__func__, static_cast<jstring>(nullptr), [&]() -> jstring {
        // Rebuilds what nativeMakePuzzle reported. The error stays empty, so keepMadePuzzle goes
        // on to check size, grade and cells; given stays 0 because it is counted again from the
        // source.
        DesktopMadePuzzle made;
        made.rows = rows;
        made.cols = cols;
        made.grade = grade;
        made.seed = seedOf(seed);
        made.fleet = intsOf(env, fleet);
        // A null source arrives as no cells, which keepMadePuzzle refuses because the count must
        // be rows times cols.
        made.source = intsOf(env, source);
        return env->NewStringUTF(DesktopCore::keepMadePuzzle(made).c_str());
    });
}

}  // extern "C"
