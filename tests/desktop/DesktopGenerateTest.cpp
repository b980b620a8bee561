// The desktop host's generator entries: refusals in the generator's own words with nothing
// written, the document written under its identity and read back by the core, the same
// request kept once, a taken identity never written over, and the generator run on a thread
// of its own while the engine's thread draws frames.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "DesktopFixture.h"
#include "engine/EngineRenderer.h"
#include "engine/platform/Log.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "host/desktop/native/DesktopCore.h"
#include "navora/solver/QVNavGenerator.h"
#include "navora/model/QVNavModelBoard.h"
#include "tests/support/TestSupport.h"

namespace desktop_test {
namespace {

struct Request {
    int rows, cols;
    std::vector<int> fleet;
    int level;
    unsigned long long seed;
};

std::string dataDirOf(const std::string& id) { return QVAppUtils::getDataDir(id)->getString(); }

// The generator's own document for the request under `serial` and `name`.
std::string generatorDocument(const Request& request, const std::string& serial, const std::string& name) {
    QVNavGeneratorOptions options;
    options.rows = request.rows;
    options.cols = request.cols;
    options.fleet = request.fleet;
    options.level = request.level;
    options.seed = request.seed;
    const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
    EXPECT_TRUE(generated.ok) << generated.failure;
    return QVNavGenerator::documentXml(generated, serial, name);
}

Json generate(const Request& r) { return Json::parse(DesktopCore::generatePuzzle(r.rows, r.cols, r.fleet, r.level, r.seed)); }

class DesktopGenerateTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        installBundledPuzzle();
        open(shell_test::kPuzzleId);
    }
    // The first open cell of the board in grid order, or -1.
    static int firstOpenCell() {
        const int rows = board()->getRowsCount(), cols = board()->getColsCount();
        for (int cell = 0; cell < rows * cols; ++cell) {
            if (board()->getCellCurrent(board()->getCellIndex(cell / cols, cell % cols)) == QVNavCellValue::Empty) return cell;
        }
        return -1;
    }
};

TEST_F(DesktopGenerateTest, RefusalsSayTheGeneratorsWordsAndWriteNothing) {
    struct Case {
        Request request;
        const char* words;
    };
    const Case cases[] = {
        {{5, 8, {}, 2, 1}, "the size 5x8 is outside 6x6 to 30x30"},
        {{8, 31, {}, 2, 1}, "the size 8x31 is outside 6x6 to 30x30"},
        {{100000, 100000, {}, 2, 1}, "the size 100000x100000 is outside 6x6 to 30x30"},
        {{-2147483647 - 1, 8, {}, 2, 1}, "the size -2147483648x8 is outside 6x6 to 30x30"},
        {{8, 8, {}, 9, 1}, "the level 9 is outside 1 to 4"},
        {{8, 8, {}, 0, 1}, "the level 0 is outside 1 to 4"},
        {{6, 6, {7, 1}, 2, 1}, "a ship of length 7 does not fit a 6x6 board"},
        {{6, 6, {3, 0}, 2, 1}, "a ship of length 0 does not fit a 6x6 board"},
        {{6, 6, {5, 5, 5, 5}, 2, 1}, "the fleet is too large for the board"},
        {{6, 6, {1}, 4, 1},
         "no 6x6 puzzle of level 4 within 400 attempts (0 fleets did not fit, 400 puzzles graded easier, 0 needing "
         "the level's tier only once, 0 with several solutions, 0 too costly to count)"},
    };
    const std::set<std::string> filesBefore = dataFiles();
    const Json stateBefore = stateWithoutClock();
    for (const Case& one : cases) {
        const Request& r = one.request;
        SCOPED_TRACE(one.words);
        const std::string refusal = "{\"error\":\"" + std::string(one.words) + "\"}";
        EXPECT_EQ(DesktopCore::generatePuzzle(r.rows, r.cols, r.fleet, r.level, r.seed), refusal);
        // The worker's half says the same, and so does keeping what it made.
        const DesktopMadePuzzle made = DesktopCore::makePuzzle(r.rows, r.cols, r.fleet, r.level, r.seed);
        EXPECT_EQ(made.error, one.words);
        EXPECT_EQ(DesktopCore::madePuzzleJson(made), refusal);
        EXPECT_EQ(DesktopCore::keepMadePuzzle(made), refusal);
        // A size the generator does not make has no default fleet either.
        if (r.rows < QVNavGenerator::kMinSide || r.rows > QVNavGenerator::kMaxSide || r.cols > QVNavGenerator::kMaxSide) {
            EXPECT_EQ(DesktopCore::defaultFleet(r.rows, r.cols), std::vector<int>{});
        }
        EXPECT_EQ(dataFiles(), filesBefore) << "no directory, no file";
        EXPECT_EQ(stateWithoutClock(), stateBefore) << "the open puzzle stays";
    }
}

TEST_F(DesktopGenerateTest, AMadePuzzleThatTheGeneratorCannotHaveMadeIsNotKept) {
    const DesktopMadePuzzle made = DesktopCore::makePuzzle(8, 8, {}, 2, 3);
    ASSERT_TRUE(made.error.empty()) << made.error;
    struct Case {
        const char* words;
        void (*spoil)(DesktopMadePuzzle*);
    };
    const Case cases[] = {
        {"the made puzzle's size 31x8 is not one the generator makes", [](DesktopMadePuzzle* m) { m->rows = 31; }},
        {"the made puzzle's size 8x5 is not one the generator makes", [](DesktopMadePuzzle* m) { m->cols = 5; }},
        {"the made puzzle's level 0 is not one the generator makes", [](DesktopMadePuzzle* m) { m->grade = 0; }},
        {"the made puzzle's level 5 is not one the generator makes", [](DesktopMadePuzzle* m) { m->grade = 5; }},
        {"the made puzzle has 63 cells, not 64", [](DesktopMadePuzzle* m) { m->source.pop_back(); }},
        {"the made puzzle has 0 cells, not 64", [](DesktopMadePuzzle* m) { m->source.clear(); }},
        {"the made puzzle holds the cell value 0", [](DesktopMadePuzzle* m) { m->source[5] = 0; }},
        {"the made puzzle holds the cell value -3", [](DesktopMadePuzzle* m) { m->source[63] = -3; }},
    };
    const std::set<std::string> filesBefore = dataFiles();
    for (const Case& one : cases) {
        SCOPED_TRACE(one.words);
        DesktopMadePuzzle spoilt = made;
        one.spoil(&spoilt);
        EXPECT_EQ(DesktopCore::keepMadePuzzle(spoilt), "{\"error\":\"" + std::string(one.words) + "\"}");
        EXPECT_EQ(dataFiles(), filesBefore);
    }
    // Unspoilt, it is kept.
    EXPECT_FALSE(Json::parse(DesktopCore::keepMadePuzzle(made)).has("error"));
}

TEST_F(DesktopGenerateTest, TheDocumentIsWrittenUnderItsIdentityAndTheCoreOpensIt) {
    struct Case {
        Request request;
        const char* id;
        const char* serial;
        const char* name;
    };
    // The serial: four per seed, one per level ((seed % 250000) * 4 + level - 1).
    const Case cases[] = {
        {{8, 8, {}, 3, 7}, "NAV08000030", "000030", "Fleet 8x8, medium (seed 7)"},
        {{6, 10, {3, 2, 2, 1}, 2, 5}, "NAV06x10000021", "000021", "Fleet 6x10, easy, ships 3 2 2 1 (seed 5)"},
        {{10, 10, {4, 3, 3, 2, 2, 2, 1, 1, 1, 1}, 1, 250001}, "NAV10000004", "000004", "Fleet 10x10, very easy (seed 250001)"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.id);
        const Json kept = generate(one.request);
        ASSERT_FALSE(kept.has("error")) << kept["error"].text;
        EXPECT_EQ(kept["id"].text, one.id);
        EXPECT_EQ(kept["name"].text, one.name);
        EXPECT_EQ(kept["directory"].text, dataDirOf(one.id));
        EXPECT_EQ(kept["grade"].asInt(), one.request.level);
        EXPECT_EQ(static_cast<unsigned long long>(kept["seed"].number), one.request.seed);
        EXPECT_EQ(eng_test::readFile(dataDirOf(one.id) + "/caf.xml"), generatorDocument(one.request, one.serial, one.name))
            << "the generator's document, byte for byte";
        EXPECT_FALSE(std::filesystem::exists(dataDir.path() + "generated-puzzle.xml")) << "the staging file goes";

        // The core's reader opens it: the size, the given cells and the solution of the document.
        const DesktopMadePuzzle made = DesktopCore::makePuzzle(one.request.rows, one.request.cols, one.request.fleet,
                                                               one.request.level, one.request.seed);
        EXPECT_EQ(kept["given"].asInt(), made.given);
        open(one.id);
        const Json state = Json::parse(DesktopCore::stateJson());
        EXPECT_EQ(state["id"].text, one.id);
        EXPECT_EQ(state["name"].text, one.name);
        ASSERT_EQ(state["rows"].asInt(), one.request.rows);
        ASSERT_EQ(state["cols"].asInt(), one.request.cols);
        ASSERT_NE(board(), nullptr);
        const std::vector<int> cells = state["cells"].asInts();
        ASSERT_EQ(cells.size(), made.source.size());
        int given = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const int r = static_cast<int>(i) / one.request.cols, c = static_cast<int>(i) % one.request.cols;
            EXPECT_EQ(cells[i], made.source[i] < 0 ? made.source[i] : 0) << "cell " << i;
            EXPECT_EQ(std::abs(board()->getCellSolution(board()->getCellIndex(r, c))), std::abs(made.source[i]))
                << "cell " << i;
            given += cells[i] < 0 ? 1 : 0;
        }
        EXPECT_EQ(given, made.given);
    }
}

TEST_F(DesktopGenerateTest, TheSameRequestTwiceKeepsOneIdentityAndOneFile) {
    const std::string first = DesktopCore::generatePuzzle(8, 8, {}, 3, 7);
    const std::string id = Json::parse(first)["id"].text;
    ASSERT_EQ(id, "NAV08000030") << first;
    const std::string document = dataDirOf(id) + "/caf.xml";
    const std::string bytes = eng_test::readFile(document);
    // An hour back, so a rewrite would show even within the file system's time resolution.
    const auto stamp = std::filesystem::last_write_time(document) - std::chrono::hours(1);
    std::filesystem::last_write_time(document, stamp);
    const std::set<std::string> files = dataFiles();

    EXPECT_EQ(DesktopCore::generatePuzzle(8, 8, {}, 3, 7), first);
    // The default fleet named is the same request.
    EXPECT_EQ(DesktopCore::generatePuzzle(8, 8, QVNavGenerator::defaultFleet(8, 8), 3, 7), first);
    // Made on one thread and kept on another: the same.
    EXPECT_EQ(DesktopCore::keepMadePuzzle(DesktopCore::makePuzzle(8, 8, {}, 3, 7)), first);
    EXPECT_EQ(eng_test::readFile(document), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(document), stamp) << "the file was not written again";
    EXPECT_EQ(dataFiles(), files) << "no other serial taken";
}

// Documents are dated by the day they are made: the same request on a later day is still
// the same puzzle, kept under its identity with the player's save beside it.
TEST_F(DesktopGenerateTest, TheSameRequestOnAnotherDayKeepsItsIdentityAndFile) {
    const std::string first = DesktopCore::generatePuzzle(8, 8, {}, 3, 7);
    const std::string id = Json::parse(first)["id"].text;
    ASSERT_FALSE(id.empty()) << first;
    const std::string document = dataDirOf(id) + "/caf.xml";
    const std::string bytes = eng_test::readFile(document);
    const std::set<std::string> files = dataFiles();

    eng::EngineRenderer::advanceClock(2 * 24 * 3600.0);
    const auto dateIn = [](const std::string& text) {
        const size_t at = text.find("<creationDate>");
        return at == std::string::npos ? std::string() : text.substr(at, 34);
    };
    ASSERT_NE(dateIn(generatorDocument({8, 8, {}, 3, 7}, "000030", "x")), dateIn(bytes))
        << "the later document carries another day";
    EXPECT_EQ(DesktopCore::generatePuzzle(8, 8, {}, 3, 7), first);
    EXPECT_EQ(eng_test::readFile(document), bytes);
    EXPECT_EQ(dataFiles(), files) << "no other serial taken";
}

TEST_F(DesktopGenerateTest, ADifferentPuzzleAtATakenIdentityTakesTheNextFreeSerialOfItsLevel) {
    struct Case {
        const char* what;
        Request request;
        const char* id;
    };
    // In order, on one data directory: each asks for serial 000030 of 8 x 8 at level 3.
    const Case cases[] = {
        {"the first", {8, 8, {}, 3, 7}, "NAV08000030"},
        {"another seed on the same serial", {8, 8, {}, 3, 250007}, "NAV08000034"},
        {"another fleet of the same seed", {8, 8, {3, 3, 2, 2, 1, 1}, 3, 7}, "NAV08000038"},
        {"the first again", {8, 8, {}, 3, 7}, "NAV08000030"},
        {"the second again", {8, 8, {}, 3, 250007}, "NAV08000034"},
    };
    std::map<std::string, std::string> documents;
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        const Json kept = generate(one.request);
        ASSERT_EQ(kept["id"].text, one.id) << kept["error"].text;
        const std::string bytes = eng_test::readFile(dataDirOf(one.id) + "/caf.xml");
        if (documents.count(one.id)) {
            EXPECT_EQ(bytes, documents[one.id]) << "kept as it was";
        }
        documents[one.id] = bytes;
        // Every document is still the one first written under its identity.
        for (const auto& [id, document] : documents) {
            EXPECT_EQ(eng_test::readFile(dataDirOf(id) + "/caf.xml"), document) << id;
        }
    }
    EXPECT_EQ(documents.size(), 3u);
    // The generator's document for the serial taken.
    EXPECT_EQ(documents["NAV08000034"], generatorDocument({8, 8, {}, 3, 250007}, "000034", "Fleet 8x8, medium (seed 250007)"));
}

TEST_F(DesktopGenerateTest, TheGeneratorRunsOnOtherThreadsWhileTheEngineThreadDrawsFrames) {
    const Request requests[] = {{10, 10, {}, 3, 11}, {8, 12, {4, 3, 2, 2, 1}, 4, 5}};
    const int played = firstOpenCell();
    play(played / board()->getColsCount(), played % board()->getColsCount(), 1);
    const Json stateBefore = stateWithoutClock();
    const std::set<std::string> filesBefore = dataFiles();

    // Every log line with the thread that wrote it: the workers must write none.
    std::mutex logLock;
    std::vector<std::thread::id> loggers;
    eng::setLogSink([&](const eng::LogLine&) {
        std::lock_guard<std::mutex> hold(logLock);
        loggers.push_back(std::this_thread::get_id());
    });
    DesktopMadePuzzle made[2];
    std::atomic<int> running{2};
    std::vector<std::thread> workers;
    for (int k = 0; k < 2; ++k) {
        workers.emplace_back([&, k] {
            const Request& r = requests[k];
            made[k] = DesktopCore::makePuzzle(r.rows, r.cols, r.fleet, r.level, r.seed);
            running.fetch_sub(1);
        });
    }
    const std::thread::id engineThread = std::this_thread::get_id();
    // The engine thread draws frames until the workers are done (how many overlap them is
    // up to the scheduler).
    do {
        frames(1);
    } while (running.load() > 0);
    for (std::thread& worker : workers) worker.join();
    eng::setLogSink(nullptr);
    for (const std::thread::id& logger : loggers) EXPECT_TRUE(logger == engineThread) << "a worker logged";

    EXPECT_EQ(stateWithoutClock(), stateBefore) << "the open puzzle is as it was";
    EXPECT_EQ(dataFiles(), filesBefore) << "the workers wrote nothing";
    for (int k = 0; k < 2; ++k) {
        const Request& r = requests[k];
        SCOPED_TRACE(k);
        ASSERT_TRUE(made[k].error.empty()) << made[k].error;
        // The same as on the engine's thread.
        const DesktopMadePuzzle here = DesktopCore::makePuzzle(r.rows, r.cols, r.fleet, r.level, r.seed);
        EXPECT_EQ(made[k].source, here.source);
        EXPECT_EQ(made[k].fleet, here.fleet);
        EXPECT_EQ(made[k].grade, r.level);
        EXPECT_EQ(made[k].given, here.given);
        EXPECT_EQ(made[k].attempts, here.attempts);
        // Its JSON carries the cells the Java side hands back.
        const Json json = Json::parse(DesktopCore::madePuzzleJson(made[k]));
        EXPECT_EQ(json["source"].asInts(), made[k].source);
        EXPECT_EQ(json["fleet"].asInts(), made[k].fleet);
        EXPECT_EQ(json["grade"].asInt(), r.level);
        // Kept on the engine's thread: what the one-thread path writes.
        const std::string kept = DesktopCore::keepMadePuzzle(made[k]);
        EXPECT_FALSE(Json::parse(kept).has("error")) << kept;
        EXPECT_EQ(DesktopCore::generatePuzzle(r.rows, r.cols, r.fleet, r.level, r.seed), kept);
    }
    // The game goes on: the board still plays.
    const int open = firstOpenCell();
    ASSERT_GE(open, 0);
    play(open / board()->getColsCount(), open % board()->getColsCount(), 1);
    EXPECT_NE(stateWithoutClock(), stateBefore);
}

}  // namespace
}  // namespace desktop_test
