#pragma once
// A ship puzzle in a data directory of its own, opened and closed the way the application
// does it, for the tests of what survives a closing (and a crash).
#include <string>

#include "engine/platform/JavaBridge.h"
#include "engine/sched/Clock.h"
#include "navora/model/QVNavModelBoard.h"
#include "tests/navora/ShipGrid.h"

namespace ship_test {

class PuzzleFiles {
public:
    // Makes `writablePath` the writable directory and places the puzzle document of
    // `solution` in its puzzle directory.
    PuzzleFiles(const std::string& writablePath, const Picture& solution);
    ~PuzzleFiles();
    PuzzleFiles(const PuzzleFiles&) = delete;
    PuzzleFiles& operator=(const PuzzleFiles&) = delete;

    // Opens the puzzle as the application delegate does (the main puzzle), returns its board.
    QVNavModelBoard* open();
    // What the application does when it goes to the background: the save and the history
    // are written.
    void close();
    // Closes the main puzzle without saving and removes every document but the puzzle's own.
    void removeAll();

    const std::string& directory() const { return directory_; }
    std::string savePath() const { return directory_ + "/save.xml"; }
    std::string historyPath() const { return directory_ + "/queue.xml"; }
    eng::ManualClock& clock() { return clock_.clock(); }

private:
    eng::ScopedInProcessHost host_;
    eng::ScopedManualClock clock_{1700000000.0};
    std::string directory_;
};

}  // namespace ship_test
