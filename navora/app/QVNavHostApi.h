#pragma once
// The ship game's own calls for every host, beside QVGenHostApi: the pencil-mark mode, keys
// and the secondary (right) button. The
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

    // Play without touches (QVNavGuiBoard::Key): one key press, true when the board used it.
    // Codes: 1 left, 2 right, 3 up, 4 down (the cursor frame; with Shift the cell entered
    // takes the value of the cell left), 5 cycle the cell as a tap does, 6 water, 7 ship part,
    // 8 empty. Nothing (false) while no ship board view shows the host's puzzle.
    static bool key(int code, bool shift);
    // The secondary button went down (true) or up (false): a host calls it before the touch a
    // press of that button begins and after the touch it ends; that touch's gesture lays water.
    static void secondaryButton(bool down);
    // The cell under the keyboard's cursor frame (row, col), when the frame shows.
    static bool keyCursor(int* row, int* col);
};
