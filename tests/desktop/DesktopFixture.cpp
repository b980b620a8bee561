/*
 * Drives the desktop game for tests: a puzzle is opened first, moves then go through its board's
 * history, and listings of the data directory and the state are compared before and after an
 * action.
 */
#include "DesktopFixture.h"

#include <filesystem>

#include "generic/app/QVGenPuzzle.h"
#include "generic/shell/GenericAppDelegate.h"
#include "generic/shell/ShellState.h"
#include "host/desktop/native/DesktopCore.h"
#include "navora/app/NavoraAppDelegate.h"
#include "navora/model/QVNavModelBoard.h"

namespace desktop_test {

void DesktopTest::open(const std::string& id) {
    // Only a reopening has a surface to drop; on a test's first call no puzzle exists yet.
    if (QVGenPuzzle::mainPuzzle()) surfaceLost();
    setHostPuzzleId(id);
    init();
    frames(2);
    // The shell runs the ship game's delegate (the hook the game defines; naming it here also
    // links it in, as the library's whole archives do).
    EXPECT_NE(dynamic_cast<NavoraAppDelegate*>(GenericAppDelegate::getInstance()), nullptr);
}

QVNavModelBoard* DesktopTest::board() {
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    // Also null when the puzzle's board is of another type, since the cast then fails.
    return puzzle ? dynamic_cast<QVNavModelBoard*>(puzzle->getBoard()) : nullptr;
}

void DesktopTest::play(int row, int col, int value) {
    // Needs an open puzzle, as the pointer is used unchecked.
    QVNavModelBoard* played = board();
    played->startHistoryGroup();
    played->setCellCurrent(played->getCellIndex(row, col), value, true, nullptr);
    played->endHistoryGroup();
}

std::set<std::string> DesktopTest::dataFiles() const {
    namespace fs = std::filesystem;
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dataDir.path())) {
        // Only names are collected, so a rewritten file leaves the set equal; tests compare bytes
        // for that.
        files.insert(fs::relative(entry.path(), dataDir.path()).string());
    }
    return files;
}

Json DesktopTest::stateWithoutClock() {
    Json state = Json::parse(DesktopCore::stateJson());
    state.fields.erase("playTime");
    return state;
}

}  // namespace desktop_test
