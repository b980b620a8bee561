#pragma once
// The core as every host sees it: one C++ call per native method of the host classes
// (the engine's renderer, the puzzle activity, the application services). The phone's and the
// desktop's JNI entry points and the web page's binding are thin translations of their
// arguments onto these calls, so what a host can do is written once.
//
// Threading: every call runs on the host's GL thread, the engine's only thread (see
// EntryPoints.h); nothing takes a lock.
//
// Guarded calls answer about the open puzzle only while it is the one the host named
// (setPuzzle with the puzzle's identity); otherwise they answer false, 0 or -1 and act on
// nothing.
#include <cstddef>
#include <cstdint>
#include <string>

class QVGenHostApi {
public:
    QVGenHostApi() = delete;

    // --- the renderer ---
    // Before the first init: the writable directory and the asset directory.
    static void setPaths(const std::string& writablePath, const std::string& assetsPath);
    // The surface was created (first time or again), width x height pixels.
    static void init(int width, int height);
    static void surfaceChanged(int width, int height);
    static void surfaceDestroyed();
    static void render();
    static void pause();
    static void resume();
    // View pixels, y down; dispatched at once.
    static void touchesBegin(int id, float x, float y);
    static void touchesEnd(int id, float x, float y);
    static void touchesMove(const int32_t* ids, const float* xs, const float* ys, size_t count);
    static void touchesCancel(const int32_t* ids, const float* xs, const float* ys, size_t count);
    // Writes a setting into the user-defaults store and flushes it.
    static void setBoolForKey(const std::string& key, bool value);
    static void useManualClock(double startSeconds);
    static void advanceClock(double seconds);
    static bool saveFrame(const std::string& pngPath);
    // 0xAARRGGBB, top row first; false (logged) when `count` is below width x height.
    static bool readFrame(int32_t* argb, size_t count);

    // --- the puzzle activity ---
    static void setPuzzle(const std::string& id);
    static void undo();
    static void redo();
    static bool hasUndo();
    static bool hasRedo();
    static bool isSolved();
    static bool isCleared();
    static void solve();
    static void restart();
    static int errorsCount();
    static void showErrors();
    static int nextMoveHintCategory();
    static void fixErrors();
    static void showAssistant(bool show);
    static void actionsShowed();
    static void settingsChanged();
    static long long playTime();
    static void setBottomInset(int inset);
    static int bottomInset();
    static bool isAutoFillOn();
    static bool isAssistantHintDisplayed();

    // --- the application services ---
    static bool isRuntimeArch64();
};
