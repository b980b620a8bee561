// The ship puzzle across closing and opening: the save and the history written together stay
// together, a history that does not belong to the board it is opened with is set aside.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/app/QVNavPuzzleFactory.h"
#include "tests/navora/ShipPersistence.h"
#include "tests/navora/ShipGrid.h"
#include "tests/support/TestSupport.h"

using ship_test::Picture;

namespace {

// Four rows of four, so the cells are 0 to 15. No 'S' or 'W' means no given cells, so every cell
// is open to play. Moves need not be right: cell 2 is water here, yet the tests place a ship part
// (2) on it.
const Picture kSolution = {"#..#",
                           "#...",
                           "...#",
                           "#..#"};

// What the history logged (a save without pencil marks logs its documented fallback too).
std::vector<eng::LogLine> historyLines(const eng::LogCapture& log) {
    // Searching backwards from position 0 can match only at the start of the text, so a line that
    // merely mentions the history further on is not counted.
    std::vector<eng::LogLine> lines;
    for (const auto& line : log.lines())
        if (line.text.rfind("QVGenModelHistory", 0) == 0) lines.push_back(line);
    return lines;
}

// Each test gets its own temporary directory and puzzle. The members are public because the
// prepare lambdas below reach them through a pointer to this base class, which protected access
// would not allow from a test body.
class ShipPersistenceTest : public ::testing::Test {
public:
    void SetUp() override { files_ = std::make_unique<ship_test::PuzzleFiles>(dir_.path(), kSolution); }
    void TearDown() override { QVGenPuzzle::closeMainPuzzle(); }

    QVNavModelBoard* open() { return files_->open(); }
    // One gesture: a group holding one change.
    void play(QVNavModelBoard* board, int cell, int value) {
        // The group's start and end are entries as well, so one gesture takes three: the first
        // play fills entries 0 to 2 and the second 3 to 5, with the changes at 1 and 4. The entry
        // numbers and drop counts expected below rest on this.
        board->startHistoryGroup();
        board->setCellCurrent(cell, value, true, nullptr);
        board->endHistoryGroup();
    }

    // Declared before files_ so that it is destroyed after it: the puzzle is closed while its
    // directory still exists.
    eng_test::TempDir dir_;
    std::unique_ptr<ship_test::PuzzleFiles> files_;
};

TEST_F(ShipPersistenceTest, AHistoryWrittenWithItsSaveIsKeptAndUndoes) {
    QVNavModelBoard* board = open();
    play(board, 1, 1);
    play(board, 2, 2);
    board->undo(false);
    files_->close();

    eng::LogCapture log;
    board = open();
    EXPECT_TRUE(historyLines(log).empty());
    EXPECT_TRUE(board->hasUndo());
    EXPECT_TRUE(board->hasRedo());
    board->redo();
    EXPECT_EQ(board->getCellCurrent(2), QVNavCellValue::Ship);
    board->undo(false);
    board->undo(false);
    EXPECT_EQ(board->getCellCurrent(1), QVNavCellValue::Empty);
}

TEST_F(ShipPersistenceTest, AHistoryAheadOfItsSaveKeepsWhatTheBoardShows) {
    const struct {
        const char* name;
        // Plays, closes, then makes the files disagree.
        void (*prepare)(ShipPersistenceTest* test);
        const char* why;
        int dropped;
        bool undoLeft;
    } cases[] = {
        {"new history beside the save before it (killed between the two writes)",
         [](ShipPersistenceTest* t) {
             QVNavModelBoard* board = t->open();
             t->play(board, 1, 1);
             t->files_->close();
             const std::string older = eng_test::readFile(t->files_->savePath());
             board = t->open();
             t->play(board, 2, 2);
             t->files_->close();
             eng_test::writeFile(t->files_->savePath(), older);
         },
         "entry 4 (default) expects 2 at cell 2, the board holds 0", 3, true},
        {"redo entries that start from another value",
         [](ShipPersistenceTest* t) {
             QVNavModelBoard* board = t->open();
             t->play(board, 5, 1);
             board->undo(false);
             t->files_->close();
             // The save says the cell holds a ship; redoing "empty to water" would be wrong.
             board = t->open();
             board->setCellCurrent(5, 2, false, nullptr);
             t->files_->close();
         },
         "entry 1 (default) expects 0 at cell 5, the board holds 2", 3, false},
        {"a pencil mark the save does not hold",
         [](ShipPersistenceTest* t) {
             QVNavModelBoard* board = t->open();
             board->setCellPencilmark(6, 2, true);
             t->files_->close();
             board = t->open();
             board->setCellPencilmark(6, 0, false);
             t->files_->close();
         },
         "entry 0 (mark) expects 2 at cell 6, the board holds 0", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files_->removeAll();
        c.prepare(this);
        eng::LogCapture log;
        QVNavModelBoard* board = open();
        const std::string path = files_->historyPath();
        const std::vector<eng::LogLine> lines = historyLines(log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].priority, eng::LOG_WARN);
        EXPECT_EQ(lines[0].text, "QVGenModelHistory::init -> data file " + path + " runs ahead of the board (" +
                                     c.why + "); the last " + std::to_string(c.dropped) + " entries dropped");
        // Nothing the board never showed is offered again; what it shows can still be undone.
        EXPECT_TRUE(board->getHistoryFitsBoard(nullptr));
        EXPECT_FALSE(board->hasRedo());
        EXPECT_EQ(board->hasUndo(), c.undoLeft);
        if (c.undoLeft) {
            board->undo(false);
            EXPECT_EQ(board->getCellCurrent(1), QVNavCellValue::Empty);
        }
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(ShipPersistenceTest, AHistoryTheBoardNeverShowedIsSetAsideNotReplayed) {
    const struct {
        const char* name;
        const char* history;
        const char* why;
    } cases[] = {
        {"a cell the board does not have",
         "<history position=\"1\"><node dataType=\"default\" cellIndex=\"99\" fromValue=\"0\" toValue=\"1\" "
         "class=\"CellHistoryNode\"/></history>",
         "entry 0 names cell 99, which the board has not"},
        // The board has no cell 99, so nothing is held there: not even the 0 the entry expects.
        {"a cell the board does not have, expected empty",
         "<history position=\"1\"><node dataType=\"default\" cellIndex=\"99\" fromValue=\"0\" toValue=\"0\" "
         "class=\"CellHistoryNode\"/></history>",
         "entry 0 names cell 99, which the board has not"},
        {"a history of another board",
         "<history position=\"1\"><node dataType=\"default\" cellIndex=\"2\" fromValue=\"1\" toValue=\"2\" "
         "class=\"CellHistoryNode\"/></history>",
         "entry 0 (default) expects 2 at cell 2, the board holds 0"},
        // Entries that fit what the board holds but would put a value there that play never
        // does: undoing the first would lock the open cell as a given ship part for good,
        // redoing the second would show a cell drawn as nothing that counts as wrong.
        {"an undo to a given value",
         "<history position=\"1\"><node dataType=\"default\" cellIndex=\"1\" fromValue=\"-2\" toValue=\"0\" "
         "class=\"CellHistoryNode\"/></history>",
         "entry 0 (default) would put -2 at cell 1, a value the board never holds there"},
        {"a redo to a value that is no cell value",
         "<history position=\"0\"><node dataType=\"default\" cellIndex=\"1\" fromValue=\"0\" toValue=\"7\" "
         "class=\"CellHistoryNode\"/></history>",
         "entry 0 (default) would put 7 at cell 1, a value the board never holds there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files_->removeAll();
        open();
        files_->close();
        eng_test::writeFile(files_->historyPath(), c.history);
        const std::string savedBoard = eng_test::readFile(files_->savePath());
        eng::LogCapture log;
        QVNavModelBoard* board = open();
        const std::string path = files_->historyPath();
        const std::vector<eng::LogLine> lines = historyLines(log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].priority, eng::LOG_WARN);
        EXPECT_EQ(lines[0].text, "QVGenModelHistory::init -> data file " + path + " does not fit the board (" +
                                     c.why + "); kept as " + path + ".unreadable");
        // Nothing to undo or redo into the wrong board; the board is the save's.
        EXPECT_FALSE(board->hasUndo());
        EXPECT_FALSE(board->hasRedo());
        EXPECT_TRUE(eng_test::fileExists(path + ".unreadable"));
        EXPECT_FALSE(eng_test::fileExists(path));
        EXPECT_TRUE(board->getHistoryFitsBoard(nullptr));
        QVGenPuzzle::closeMainPuzzle();
        EXPECT_EQ(eng_test::readFile(files_->savePath()), savedBoard);
    }
}

// A closing that cannot write leaves the save and its history as they were, says why, and
// the next closing writes both.
TEST_F(ShipPersistenceTest, AFailedWriteLeavesThePairAsItWasAndTheNextClosingWritesBoth) {
    QVNavModelBoard* board = open();
    for (int cell = 0; cell < 8; ++cell) play(board, cell, 1 + cell % 2);
    files_->close();
    const std::string oldSave = eng_test::readFile(files_->savePath());
    const std::string oldHistory = eng_test::readFile(files_->historyPath());
    ASSERT_LT(oldSave.size() + 64, oldHistory.size());
    // Undo, then a new move: the history that goes with the new save is no longer the old
    // one run ahead.
    board->undo(false);
    board->undo(false);
    play(board, 12, 2);
    const std::string shown = eng_test::readFile(files_->savePath());
    {
        // Room for the save, not for the history.
        struct rlimit previous {};
        ::getrlimit(RLIMIT_FSIZE, &previous);
        auto* handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = previous;
        limit.rlim_cur = oldSave.size() + 64;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        eng::LogCapture log;
        files_->close();
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
        QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
        EXPECT_EQ(puzzle->getLastSaveError(), files_->historyPath() + ": File too large");
        EXPECT_TRUE(log.contains(eng::LOG_ERROR, "navora",
                                 "QVGenPuzzle::onPuzzleClosed -> save file " + files_->savePath() +
                                     " write error: " + files_->historyPath() + ": File too large"));
    }
    EXPECT_EQ(eng_test::readFile(files_->savePath()), oldSave);
    EXPECT_EQ(eng_test::readFile(files_->historyPath()), oldHistory);
    // The next closing tries again, and the pair opens whole.
    files_->close();
    EXPECT_EQ(QVGenPuzzle::mainPuzzle()->getLastSaveError(), "");
    std::vector<int> cells;
    for (int cell = 0; cell < board->getCellsCount(); ++cell) cells.push_back(board->getCellCurrent(cell));
    eng::LogCapture log;
    board = open();
    EXPECT_TRUE(historyLines(log).empty());
    for (int cell = 0; cell < board->getCellsCount(); ++cell) EXPECT_EQ(board->getCellCurrent(cell), cells[cell]);
    EXPECT_FALSE(board->hasRedo());
    int undone = 0;
    while (board->hasUndo()) {
        board->undo(false);
        ++undone;
    }
    EXPECT_EQ(undone, 7);
    EXPECT_EQ(board->getCellCurrent(0), QVNavCellValue::Empty);
}

// A second process that opens the puzzle while this one has it open is refused: it reads and
// writes nothing, so no write of either fails because of the other.
TEST_F(ShipPersistenceTest, ASecondProcessIsRefusedAPuzzleOpenElsewhere) {
    QVNavModelBoard* board = open();
    play(board, 1, 1);
    files_->close();
    const std::string save = eng_test::readFile(files_->savePath());
    const std::string history = eng_test::readFile(files_->historyPath());
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The child has a copy of the parent's puzzle; letting go of it closes only the
        // child's copy of the locked descriptor, and the lock stays with the parent's. The
        // child then opens the puzzle as a process of its own would.
        QVNavModelBoard* mine = files_->open();
        QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
        const bool refused = puzzle->getOpenRefusal() ==
                             "the puzzle directory " + files_->directory() + " is open in another process";
        if (mine) mine->setCellCurrent(2, 2, true, nullptr);
        files_->close();
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process was not refused";
    EXPECT_EQ(eng_test::readFile(files_->savePath()), save);
    EXPECT_EQ(eng_test::readFile(files_->historyPath()), history);
    // Once this process has let go, the puzzle opens anywhere.
    QVGenPuzzle::closeMainPuzzle();
    const pid_t later = ::fork();
    ASSERT_GE(later, 0);
    if (later == 0) {
        files_->open();
        ::_exit(QVGenPuzzle::mainPuzzle()->getOpenRefusal().empty() ? 0 : 1);
    }
    ASSERT_EQ(::waitpid(later, &status, 0), later);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The saves the core writes itself reopen without a warning, whatever they hold: a board
// without marks, a solved one, a cleared one, one with marks.
TEST_F(ShipPersistenceTest, TheCoresOwnSavesReopenWithoutAWarning) {
    const struct {
        const char* name;
        void (*play)(QVNavModelBoard*);
    } cases[] = {
        {"no marks", [](QVNavModelBoard* board) { board->setCellCurrent(1, 1, true, nullptr); }},
        {"marks", [](QVNavModelBoard* board) { board->setCellPencilmark(1, 2, true); }},
        {"solved", [](QVNavModelBoard* board) { board->solve(); }},
        {"cleared", [](QVNavModelBoard* board) {
             board->setCellCurrent(1, 1, true, nullptr);
             board->clear();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files_->removeAll();
        c.play(open());
        files_->close();
        eng::LogCapture log;
        open();
        EXPECT_EQ(log.lines(), std::vector<eng::LogLine>{});
    }
}

// Each history that does not fit is kept under a name of its own: a second one never
// overwrites the first.
TEST_F(ShipPersistenceTest, ASecondHistorySetAsideKeepsTheFirst) {
    const std::string path = files_->historyPath();
    const std::string histories[] = {
        "<history position=\"1\"><node dataType=\"default\" cellIndex=\"2\" fromValue=\"1\" toValue=\"2\" "
        "class=\"CellHistoryNode\"/></history>",
        "<history position=\"1\"><node dataType=\"default\" cellIndex=\"3\" fromValue=\"1\" toValue=\"2\" "
        "class=\"CellHistoryNode\"/></history>"};
    open();
    files_->close();
    for (const std::string& history : histories) {
        eng_test::writeFile(path, history);
        open();
        files_->close();
    }
    EXPECT_EQ(eng_test::readFile(path + ".unreadable"), histories[0]);
    EXPECT_EQ(eng_test::readFile(path + ".unreadable.2"), histories[1]);
}

}  // namespace
