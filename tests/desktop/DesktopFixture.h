#pragma once
// The desktop host's native entries (DesktopCore) driven as the desktop host drives them: the
// shell started headless on a manual clock by the in-process host of the shell tests, a
// puzzle of the data directory opened by identity, the board played through its history.
#include <set>
#include <string>

#include "TestJson.h"
#include "tests/shell/ShellTestSupport.h"

class QVNavModelBoard;

namespace desktop_test {

class DesktopTest : public shell_test::ShellTest {
protected:
    // Opens the puzzle of identity `id` from the data directory, as the desktop host does when
    // the player picks another puzzle: the surface goes, the identity is named, it comes again.
    void open(const std::string& id);
    // The open puzzle's board (null when none is open).
    static QVNavModelBoard* board();
    // One player's move at (row, col) in its own history group, as a tap makes it.
    static void play(int row, int col, int value);
    // Every file and directory under the data directory, relative to it.
    std::set<std::string> dataFiles() const;
    // The open puzzle's state without the clock (frames move the play time on).
    static Json stateWithoutClock();
};

}  // namespace desktop_test
