#pragma once
// Play without touches, for any host (the phone's JNI entry points, the desktop window, a web
// page's bindings): key presses and the secondary (right) button, passed to the ship board
// view on screen. Plain functions on the engine's thread, like every entry point; each does
// nothing (and answers false) while no ship board view is showing the host's puzzle.
//
// Key codes (QVNavGuiBoard::Key): 1 left, 2 right, 3 up, 4 down (the cursor frame; with
// Shift the cell entered takes the value of the cell left), 5 cycle the cell as a tap does,
// 6 water, 7 ship part, 8 empty.

// One key press; true when the view used it.
bool navoraBoardKey(int key, bool shift);
// The secondary button went down (true) or up (false). A host calls it before the touch a
// press of that button begins and after the touch it ends.
void navoraBoardSecondaryButton(bool down);
// The cell under the keyboard's cursor frame (row, col), when the frame shows.
bool navoraBoardKeyCursor(int* row, int* col);
