// A puzzle list's line as the core reads it from the documents: the puzzle's fields, its
// score from a solve from the given cells, the save's progress, and hostile documents.
#include <gtest/gtest.h>

#include <string>

#include "ShipGrid.h"
#include "navora/app/QVNavPuzzleSummary.h"
#include "navora/solver/QVNavHint.h"
#include "navora/solver/QVNavSolver.h"
#include "tests/support/TestSupport.h"

namespace ship_test {
namespace {

// The value of "key" in a flat JSON object, as its text ("46", "true", "\"A\"").
std::string field(const std::string& json, const std::string& key) {
    const std::string quoted = "\"" + key + "\":";
    const size_t at = json.find(quoted);
    if (at == std::string::npos) return "<missing>";
    size_t start = at + quoted.size(), end = start;
    if (json[start] == '"') {
        end = json.find('"', start + 1) + 1;
    } else if (json[start] == '[') {
        end = json.find(']', start) + 1;
    } else {
        while (end < json.size() && json[end] != ',' && json[end] != '}') ++end;
    }
    return json.substr(start, end - start);
}

// The score of the puzzle as the tools work it out: a solve from its given cells.
int solvedScore(const Picture& solution) {
    const QVNavBoardArrays arrays = QVNavBoardArrays::fromBoard(makeBoard(solution).get());
    std::vector<int> start(arrays.solution.size(), 0);
    for (size_t i = 0; i < start.size(); ++i) {
        if (qvnav::isGiven(arrays.solution[i])) start[i] = arrays.solution[i];
    }
    QVNavSolver solver(arrays.puzzle, start);
    const QVNavSolveResult result = solver.solve(4);
    EXPECT_TRUE(result.solved);
    return QVNavDifficultyScore(result);
}

const Picture kSolution = {
    "##.W.#",
    ".....#",
    "S.#..#",
    "#.#...",
    "#...#.",
    "..W...",
};

TEST(QVNavPuzzleSummaryTest, ListsTheDocumentsFieldsScoreAndTheSavesProgress) {
    eng_test::TempDir dir;
    ASSERT_TRUE(eng_test::writeFile(dir.file("caf.xml"), puzzleXml(kSolution)));
    const std::string fresh = QVNavPuzzleSummary::json(dir.file("caf.xml"), dir.file("save.xml"));
    EXPECT_EQ(field(fresh, "error"), "<missing>") << fresh;
    EXPECT_EQ(field(fresh, "rows"), "6");
    EXPECT_EQ(field(fresh, "cols"), "6");
    EXPECT_EQ(field(fresh, "started"), "false");
    EXPECT_EQ(field(fresh, "solved"), "false");
    EXPECT_EQ(field(fresh, "openCells"), "33");  // 36 cells, 3 given
    EXPECT_EQ(field(fresh, "lastPlayed"), "0");
    EXPECT_EQ(field(fresh, "score"), std::to_string(solvedScore(kSolution))) << fresh;
    EXPECT_EQ(field(fresh, "grade").rfind("\"score " + field(fresh, "score") + " (tiers needed", 0), 0u) << fresh;
    EXPECT_NE(field(fresh, "id"), "\"\"");

    SaveState state;
    state.current = {
        "##~W~#",
        ".....#",
        "S.#..#",
        "#.#...",
        "#...#.",
        "..W...",
    };
    ASSERT_TRUE(eng_test::writeFile(dir.file("save.xml"), saveXml(kSolution, state)));
    const std::string played = QVNavPuzzleSummary::json(dir.file("caf.xml"), dir.file("save.xml"));
    EXPECT_EQ(field(played, "started"), "true") << played;
    EXPECT_EQ(field(played, "solved"), "false");
    EXPECT_EQ(field(played, "openCells"), "21");  // 12 placed
    EXPECT_NE(field(played, "lastPlayed"), "0");
    EXPECT_EQ(field(played, "score"), field(fresh, "score"));

    state.solved = true;
    state.current = kSolution;
    ASSERT_TRUE(eng_test::writeFile(dir.file("save.xml"), saveXml(kSolution, state)));
    const std::string solved = QVNavPuzzleSummary::json(dir.file("caf.xml"), dir.file("save.xml"));
    EXPECT_EQ(field(solved, "solved"), "true") << solved;
    EXPECT_EQ(field(solved, "openCells"), "0");
}

TEST(QVNavPuzzleSummaryTest, HostileDocumentsGiveAnErrorOrAnEntryNeverACrash) {
    eng_test::TempDir dir;
    ASSERT_TRUE(eng_test::writeFile(dir.file("caf.xml"), puzzleXml(kSolution)));
    // A damaged save: the puzzle is listed, not started, with the save's trouble.
    ASSERT_TRUE(eng_test::writeFile(dir.file("save.xml"), "<save><header><time total='"));
    const std::string damagedSave = QVNavPuzzleSummary::json(dir.file("caf.xml"), dir.file("save.xml"));
    EXPECT_EQ(field(damagedSave, "started"), "false") << damagedSave;
    EXPECT_EQ(field(damagedSave, "openCells"), "33");
    EXPECT_NE(field(damagedSave, "saveError"), "<missing>");

    // A board over the readers' size limit, a damaged puzzle, a missing one, a directory.
    std::string huge = puzzleXml(kSolution);
    const size_t width = huge.find("width=\"6\"");
    ASSERT_NE(width, std::string::npos);
    huge.replace(width, 9, "width=\"5000\"");
    const struct {
        std::string name, content;
    } cases[] = {
        {"huge.xml", huge},
        {"damaged.xml", puzzleXml(kSolution).substr(0, 200)},
        {"empty.xml", ""},
        {"notapuzzle.xml", "<save/>"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(eng_test::writeFile(dir.file(c.name), c.content));
        const std::string json = QVNavPuzzleSummary::json(dir.file(c.name), "");
        EXPECT_NE(field(json, "error"), "<missing>") << c.name << ": " << json;
    }
    EXPECT_NE(field(QVNavPuzzleSummary::json(dir.file("absent.xml"), ""), "error"), "<missing>");
    EXPECT_NE(field(QVNavPuzzleSummary::json(dir.path(), ""), "error"), "<missing>");
}

TEST(QVNavPuzzleSummaryTest, APuzzleBeyondTheSolverIsListedWithNoGrade) {
    eng_test::TempDir dir;
    // No given cells and two ships a mirror apart: the numbers alone leave it open.
    const Picture open = {
        "#.....",
        "......",
        "......",
        "......",
        "......",
        ".....#",
    };
    ASSERT_TRUE(eng_test::writeFile(dir.file("caf.xml"), puzzleXml(open)));
    const std::string json = QVNavPuzzleSummary::json(dir.file("caf.xml"), "");
    EXPECT_EQ(field(json, "error"), "<missing>") << json;
    EXPECT_EQ(field(json, "score"), "null") << json;
    EXPECT_EQ(field(json, "grade"), "\"no grade\"");
    EXPECT_EQ(field(json, "rows"), "6");
}

}  // namespace
}  // namespace ship_test
