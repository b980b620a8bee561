// The generator, the exhaustive counter and the explained hint.
//
// The property test makes NAVORA_GENERATOR_SEEDS puzzles per size and level (8 by default,
// as it also runs under the sanitizers): every one certified unique by the counter, solved by
// the solver alone, graded exactly at the level asked.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <memory>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/sched/Clock.h"
#include "generic/format/QVGenFormatHeader.h"
#include "navora/solver/QVNavGenerator.h"
#include "navora/solver/QVNavHint.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/solver/QVNavSolutionCounter.h"
#include "navora/solver/QVNavSolver.h"
#include "tests/navora/ShipGrid.h"
#include "tests/support/TestSupport.h"

namespace {

int seedsPerCase() {
    const char* text = std::getenv("NAVORA_GENERATOR_SEEDS");
    const int seeds = text ? std::atoi(text) : 0;
    return seeds > 0 ? seeds : 8;
}

std::vector<int> startOf(const QVNavGeneratedPuzzle& generated) {
    std::vector<int> start(generated.source.size(), 0);
    for (size_t i = 0; i < start.size(); ++i) start[i] = qvnav::isGiven(generated.source[i]) ? generated.source[i] : qvnav::toInt(QVNavCellValue::Empty);
    return start;
}

std::vector<QVNavCellValue> solutionStates(const QVNavGeneratedPuzzle& generated) {
    std::vector<QVNavCellValue> states;
    for (int v : generated.source) states.push_back(qvnav::isShip(v) ? QVNavCellValue::Ship : QVNavCellValue::Water);
    return states;
}

QVNavSolverPuzzle puzzleOf(int rows, int cols, std::vector<int> rowHints, std::vector<int> colHints,
                           std::vector<int> fleet, std::vector<int> shapes = {}) {
    QVNavSolverPuzzle puzzle;
    puzzle.rows = rows;
    puzzle.cols = cols;
    puzzle.rowHints = std::move(rowHints);
    puzzle.colHints = std::move(colHints);
    puzzle.fleet = std::move(fleet);
    puzzle.givenShapes = shapes.empty() ? std::vector<int>(static_cast<size_t>(rows * cols), 0) : std::move(shapes);
    return puzzle;
}

// --------------------------------------------------------------------------------------------
// The counter

TEST(QVNavSolutionCounterTest, CountsNoneOneAndTwo) {
    struct Case {
        const char* what;
        QVNavSolverPuzzle puzzle;
        std::vector<int> cells;
        int expected;
    };
    const std::vector<int> open(9, 0);
    const Case cases[] = {
        {"one ship of 1 in the centre of a 3x3", puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0}, {1}), open, 1},
        {"two one-cell ships on either diagonal", puzzleOf(3, 3, {1, 0, 1}, {1, 0, 1}, {1, 1}), open, 2},
        {"the same with a corner given as ship", puzzleOf(3, 3, {1, 0, 1}, {1, 0, 1}, {1, 1}),
         {-2, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"a ship of 2 cannot lie on a diagonal", puzzleOf(3, 3, {1, 1, 0}, {1, 1, 0}, {2}), open, 0},
        {"given water where the only place is", puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0}, {1}),
         {0, 0, 0, 0, -1, 0, 0, 0, 0}, 0},
        // A row of three holding a ship of 2: left or right, unless the given part's shape
        // says which end it is.
        {"a ship of 2 in a row of 3", puzzleOf(1, 3, {2}, {1, 1, 0}, {2}), {0, 0, 0}, 1},
        {"a ship of 2, two places", puzzleOf(1, 4, {2}, {0, 1, 1, 0}, {2}), {0, 0, 0, 0}, 1},
        {"a middle part no ship of 2 can have", puzzleOf(1, 3, {2}, {1, 1, 0}, {2}, {0, 2, 0}), {0, -2, 0}, 0},
        {"a right end decides between two places", puzzleOf(2, 4, {2, 0}, {0, 1, 1, 0}, {2}, {0, 0, 6, 0, 0, 0, 0, 0}),
         {0, 0, -2, 0, 0, 0, 0, 0}, 1},
        {"a left end where the ship cannot go on", puzzleOf(1, 3, {2}, {0, 1, 1}, {2}, {0, 0, 5}), {0, 0, -2}, 0},
        // Fleet lengths matter: the numbers allow a ship of 2 and two of 1, but the fleet
        // is one of 3 and the cells do not line up.
        {"the fleet, not just the numbers", puzzleOf(3, 3, {1, 1, 1}, {1, 1, 1}, {3}), open, 0},
    };
    for (const Case& c : cases) {
        QVNavSolutionCounter counter(c.puzzle, c.cells);
        EXPECT_EQ(counter.count(), c.expected) << c.what;
    }
}

TEST(QVNavSolutionCounterTest, GivesUpWithinItsBudgetAndSaysSo) {
    // An empty 10x10 with numbers that many fleets meet: far more than a handful of
    // branches to tell one solution from two.
    QVNavGeneratorOptions options;
    options.seed = 3;
    options.level = 1;
    const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
    ASSERT_TRUE(generated.ok) << generated.failure;
    QVNavSolverPuzzle bare = generated.puzzle;
    bare.givenShapes.assign(bare.givenShapes.size(), 0);
    QVNavSolutionCounter counter(bare, std::vector<int>(generated.source.size(), 0));
    EXPECT_EQ(counter.count(3), -1);
    EXPECT_EQ(counter.count(), 2) << "without any given cell the numbers allow other fleets";
}

// A description that does not make a board sizes nothing and reads nothing outside what it
// has: it has no solution.
TEST(QVNavSolutionCounterTest, IllFormedDescriptionsHaveNoSolution) {
    struct Case {
        const char* what;
        QVNavSolverPuzzle puzzle;
    };
    QVNavSolverPuzzle negative = puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0}, {1});
    negative.rows = -3;
    QVNavSolverPuzzle huge = puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0}, {1});
    huge.rows = huge.cols = 40000;  // 1.6 billion cells
    huge.rowHints.assign(40000, 0);
    huge.colHints.assign(40000, 0);
    huge.givenShapes.clear();
    const Case cases[] = {
        {"negative rows", negative},
        {"sides of 40000 cells", huge},
        {"a ship of length INT_MAX", puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0}, {INT_MAX})},
        {"a ship of length 0", puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0}, {0})},
        {"too few row numbers", puzzleOf(3, 3, {0}, {0, 1, 0}, {1})},
        {"too many column numbers", puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0, 0, 0}, {1})},
        {"a number above its line", puzzleOf(3, 3, {0, 4, 0}, {0, 1, 0}, {1})},
        {"a negative number", puzzleOf(3, 3, {0, -1, 0}, {0, 1, 0}, {1})},
        {"a shape that is none", puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0}, {1}, {0, 0, 0, 0, 9, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QVNavSolutionCounter> counter;
        EXPECT_NO_THROW(counter = std::make_unique<QVNavSolutionCounter>(c.puzzle, std::vector<int>(9, 0))) << c.what;
        if (counter) {
            EXPECT_EQ(counter->count(), 0) << c.what;
        }
    }
    // The same arrays with sound numbers have their solution.
    EXPECT_EQ(QVNavSolutionCounter(puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0}, {1}), std::vector<int>(9, 0)).count(), 1);
}

// --------------------------------------------------------------------------------------------
// The generator

TEST(QVNavGeneratorTest, DefaultFleetsFillAboutAFifth) {
    EXPECT_EQ(QVNavGenerator::defaultFleet(10, 10), (std::vector<int>{4, 3, 3, 2, 2, 2, 1, 1, 1, 1}));
    for (const auto& size : std::vector<std::pair<int, int>>{{7, 7}, {12, 12}, {15, 15}, {6, 20}, {30, 30}}) {
        const std::vector<int> fleet = QVNavGenerator::defaultFleet(size.first, size.second);
        int cells = 0;
        for (int length : fleet) cells += length;
        const int area = size.first * size.second;
        EXPECT_NEAR(cells, area / 5.0, 1.0) << size.first << "x" << size.second;
        EXPECT_LE(fleet.front(), std::max(size.first, size.second));
    }
}

TEST(QVNavGeneratorTest, RefusesWhatItCannotMake) {
    struct Case {
        int rows, cols, level;
        std::vector<int> fleet;
        const char* says;
    };
    const Case cases[] = {
        {5, 10, 1, {}, "outside"},
        {10, 31, 1, {}, "outside"},
        {10, 10, 0, {}, "level"},
        {10, 10, 5, {}, "level"},
        {6, 6, 1, {7}, "does not fit"},
        {6, 6, 1, {6, 6, 6, 6, 6, 6}, "too large"},
    };
    for (const Case& c : cases) {
        QVNavGeneratorOptions options;
        options.rows = c.rows;
        options.cols = c.cols;
        options.level = c.level;
        options.fleet = c.fleet;
        const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
        EXPECT_FALSE(generated.ok);
        EXPECT_NE(generated.failure.find(c.says), std::string::npos) << generated.failure;
    }
}

TEST(QVNavGeneratorTest, FleetTextsTakeCommasOrBlanks) {
    const std::pair<const char*, std::vector<int>> accepted[] = {
        {"4,3,3,2", {4, 3, 3, 2}}, {"4 3 3 2", {4, 3, 3, 2}}, {"4, 3 ,3  2", {4, 3, 3, 2}},
        {" 1 ", {1}},              {"30", {30}},              {"\t2\t1,1", {2, 1, 1}},
        {"007", {7}},
    };
    for (const auto& c : accepted) {
        std::vector<int> fleet = {9};
        EXPECT_TRUE(QVNavGenerator::parseFleet(c.first, &fleet)) << c.first;
        EXPECT_EQ(fleet, c.second) << c.first;
    }
    for (const char* text : {"", " ", "4,,3", ",4", "4,", "4, ,3", "4 , , 3", "0", "31", "4,0", "99999999999",
                             "-1", "+4", "4;3", "4x", "4.5", "4\n3"}) {
        std::vector<int> fleet = {9};
        EXPECT_FALSE(QVNavGenerator::parseFleet(text, &fleet)) << text;
        EXPECT_EQ(fleet, std::vector<int>{9}) << "a refused text leaves the fleet: " << text;
    }
}

TEST(QVNavGeneratorTest, TheSameShipsInAnyOrderMakeTheSamePuzzle) {
    QVNavGeneratorOptions options;
    options.rows = options.cols = 8;
    options.level = 2;
    options.seed = 3;
    options.fleet = {4, 3, 2, 2, 1, 1};
    const QVNavGeneratedPuzzle sorted = QVNavGenerator::generate(options);
    ASSERT_TRUE(sorted.ok) << sorted.failure;
    for (const std::vector<int>& fleet : {std::vector<int>{1, 2, 3, 1, 4, 2}, std::vector<int>{1, 1, 2, 2, 3, 4}}) {
        options.fleet = fleet;
        const QVNavGeneratedPuzzle shuffled = QVNavGenerator::generate(options);
        ASSERT_TRUE(shuffled.ok) << shuffled.failure;
        EXPECT_EQ(shuffled.source, sorted.source);
        EXPECT_EQ(shuffled.puzzle.fleet, sorted.puzzle.fleet);
        EXPECT_EQ(QVNavGenerator::documentXml(shuffled, "000001", "x", "2030-01-01"),
                  QVNavGenerator::documentXml(sorted, "000001", "x", "2030-01-01"));
    }
}

// With a single attempt the hardest level is often out of reach; the generator then says so
// and never hands back an easier puzzle.
TEST(QVNavGeneratorTest, NeverSilentlyEasier) {
    int refused = 0, made = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        QVNavGeneratorOptions options;
        options.rows = options.cols = 6;
        options.level = 4;
        options.attempts = 1;
        options.seed = seed;
        const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
        if (generated.ok) {
            ++made;
            EXPECT_EQ(generated.grade, 4) << "seed " << seed;
        } else {
            ++refused;
            EXPECT_NE(generated.failure.find("level 4 within 1 attempts"), std::string::npos) << generated.failure;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(made, 0);
}

// Seeds next to one another make puzzles of their own: none is another seed's, even where the
// first attempts fail and the generator draws on.
TEST(QVNavGeneratorTest, NearbySeedsMakeDifferentPuzzles) {
    for (const int level : {3, 4}) {
        std::vector<std::vector<int>> made;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            QVNavGeneratorOptions options;
            options.rows = options.cols = 10;
            options.level = level;
            options.seed = seed;
            const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
            ASSERT_TRUE(generated.ok) << generated.failure;
            for (size_t k = 0; k < made.size(); ++k) {
                EXPECT_NE(made[k], generated.source) << "level " << level << ": seed " << seed << " makes seed " << k + 1
                                                     << "'s puzzle";
            }
            made.push_back(generated.source);
        }
    }
}

TEST(QVNavGeneratorTest, SameSeedSamePuzzle) {
    QVNavGeneratorOptions options;
    options.rows = 8;
    options.cols = 11;
    options.level = 3;
    options.seed = 42;
    const QVNavGeneratedPuzzle first = QVNavGenerator::generate(options);
    const QVNavGeneratedPuzzle second = QVNavGenerator::generate(options);
    ASSERT_TRUE(first.ok) << first.failure;
    EXPECT_EQ(first.source, second.source);
    EXPECT_EQ(QVNavGenerator::documentXml(first, "000042", "x", "2030-01-01"),
              QVNavGenerator::documentXml(second, "000042", "x", "2030-01-01"));
    options.seed = 43;
    EXPECT_NE(QVNavGenerator::generate(options).source, first.source);
}

// The document is read by the core's own reader and opened as a board: the numbers, the
// given cells with their shapes and the fleet are those the generator made.
TEST(QVNavGeneratorTest, DocumentOpensAsThePuzzle) {
    QVNavGeneratorOptions options;
    options.rows = 7;
    options.cols = 12;
    options.level = 2;
    options.seed = 5;
    const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
    ASSERT_TRUE(generated.ok) << generated.failure;
    const std::string xml = QVNavGenerator::documentXml(generated, "000123", "Test & <name>");

    eng::LogCapture log;
    auto board = ship_test::makeBoardFromXml(xml, "");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    ASSERT_EQ(board->getRowsCount(), 7);
    ASSERT_EQ(board->getColsCount(), 12);
    const QVNavBoardArrays arrays = QVNavBoardArrays::fromBoard(board.get());
    EXPECT_EQ(arrays.solution, generated.source);
    EXPECT_EQ(arrays.puzzle.rowHints, generated.puzzle.rowHints);
    EXPECT_EQ(arrays.puzzle.colHints, generated.puzzle.colHints);
    EXPECT_EQ(arrays.puzzle.givenShapes, generated.puzzle.givenShapes);
    std::vector<int> fleet = arrays.puzzle.fleet, made = generated.puzzle.fleet;
    std::sort(fleet.rbegin(), fleet.rend());
    std::sort(made.rbegin(), made.rend());
    EXPECT_EQ(fleet, made);
    for (int cell = 0; cell < 7 * 12; ++cell) {
        const int given = generated.source[static_cast<size_t>(cell)];
        EXPECT_EQ(board->getCellCurrent(cell), given < 0 ? given : 0) << "cell " << cell;
    }
    EXPECT_EQ(board->getConflicts()->count(), 0);
    // The header: identity and difficulty as the readers see them.
    EXPECT_NE(xml.find("<serialNumber>000123</serialNumber>"), std::string::npos);
    EXPECT_NE(xml.find("variant=\"07x12\""), std::string::npos);
    EXPECT_NE(xml.find("Test &amp; &lt;name&gt;"), std::string::npos);
    EXPECT_NE(xml.find("name=\"difficulty\" value=\"3\""), std::string::npos);
}

// A document is dated by the day asked for, else by the UTC day of the engine's clock, in
// the form of the bundled documents.
TEST(QVNavGeneratorTest, DocumentIsDatedByTheDayAskedOrTheClock) {
    QVNavGeneratorOptions options;
    options.rows = options.cols = 6;
    options.level = 1;
    const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
    ASSERT_TRUE(generated.ok) << generated.failure;
    auto dateOf = [](const std::string& xml) {
        const size_t from = xml.find("<creationDate>"), to = xml.find("</creationDate>");
        return from == std::string::npos || to == std::string::npos ? std::string() : xml.substr(from + 14, to - from - 14);
    };
    eng::ScopedManualClock clock(1910390399.0);  // 2030-07-15 23:59:59 UTC
    EXPECT_EQ(QVNavGenerator::today(), "2030-07-15");
    EXPECT_EQ(dateOf(QVNavGenerator::documentXml(generated, "000001", "x")), "2030-07-15T00:00:00Z");
    EXPECT_EQ(dateOf(QVNavGenerator::documentXml(generated, "000001", "x", "2031-02-03")), "2031-02-03T00:00:00Z");
    clock.advance(1.0);
    EXPECT_EQ(dateOf(QVNavGenerator::documentXml(generated, "000001", "x")), "2030-07-16T00:00:00Z");
    clock.clock().set(1709164800.0);
    EXPECT_EQ(QVNavGenerator::today(), "2024-02-29");
}

// A numeric property holds a signed 32-bit value: a seed that fits is written as a number, as
// before; a larger one whole, as text. The core's header reader gets it back either way.
TEST(QVNavGeneratorTest, DocumentKeepsTheSeedWhole) {
    struct Case {
        uint64_t seed;
        const char* written;
    };
    const Case cases[] = {
        {7, "<numeric name=\"seed\" value=\"7\" />"},
        {2147483647ull, "<numeric name=\"seed\" value=\"2147483647\" />"},
        {2147483648ull, "<text name=\"seed\">2147483648</text>"},
        {5000000007ull, "<text name=\"seed\">5000000007</text>"},
        {18446744073709551615ull, "<text name=\"seed\">18446744073709551615</text>"},
    };
    for (const Case& c : cases) {
        QVNavGeneratorOptions options;
        options.rows = options.cols = 6;
        options.level = 1;
        options.seed = c.seed;
        const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
        ASSERT_TRUE(generated.ok) << generated.failure;
        const std::string xml = QVNavGenerator::documentXml(generated, "000001", "x", "2030-01-01");
        EXPECT_NE(xml.find(c.written), std::string::npos) << c.seed << "\n" << xml;
        EXPECT_EQ(xml.find("name=\"seed\""), xml.rfind("name=\"seed\"")) << "one seed property";

        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml.c_str()));
        auto header = eng::makeRef<QVGenFormatHeader>();
        ASSERT_TRUE(header->fromXML(document.child("puzzle").child("header"), nullptr));
        eng::Ref* seed = header->getProperties()->objectForKey("seed");
        const std::string read = dynamic_cast<eng::Integer*>(seed)
                                     ? std::to_string(dynamic_cast<eng::Integer*>(seed)->getValue())
                                     : dynamic_cast<eng::String*>(seed) ? dynamic_cast<eng::String*>(seed)->getCString()
                                                                        : "";
        EXPECT_EQ(read, std::to_string(c.seed));
    }
}

TEST(QVNavGeneratorTest, DaysAreDaysOfTheCalendar) {
    for (const char* day : {"2024-02-29", "2000-02-29", "2026-12-31", "0001-01-01"}) {
        EXPECT_TRUE(QVNavGenerator::isDay(day)) << day;
    }
    for (const char* text : {"", "2023-02-29", "1900-02-29", "2026-04-31", "2026-13-01", "2026-00-10", "2026-01-00",
                             "0000-01-01", "2026-1-01", "20260101", "2026-01-01x", "2026/01/01", "2026-0a-01",
                             "+026-01-01"}) {
        EXPECT_FALSE(QVNavGenerator::isDay(text)) << text;
    }
}

struct Size {
    int rows, cols;
};

class QVNavGeneratorPropertyTest : public ::testing::TestWithParam<Size> {};

TEST_P(QVNavGeneratorPropertyTest, UniqueSolvedByTheSolverAloneGradedAtTheLevel) {
    const Size size = GetParam();
    const int seeds = seedsPerCase();
    for (int level = 1; level <= QVNavGenerator::kMaxLevel; ++level) {
        for (int k = 0; k < seeds; ++k) {
            QVNavGeneratorOptions options;
            options.rows = size.rows;
            options.cols = size.cols;
            options.level = level;
            options.seed = static_cast<uint64_t>(1000 * level + k);
            const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
            ASSERT_TRUE(generated.ok) << generated.failure;
            EXPECT_EQ(generated.grade, level);

            QVNavSolutionCounter counter(generated.puzzle, startOf(generated));
            EXPECT_EQ(counter.count(), 1) << "level " << level << " seed " << options.seed;
            EXPECT_EQ(counter.firstSolution(), solutionStates(generated));

            QVNavSolver solver(generated.puzzle, startOf(generated));
            const QVNavSolveResult result = solver.solve(4, true);
            EXPECT_TRUE(result.solved);
            EXPECT_EQ(result.grade, level);
            EXPECT_EQ(result.cells, solutionStates(generated));
            // One tier less does not solve it; nor does it after one step of the level's tier
            // where the tiers below are stuck: the puzzle needs its tier more than once.
            QVNavSolver easier(generated.puzzle, startOf(generated));
            if (level > 1) {
                EXPECT_FALSE(easier.solve(level - 1).solved);
                QVNavSolverStep step;
                ASSERT_TRUE(easier.nextStep(&step, level)) << "level " << level << " seed " << options.seed;
                EXPECT_EQ(QVNavTechniqueTier(step.technique), level);
                easier.apply(step);
                EXPECT_FALSE(easier.solve(level - 1).solved)
                    << "level " << level << " seed " << options.seed << ": one step of the tier was enough";
            }
            EXPECT_EQ(generated.score, QVNavDifficultyScore(result));
            EXPECT_GE(generated.tierRounds[level], level > 1 ? 2 : 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, QVNavGeneratorPropertyTest,
                         ::testing::Values(Size{6, 6}, Size{8, 8}, Size{10, 10}, Size{6, 11}, Size{12, 9}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.rows) + "x" + std::to_string(info.param.cols);
                         });

// --------------------------------------------------------------------------------------------
// The hint

// Following the hints from any mix of right and wrong cells leads to the solution: a wrong
// cell is always really wrong, every deduction agrees with the solution, and no cell is
// ever revealed on a puzzle the solver solves.
TEST(QVNavHintTest, NeverContradictsTheSolution) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        QVNavGeneratorOptions options;
        options.rows = 8;
        options.cols = 9;
        options.level = 1 + static_cast<int>(seed % 4);
        options.seed = seed;
        const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
        ASSERT_TRUE(generated.ok) << generated.failure;
        const std::vector<int>& solution = generated.source;
        std::vector<int> current = startOf(generated);
        // Some cells right, some wrong.
        for (size_t i = 0; i < current.size(); ++i) {
            if (qvnav::isGiven(solution[i])) continue;
            if ((i * 7 + seed) % 5 == 0) current[i] = solution[i];
            if ((i * 11 + seed) % 23 == 0) current[i] = qvnav::toInt(solution[i] == QVNavCellValue::Ship ? QVNavCellValue::Water : QVNavCellValue::Ship);
        }
        for (int round = 0; round < 400; ++round) {
            const QVNavHint hint = QVNavHint::find(generated.puzzle, solution, current);
            if (hint.kind == QVNavHint::Kind::Solved) break;
            ASSERT_NE(hint.kind, QVNavHint::Kind::Reveal) << "seed " << seed << ": " << hint.text;
            ASSERT_FALSE(hint.text.empty());
            if (hint.kind == QVNavHint::Kind::WrongCell) {
                const size_t cell = static_cast<size_t>(hint.wrongCell);
                ASSERT_NE(current[cell] == QVNavCellValue::Ship, solution[cell] == QVNavCellValue::Ship) << "seed " << seed << ": " << hint.text;
                EXPECT_NE(hint.text.find("cannot be right because"), std::string::npos);
                current[cell] = qvnav::toInt(QVNavCellValue::Empty);
                continue;
            }
            ASSERT_FALSE(hint.step.changes.empty());
            for (const QVNavSolverChange& change : hint.step.changes) {
                const size_t cell = static_cast<size_t>(change.cell);
                EXPECT_EQ(change.value, qvnav::isShip(solution[cell]) ? QVNavCellValue::Ship : QVNavCellValue::Water)
                    << "seed " << seed << ": " << hint.text;
                EXPECT_EQ(current[cell], QVNavCellValue::Empty) << "a hint decides open cells only";
                current[cell] = qvnav::toInt(change.value);
            }
        }
        for (size_t i = 0; i < current.size(); ++i) {
            EXPECT_EQ(qvnav::isShip(current[i]), qvnav::isShip(solution[i])) << "seed " << seed;
        }
    }
}

// On the board itself: the first wrong cell comes first, named by its row and column, and
// its JSON names the board's own index.
TEST(QVNavHintTest, BoardHintReportsAWrongCellFirst) {
    const ship_test::Picture solution = {
        "#.....",
        "#..##.",
        "#.....",
        "......",
        ".#..S.",
        "......",
    };
    // Row 5 ('.#..S.') holds two ship parts; one more placed in it is wrong.
    const ship_test::Picture played = {
        "......",
        "......",
        "......",
        "......",
        "##..S.",
        "......",
    };
    auto board = ship_test::makeBoard(solution, played);
    const QVNavHint hint = QVNavHint::forBoard(board.get());
    ASSERT_EQ(hint.kind, QVNavHint::Kind::WrongCell);
    EXPECT_EQ(hint.wrongCell, 4 * 6 + 0);
    EXPECT_EQ(hint.wrongValue, 2);
    EXPECT_EQ(hint.text.rfind("This ship part at row 5, column 1 cannot be right because", 0), 0u) << hint.text;
    const std::string json = hint.toJson(6, 6);
    EXPECT_NE(json.find("\"kind\": \"wrong-cell\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"cell\": {\"row\": 4, \"col\": 0, \"index\": 24}"), std::string::npos) << json;

    // Without the wrong cell: a deduction, with cells that agree with the solution.
    const ship_test::Picture right = {
        "......", "......", "......", "......", ".#..S.", "......",
    };
    auto fixed = ship_test::makeBoard(solution, right);
    const QVNavHint next = QVNavHint::forBoard(fixed.get());
    ASSERT_EQ(next.kind, QVNavHint::Kind::Deduction) << next.text;
    for (const QVNavSolverChange& change : next.step.changes) {
        EXPECT_EQ(change.value == QVNavCellValue::Ship, qvnav::isShip(board->getCellSolution(change.cell)));
    }
}

// A wrong cell is explained by a reason that holds on the board the player sees: the
// ship part in row 1 that the player has not placed is no part of it.
TEST(QVNavHintTest, WrongCellWordsStandOnTheBoardAsShown) {
    const ship_test::Picture solution = {
        "..#S..",
        "......",
        "#.....",
        "#.....",
        "......",
        "....##",
    };
    const std::string because = "This ship part at row 1, column 1 cannot be right because ";
    const struct {
        const char* what;
        ship_test::Picture played;
        std::string text;
    } cases[] = {
        {"the other ship part of the row not placed",
         {"#..S..", "......", "......", "......", "......", "......"},
         because + "no ship of the fleet can lie across row 1, column 1 without breaking a rule or a number, "
                   "so it is water."},
        {"every reason on the board",
         {"#.#S..", "......", "......", "......", "......", "......"},
         because + "row 1 already has its 2 ship parts, so the rest of it is water."},
    };
    for (const auto& c : cases) {
        auto board = ship_test::makeBoard(solution, c.played);
        const QVNavHint hint = QVNavHint::forBoard(board.get());
        ASSERT_EQ(hint.kind, QVNavHint::Kind::WrongCell) << c.what;
        EXPECT_EQ(hint.wrongCell, 0) << c.what;
        EXPECT_EQ(hint.text, c.text) << c.what;
    }
}

// The bundled 10 x 10 needs more than the solver's tiers (it is beyond them, so it has no
// grade), yet its hints lead to the end without a reveal: where no technique applies, a
// deeper trial (tiers 1 to 3 followed from the assumption, on any open cell) explains the
// next cell, and every cell a hint decides is the solution's.
TEST(QVNavHintTest, ThePuzzleBeyondTheTiersIsHintedToTheEndWithoutAReveal) {
    auto board = ship_test::makeBoardFromXml(eng_test::readFile(eng_test::sourcePath("puzzles/fleet-10x10/caf.xml")), "");
    ASSERT_NE(board, nullptr);
    const QVNavBoardArrays arrays = QVNavBoardArrays::fromBoard(board.get());
    ASSERT_EQ(arrays.puzzle.cellCount(), 100);
    EXPECT_FALSE(QVNavSolver(arrays.puzzle, arrays.current).solve(4).solved) << "the tiers alone solve it";
    std::vector<int> current = arrays.current;
    int deeperTrials = 0;
    for (int count = 0; count < 200; ++count) {
        const QVNavHint hint = QVNavHint::find(arrays.puzzle, arrays.solution, current);
        ASSERT_NE(hint.kind, QVNavHint::Kind::Reveal) << "after " << count << " hints";
        ASSERT_NE(hint.kind, QVNavHint::Kind::WrongCell) << hint.text;
        if (hint.kind == QVNavHint::Kind::Solved) {
            EXPECT_GT(deeperTrials, 0) << "no hint went beyond the tiers";
            return;
        }
        QVNavSolverStep plain;
        if (!QVNavSolver(arrays.puzzle, current).nextStep(&plain, 4)) ++deeperTrials;
        for (const QVNavSolverChange& change : hint.step.changes) {
            const size_t at = static_cast<size_t>(change.cell);
            EXPECT_EQ(change.value == QVNavCellValue::Ship, qvnav::isShip(arrays.solution[at])) << hint.text;
            current[at] = qvnav::toInt(change.value);
        }
    }
    FAIL() << "not solved within 200 hints";
}

// A puzzle that is not well formed never reaches the solver (which trusts its sizes).
TEST(QVNavHintTest, IllFormedPuzzleHasNoBoardToHint) {
    const std::vector<int> solution = {1, 1, 1, 1, 2, 1, 1, 1, 1}, current(9, 0);
    struct Case {
        const char* what;
        QVNavSolverPuzzle puzzle;
    };
    const Case cases[] = {
        {"too few row numbers", puzzleOf(3, 3, {0}, {0, 1, 0}, {1})},
        {"too few column numbers", puzzleOf(3, 3, {0, 1, 0}, {}, {1})},
        {"a row number above its line", puzzleOf(3, 3, {0, 7, 0}, {0, 1, 0}, {1})},
        {"a column number above its line", puzzleOf(3, 3, {0, 1, 0}, {0, 9, 0}, {1})},
        {"a ship longer than the board", puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0}, {INT_MAX})},
        {"too few given shapes", puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0}, {1}, {0, 0})},
    };
    for (const Case& c : cases) {
        const QVNavHint hint = QVNavHint::find(c.puzzle, solution, current);
        EXPECT_EQ(hint.text, "There is no board to give a hint for.") << c.what;
        EXPECT_TRUE(hint.step.changes.empty()) << c.what;
    }
    // The same arrays with sound numbers do get a hint.
    EXPECT_EQ(QVNavHint::find(puzzleOf(3, 3, {0, 1, 0}, {0, 1, 0}, {1}), solution, current).kind,
              QVNavHint::Kind::Deduction);
}

TEST(QVNavHintTest, SolvedBoardHasNothingToHint) {
    const ship_test::Picture solution = {"#..", "...", "..#"};
    auto board = ship_test::makeBoard(solution, ship_test::Picture{"#~~", "~~~", "~~#"});
    EXPECT_EQ(QVNavHint::forBoard(board.get()).kind, QVNavHint::Kind::Solved);
}

}  // namespace
