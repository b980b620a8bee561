// A player who is killed at any moment of a save loses nothing that was saved: a child process
// plays and saves over and over until a timer kills it without warning; the parent then checks
// the documents it left and opens the puzzle again, and the next child plays on from there.
//
// NAVORA_CRASH_ITERATIONS sets the number of kills (a few hundred by default, so it stays cheap
// in CI; thousands on demand).
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/XmlFile.h"
#include "generic/app/QVGenPuzzle.h"
#include "navora/model/QVNavModelBoard.h"
#include "tests/navora/ShipGrid.h"
#include "tests/navora/ShipPersistence.h"
#include "tests/support/TestSupport.h"

namespace {

int iterationsFromEnvironment() {
    const char* text = std::getenv("NAVORA_CRASH_ITERATIONS");
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : 200;
}

// What the player finds on opening, as one line: the grid, the pencil marks, and whether
// undo and redo are offered.
std::string valuesOf(const QVNavModelBoard* board) {
    std::string text;
    for (int cell = 0; cell < board->getCellsCount(); ++cell)
        text += (cell ? " " : "") + std::to_string(board->getCellCurrent(cell));
    text += " | marks";
    for (int cell = 0; cell < board->getCellsCount(); ++cell)
        text += " " + std::to_string(board->getCellPencilmark(cell));
    text += std::string(" | undo ") + (board->hasUndo() ? "yes" : "no") + " redo " + (board->hasRedo() ? "yes" : "no");
    return text;
}

void writeLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0) return;
        done += static_cast<size_t>(written);
    }
}

// The child: plays one gesture after another and saves after each, as when the application
// goes to the background. Before each save it reports the grid it is about to save ("B ...")
// and after it that the save is complete ("E"). A timer set at a random moment within the
// first few saves kills it; the default action of SIGALRM ends the process at once, like
// kill -9: no handler, no destructor, no flush.
[[noreturn]] void playUntilKilled(ship_test::PuzzleFiles* files, int reportFd, unsigned seed) {
    std::mt19937 random(seed);
    QVNavModelBoard* board = files->open();
    if (!board) ::_exit(3);
    const int cells = board->getCellsCount();
    auto playAndSave = [&]() {
        // One gesture: a few changes in a group, now and then an undo or a pencil mark.
        const unsigned kind = random() % 10;
        if (kind == 0 && board->hasUndo()) {
            board->undo(false);
        } else if (kind == 2 && board->hasUndo()) {
            // Undo, then a new move: the history no longer runs straight ahead of the save.
            board->undo(false);
            board->setCellCurrent(static_cast<int>(random() % cells), static_cast<int>(random() % 3), true, nullptr);
        } else if (kind == 1) {
            board->setCellPencilmark(static_cast<int>(random() % cells), static_cast<int>(random() % 3), true);
        } else {
            board->startHistoryGroup();
            for (unsigned n = 1 + random() % 3; n > 0; --n)
                board->setCellCurrent(static_cast<int>(random() % cells), static_cast<int>(random() % 3), true,
                                      nullptr);
            board->endHistoryGroup();
        }
        files->clock().advance(1);
        writeLine(reportFd, "B " + valuesOf(board));
        files->close();
        writeLine(reportFd, "E");
    };
    // The first save shows how long one takes; the kill comes within about three more.
    const auto start = std::chrono::steady_clock::now();
    playAndSave();
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const long window = std::max<long>(50, static_cast<long>(took.count()) * 3);
    ::signal(SIGALRM, SIG_DFL);
    itimerval timer{};
    const long at = 1 + static_cast<long>(random() % static_cast<unsigned long>(window));
    timer.it_value.tv_sec = at / 1000000;
    timer.it_value.tv_usec = at % 1000000;
    ::setitimer(ITIMER_REAL, &timer, nullptr);
    for (int i = 0; i < 1000; ++i) playAndSave();
    ::_exit(0);
}

// What the child reported: the grid of its last completed save, and the one it was writing
// when it died (empty when none was under way).
struct Reported {
    std::string lastSaved;
    std::string beingSaved;
};

Reported readReports(int fd, const std::string& savedBefore) {
    std::string all;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        all.append(buffer, static_cast<size_t>(got));
    }
    Reported reported{savedBefore, ""};
    size_t start = 0;
    while (start < all.size()) {
        const size_t end = all.find('\n', start);
        // A line cut off by the kill was never followed by a save.
        if (end == std::string::npos) break;
        const std::string line = all.substr(start, end - start);
        if (line.rfind("B ", 0) == 0) reported.beingSaved = line.substr(2);
        if (line == "E") {
            reported.lastSaved = reported.beingSaved;
            reported.beingSaved.clear();
        }
        start = end + 1;
    }
    return reported;
}

std::vector<std::string> temporariesIn(const std::string& directory) {
    std::vector<std::string> found;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name).find(".tmp-") != std::string::npos) found.push_back(entry->d_name);
        ::closedir(dir);
    }
    return found;
}

}  // namespace

TEST(ShipCrashSafetyTest, KilledAtRandomMomentsOfItsWritesThePlayerLosesNothingSaved) {
    const int iterations = iterationsFromEnvironment();
    eng_test::TempDir dir;
    const ship_test::Picture solution = ship_test::randomSolution(8, 8, {4, 3, 3, 2, 2, 1, 1}, 7, 10);
    ship_test::PuzzleFiles files(dir.path(), solution);
    std::string saved = valuesOf(files.open());
    QVGenPuzzle::closeMainPuzzle();
    int killedMidWrite = 0;
    int historiesSetAside = 0;
    int historiesCut = 0;
    int commitsFinished = 0;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        SCOPED_TRACE("kill " + std::to_string(iteration));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            playUntilKilled(&files, report[1], static_cast<unsigned>(iteration) * 7919u + 1u);
        }
        ::close(report[1]);
        const Reported reported = readReports(report[0], saved);
        ::close(report[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "the child ended on its own: " << status;

        // Whatever the moment, both documents are whole: the old one or the new one.
        if (!temporariesIn(files.directory()).empty()) ++killedMidWrite;
        if (eng_test::fileExists(files.directory() + "/" + eng::FileUtils::kPendingWritesName)) ++commitsFinished;
        for (const std::string& path : {files.savePath(), files.historyPath()}) {
            pugi::xml_document document;
            const eng::XmlFile::ReadResult read = eng::XmlFile::read(path, &document);
            EXPECT_FALSE(read.unreadable()) << path << ": " << read.reason;
        }

        // Opened again: no temporary left, the history fits the board, and the board is the
        // last save that was completed, or the one the kill interrupted after its rename.
        eng::LogCapture log;
        QVNavModelBoard* board = files.open();
        for (const auto& line : log.lines()) {
            // The save and its history are a pair: a kill never leaves one without the other.
            if (line.text.find(" runs ahead of the board ") != std::string::npos) ++historiesCut;
            if (line.text.find(" does not fit the board ") != std::string::npos) ++historiesSetAside;
            EXPECT_EQ(line.text.find("QVGenModelHistory"), std::string::npos) << line.text;
        }
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(temporariesIn(files.directory()), std::vector<std::string>{});
        EXPECT_TRUE(board->getHistoryFitsBoard(nullptr));
        const std::string values = valuesOf(board);
        EXPECT_TRUE(values == reported.lastSaved || (!reported.beingSaved.empty() && values == reported.beingSaved))
            << "opened " << values << "\nlast saved " << reported.lastSaved << "\nbeing saved "
            << reported.beingSaved;
        EXPECT_FALSE(eng_test::fileExists(files.historyPath() + ".unreadable"));
        EXPECT_FALSE(eng_test::fileExists(files.directory() + "/" + eng::FileUtils::kPendingWritesName));
        saved = values;
        QVGenPuzzle::closeMainPuzzle();
        if (HasFailure()) break;
    }
    std::printf("%d kills: %d left a temporary file, %d a commit note to finish, %d a history ahead of its save "
                "(cut to what the board shows), %d a history set aside\n",
                iterations, killedMidWrite, commitsFinished, historiesCut, historiesSetAside);
    EXPECT_EQ(historiesCut, 0);
    EXPECT_EQ(historiesSetAside, 0);
}
