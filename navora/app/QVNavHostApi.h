#pragma once
// The ship game's own calls for every host, beside QVGenHostApi: the pencil-mark mode. The
// JNI entry points of "com.quovelle.navora.NavPuzzleActivity" and the web page's binding
// translate onto these. Called on the host's GL thread only; the question is answered only
// while the open puzzle is the one the host named.
class QVNavHostApi {
public:
    QVNavHostApi() = delete;

    // The ship board view on screen is in pencil-mark mode.
    static bool isPencilMarks();
    // Asks the board view to switch pencil-mark mode.
    static void pencilMarksToggle();
};
