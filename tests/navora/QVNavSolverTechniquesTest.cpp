// The solver's techniques one by one, on small picture boards: on each board the technique
// applies and no other technique of its tier or a lower one does (for the trial: none of
// tiers 1 to 3; the three of tier 2 read the same places of ships and are named where they
// go together), and what it decides agrees with the solution; on a second board, one detail
// away, it must not fire.
//
// Player's picture:  '.' open  '~' water  '#' ship part
//                    given parts: 'o' one-cell ship, 'm' middle, 'n' upper end, 'u' lower end,
//                    '<' left end, '>' right end
// Solution picture:  '#' ship  '~' water
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "navora/solver/QVNavSolver.h"

namespace {

using Picture = std::vector<std::string>;

// This order matters beyond the list itself: applying() probes in it, so what it finds comes out
// in it, and the first test sorts its expectation the same way before comparing the two vectors. A
// technique absent from the array would be neither probed nor expected.
const QVNavTechnique kTechniques[] = {
    QVNavTechnique::GivenPartShape, QVNavTechnique::ShipCorners,  QVNavTechnique::LineFull,
    QVNavTechnique::LineNeedsAll,   QVNavTechnique::ShipGrowth,   QVNavTechnique::Unreachable,
    QVNavTechnique::FleetFit,       QVNavTechnique::NeighbourLineShort, QVNavTechnique::Trial,
};

// One position to solve. The hints hold one number for each row and column of `play`, and `fleet`
// holds ship lengths, so all three have the same sum. In the first case the rows give 3+2+1+5, the
// columns 1+1+2+1+2+1+3 and the fleet 3+3+2+2+1, each 11.
struct Board {
    Picture play;
    std::vector<int> rowHints, colHints, fleet;
};

// The given part a character of the player's picture shows.
ShipSegments givenShapeOf(char ch) {
    switch (ch) {
        case 'o': return ShipSegmentSingle;
        case 'm': return ShipSegmentMiddle;
        case 'n': return ShipSegmentUp;
        case 'u': return ShipSegmentDown;
        case '<': return ShipSegmentLeft;
        case '>': return ShipSegmentRight;
        default: return ShipSegmentNone;
    }
}

QVNavSolverPuzzle puzzleOf(const Board& board) {
    QVNavSolverPuzzle puzzle;
    puzzle.rows = static_cast<int>(board.play.size());
    puzzle.cols = static_cast<int>(board.play.front().size());
    puzzle.rowHints = board.rowHints;
    puzzle.colHints = board.colHints;
    puzzle.fleet = board.fleet;
    for (const std::string& row : board.play) {
        for (char ch : row) puzzle.givenShapes.push_back(givenShapeOf(ch));
    }
    return puzzle;
}

// Every character other than '~' and '.' becomes 2, so the letters of given parts count as ship
// cells as well as '#'. The row "......>" gives six zeros and a 2.
std::vector<int> cellsOf(const Picture& play) {
    std::vector<int> cells;
    for (const std::string& row : play) {
        for (char ch : row) cells.push_back(ch == '~' ? 1 : ch == '.' ? 0 : 2);
    }
    return cells;
}

// The techniques that find a step on the board.
std::vector<QVNavTechnique> applying(const Board& board) {
    std::vector<QVNavTechnique> found;
    // Each technique gets a solver of its own, built from the untouched board, so no probe can
    // depend on what an earlier one left behind.
    for (QVNavTechnique technique : kTechniques) {
        QVNavSolver solver(puzzleOf(board), cellsOf(board.play));
        QVNavSolverStep step;
        if (solver.stepOf(technique, &step)) found.push_back(technique);
    }
    return found;
}

std::string names(const std::vector<QVNavTechnique>& techniques) {
    std::string text;
    for (QVNavTechnique technique : techniques) text += std::string(text.empty() ? "" : ", ") + QVNavTechniqueName(technique);
    return text.empty() ? "none" : text;
}

// The solution belongs to `board` alone. The quiet board needs none, because the test asks only
// that no step is found there, and it may have another size: ShipGrowth goes from 6 by 6 to 3 by
// 5. `alsoInTier` stays last with a default so that most cases can leave it out.
struct Case {
    QVNavTechnique technique;
    Board board;
    Picture solution;
    Board quiet;  // one detail away: the technique must not fire
    const char* quietWhy;
    // Techniques of the same tier that decide overlapping cells on any board this small (the
    // places of ships serve all three of tier 2).
    std::vector<QVNavTechnique> alsoInTier = {};
};

// The boards. Each `quiet` board differs in the one detail the technique depends on.
std::vector<Case> cases() {
    // Two cases worked through. LineNeedsAll: the fourth row ".~~~~" needs 1 part and has 1 open
    // cell, so that cell is a ship; the quiet row "..~~~" has 2 open cells for 1 part and decides
    // nothing. FleetFit: only the first column, with hint 5, can hold the ship of 4, and its water
    // in the fifth row leaves runs of 4 and 2 cells, so the ship has one place. Without that water
    // the 7 open cells allow 4 starting rows.
    return {
        {QVNavTechnique::GivenPartShape,
         {{"......>", ".....~.", ".......", "......."}, {3, 2, 1, 5}, {1, 1, 2, 1, 2, 1, 3}, {3, 3, 2, 2, 1}},
         {"~~~~###", "~##~~~~", "~~~~~~#", "#~###~#"},
         {{"......#", ".....~.", ".......", "......."}, {3, 2, 1, 5}, {1, 1, 2, 1, 2, 1, 3}, {3, 3, 2, 2, 1}},
         "a placed ship part shows no shape"},
        {QVNavTechnique::ShipCorners,
         {{"..#...", "......", ".#....", "..~...", "~.....", ".~~..."}, {2, 1, 3, 2, 1, 1}, {1, 2, 2, 2, 1, 2},
          {3, 2, 2, 1, 1, 1}},
         {"~~##~~", "~~~~~#", "###~~~", "~~~~##", "~#~~~~", "~~~#~~"},
         {{".~#~..", "~~~~..", "~#~...", "~.~...", "~.....", ".~~..."}, {2, 1, 3, 2, 1, 1}, {1, 2, 2, 2, 1, 2},
          {3, 2, 2, 1, 1, 1}},
         "the corners of every ship part are water already"},
        {QVNavTechnique::LineFull,
         {{".~...~", "....~.", ".....~", "...~~.", ".....~", "~....~"}, {1, 1, 0, 1, 1, 0}, {1, 0, 2, 0, 0, 1},
          {2, 1, 1}},
         {"~~#~~~", "~~#~~~", "~~~~~~", "~~~~~#", "#~~~~~", "~~~~~~"},
         {{".~.~~~", ".~.~~.", "~~~~~~", ".~.~~.", ".~.~~~", "~~~~~~"}, {1, 1, 0, 1, 1, 0}, {1, 0, 2, 0, 0, 1},
          {2, 1, 1}},
         "every line with all its ship parts is water elsewhere already"},
        {QVNavTechnique::LineNeedsAll,
         {{"....~", ".~..~", "~....", ".~~~~", ".~~.~", "#..~.", ".~..."}, {3, 1, 1, 1, 1, 2, 2}, {4, 1, 1, 3, 2},
          {3, 3, 2, 2, 1}},
         {"##~#~", "~~~#~", "~~~#~", "#~~~~", "#~~~~", "#~~~#", "~~#~#"},
         {{"....~", ".~..~", "~....", "..~~~", ".~~.~", "#..~.", ".~..."}, {3, 1, 1, 1, 1, 2, 2}, {4, 1, 1, 3, 2},
          {3, 3, 2, 2, 1}},
         "row 4 has one open cell more than it needs"},
        {QVNavTechnique::ShipGrowth,
         {{"#~~~~~", ".~...~", ".~...~", "~~~~~~", ".~...~", "~~~~~~"}, {1, 1, 1, 0, 3, 0}, {3, 0, 1, 1, 1, 0},
          {3, 3}},
         {"#~~~~~", "#~~~~~", "#~~~~~", "~~~~~~", "~~###~", "~~~~~~"},
         {{"~~~~~", "~.#.~", "~~~~~"}, {0, 2, 0}, {0, 1, 1, 1, 0}, {2}},
         "the two places through the ship part share no open cell",
         {QVNavTechnique::Unreachable, QVNavTechnique::FleetFit}},
        {QVNavTechnique::Unreachable,
         {{"~..#", "~~~~", "#..~", "~~~~", "~~~~", "~~~~"}, {2, 0, 2, 0, 0, 0}, {1, 1, 1, 1}, {2, 2}},
         {"~~##", "~~~~", "##~~", "~~~~", "~~~~", "~~~~"},
         {{".~.", "~~~", ".~."}, {1, 0, 1}, {1, 0, 1}, {1, 1}},
         "a one-cell ship fits in every open cell",
         {QVNavTechnique::ShipGrowth, QVNavTechnique::FleetFit}},
        {QVNavTechnique::FleetFit,
         {{"....", "....", "....", "....", "~...", "....", "...."}, {2, 1, 2, 1, 1, 1, 2}, {5, 1, 2, 2},
          {4, 2, 2, 1, 1}},
         {"#~#~", "#~~~", "#~#~", "#~~~", "~~~#", "~~~#", "##~~"},
         {{"....", "....", "....", "....", "....", "....", "...."}, {2, 1, 2, 1, 1, 1, 2}, {5, 1, 2, 2},
          {4, 2, 2, 1, 1}},
         "without the water in the first column the long ship has more than one place"},
        {QVNavTechnique::NeighbourLineShort,
         {{".~..", ".~..", "...~", "..~.", "....", "...."}, {2, 2, 1, 2, 1, 2}, {4, 1, 2, 3}, {4, 3, 2, 1}},
         {"#~#~", "#~#~", "#~~~", "#~~#", "~~~#", "~#~#"},
         {{"...", "..."}, {1, 1}, {1, 0, 1}, {1, 1}},
         "every line keeps room for its number whatever cell becomes a ship part"},
        {QVNavTechnique::Trial,
         {{"......", "....~.", ".....~", ".....~", "....~."}, {3, 2, 1, 3, 1}, {3, 1, 1, 2, 1, 2},
          {3, 2, 2, 1, 1, 1}},
         {"##~~~#", "~~~#~#", "#~~~~~", "~~###~", "#~~~~~"},
         {{".~.", "~~~", ".~."}, {1, 0, 1}, {1, 0, 1}, {1, 1}},
         "two one-cell ships on opposite corners, either diagonal: no assumption breaks"},
    };
}

// Holds no state: both tests below take everything from GetParam(), so each Case runs once through
// each of them.
class QVNavSolverTechniquesTest : public ::testing::TestWithParam<Case> {};

TEST_P(QVNavSolverTechniquesTest, AppliesAloneAndAgreesWithTheSolution) {
    const Case& c = GetParam();
    const int tier = QVNavTechniqueTier(c.technique);
    const std::vector<QVNavTechnique> found = applying(c.board);
    std::vector<QVNavTechnique> sameOrLower;
    for (QVNavTechnique technique : found) {
        if (QVNavTechniqueTier(technique) <= (tier == 4 ? 4 : tier)) sameOrLower.push_back(technique);
    }
    std::vector<QVNavTechnique> expected{c.technique};
    for (QVNavTechnique technique : kTechniques) {
        for (QVNavTechnique also : c.alsoInTier) {
            if (also == technique && also != c.technique) expected.push_back(also);
        }
    }
    std::vector<QVNavTechnique> inOrder;
    for (QVNavTechnique technique : kTechniques) {
        for (QVNavTechnique e : expected) {
            if (e == technique) inOrder.push_back(technique);
        }
    }
    EXPECT_EQ(sameOrLower, inOrder) << "applying: " << names(found);

    // Everything the technique decides agrees with the solution.
    QVNavSolver solver(puzzleOf(c.board), cellsOf(c.board.play));
    QVNavSolverStep step;
    ASSERT_TRUE(solver.stepOf(c.technique, &step));
    ASSERT_FALSE(step.changes.empty());
    EXPECT_TRUE(!step.reasonCells.empty() || !step.reasonLines.empty()) << "a step says why";
    const int cols = static_cast<int>(c.board.play.front().size());
    for (const QVNavSolverChange& change : step.changes) {
        const char truth = c.solution[static_cast<size_t>(change.cell / cols)][static_cast<size_t>(change.cell % cols)];
        EXPECT_EQ(change.value, truth == '#' ? QVNavCellValue::Ship : QVNavCellValue::Water) << "cell " << change.cell;
    }
}

// Asks for the tested technique alone; others may still find a step on the quiet board.
TEST_P(QVNavSolverTechniquesTest, MustNotFireOneDetailAway) {
    const Case& c = GetParam();
    QVNavSolver solver(puzzleOf(c.quiet), cellsOf(c.quiet.play));
    QVNavSolverStep step;
    EXPECT_FALSE(solver.stepOf(c.technique, &step))
        << c.quietWhy << "; found a step from " << (step.reasonLines.empty() ? -1 : step.reasonLines[0].index)
        << (step.reasonLines.empty() || !step.reasonLines[0].isColumn ? " (row)" : " (column)");
}

// Solving with the steps kept and without them ends in the same states, grade and verdict at
// every highest tier allowed (paths that build no steps must decide the same), and the kept
// steps, applied one by one to the puzzle, give those states and that grade.
TEST_P(QVNavSolverTechniquesTest, KeptStepsChangeNoOutcome) {
    const Case& c = GetParam();
    for (const Board* board : {&c.board, &c.quiet}) {
        for (int maxTier = 1; maxTier <= 4; ++maxTier) {
            SCOPED_TRACE("tiers up to " + std::to_string(maxTier) + (board == &c.quiet ? ", quiet board" : ""));
            QVNavSolver plain(puzzleOf(*board), cellsOf(board->play));
            QVNavSolver kept(puzzleOf(*board), cellsOf(board->play));
            const QVNavSolveResult without = plain.solve(maxTier, false);
            const QVNavSolveResult with = kept.solve(maxTier, true);
            EXPECT_EQ(without.cells, with.cells);
            EXPECT_EQ(without.grade, with.grade);
            EXPECT_EQ(without.solved, with.solved);
            EXPECT_EQ(without.contradiction, with.contradiction);
            EXPECT_TRUE(without.steps.empty());

            QVNavSolver replay(puzzleOf(*board), cellsOf(board->play));
            int grade = 0;
            for (const QVNavSolverStep& step : with.steps) {
                EXPECT_LE(QVNavTechniqueTier(step.technique), maxTier);
                grade = std::max(grade, QVNavTechniqueTier(step.technique));
                replay.apply(step);
            }
            EXPECT_EQ(replay.cells(), with.cells);
            EXPECT_EQ(grade, with.grade);
        }
    }
}

void expectSameStep(const QVNavSolverStep& a, const QVNavSolverStep& b) {
    EXPECT_EQ(static_cast<int>(a.technique), static_cast<int>(b.technique));
    ASSERT_EQ(a.changes.size(), b.changes.size());
    for (size_t i = 0; i < a.changes.size(); ++i) {
        EXPECT_EQ(a.changes[i].cell, b.changes[i].cell);
        EXPECT_EQ(a.changes[i].value, b.changes[i].value);
    }
    EXPECT_EQ(a.reasonCells, b.reasonCells);
    EXPECT_TRUE(a.reasonLines == b.reasonLines);
    EXPECT_EQ(a.trialValue, b.trialValue);
    EXPECT_EQ(static_cast<int>(a.refutedBy), static_cast<int>(b.refutedBy));
    EXPECT_EQ(a.contradiction, b.contradiction);
}

// A trial asked for again from the same states is the same trial, and so is the next step:
// what a solver keeps from one search to the next (rules found holding, quiet trials, places)
// must not change them, also on boards where one wrong cell may break a rule.
TEST_P(QVNavSolverTechniquesTest, AskingAgainFindsTheSameStep) {
    const Case& c = GetParam();
    const Board& board = c.board;
    for (size_t row = 0; row < board.play.size(); ++row) {
        for (size_t col = 0; col < board.play[row].size(); ++col) {
            if (board.play[row][col] != '.') continue;
            Board wrong = board;
            wrong.play[row][col] = c.solution[row][col] == '#' ? '~' : '#';
            SCOPED_TRACE("wrong cell at row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1));
            for (bool viaNextStep : {false, true}) {
                QVNavSolver fresh(puzzleOf(wrong), cellsOf(wrong.play));
                QVNavSolver again(puzzleOf(wrong), cellsOf(wrong.play));
                QVNavSolverStep first, second, once;
                const auto ask = [&](QVNavSolver& solver, QVNavSolverStep* step) {
                    return viaNextStep ? solver.nextStep(step, 4) : solver.stepOf(QVNavTechnique::Trial, step);
                };
                ask(again, &first);
                const bool found = ask(again, &second);
                ASSERT_EQ(ask(fresh, &once), found);
                if (found) expectSameStep(second, once);
            }
        }
    }
}

// googletest accepts only letters, digits and underscores in these names and needs each to be
// unique. The lambda drops spaces and raises the letter after each, so "line full" would become
// "LineFull". Other characters pass unchanged, so a technique name with a hyphen would not be
// accepted.
INSTANTIATE_TEST_SUITE_P(Techniques, QVNavSolverTechniquesTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = QVNavTechniqueName(info.param.technique);
                             std::string out;
                             bool upper = true;
                             for (char ch : name) {
                                 if (ch == ' ') {
                                     upper = true;
                                     continue;
                                 }
                                 out += upper && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
                                 upper = false;
                             }
                             return out;
                         });

}  // namespace

namespace {

bool decides(const QVNavSolverStep& step, int cell, QVNavCellValue value) {
    return std::any_of(step.changes.begin(), step.changes.end(),
                       [&](const QVNavSolverChange& c) { return c.cell == cell && c.value == value; });
}

// A middle given part is never the end of a ship: of the places of a ship of 4 across its row,
// the one that would start (or end) at the part is none, so growing the ship takes the cell
// on the part's other side too.
TEST(QVNavSolverPlaces, AMiddleGivenPartIsNeverAtAShipsEnd) {
    const struct {
        const char* what;
        Picture play;
        int decidedShip;  // beyond the cells the two real places share with every place
    } cases[] = {
        {"a ship starting at the part would leave its left side open",
         {"......", "......", "..m...", "......", "......", "......"}, 2 * 6 + 1},
        {"a ship ending at the part would leave its right side open",
         {"......", "......", "...m..", "......", "......", "......"}, 2 * 6 + 4},
    };
    for (const auto& c : cases) {
        Board board{c.play, {2, 2, 4, 2, 2, 2}, {2, 2, 2, 2, 2, 2}, {4}};
        const int part = c.play[2].find('m') != std::string::npos ? 2 * 6 + static_cast<int>(c.play[2].find('m')) : -1;
        board.colHints[static_cast<size_t>(part % 6)] = 1;  // no room for the ship along the column
        QVNavSolver solver(puzzleOf(board), cellsOf(c.play));
        QVNavSolverStep step;
        ASSERT_TRUE(solver.stepOf(QVNavTechnique::ShipGrowth, &step)) << c.what;
        EXPECT_EQ(step.reasonCells, std::vector<int>{part}) << c.what;
        EXPECT_TRUE(decides(step, c.decidedShip, QVNavCellValue::Ship)) << c.what;
    }
}

// The places found once are kept from one search to the next, each looked at again when a
// line through it or its ring changed. A ship part decided far below a place, in a column the
// place crosses, fills that column's number: the place no longer fits, and the ship of 3 has
// one place left, where fitting the fleet puts it, as a search from scratch finds.
TEST(QVNavSolverPlaces, APlaceIsLookedAtAgainWhenOnlyAColumnItCrossesChanged) {
    const Board board{{"......", "......", "......", "......", "......", "......"},
                      {3, 0, 0, 0, 0, 1},
                      {1, 1, 1, 1, 0, 0},
                      {3, 1}};
    const QVNavSolverPuzzle puzzle = puzzleOf(board);
    QVNavSolver solver(puzzle, cellsOf(board.play));
    QVNavSolverStep step;
    // Two places for the ship of 3 (row 1 from column 1 or from column 2): nothing fits yet.
    EXPECT_FALSE(solver.stepOf(QVNavTechnique::FleetFit, &step));
    QVNavSolverStep partBelow;
    partBelow.changes.push_back({5 * 6 + 3, QVNavCellValue::Ship});
    solver.apply(partBelow);
    ASSERT_TRUE(solver.stepOf(QVNavTechnique::FleetFit, &step)) << "the place across column 4 was kept";
    EXPECT_EQ(step.shipLength, 3);
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(decides(step, c, QVNavCellValue::Ship)) << c;
    EXPECT_TRUE(decides(step, 3, QVNavCellValue::Water));
    const std::vector<QVNavCellValue> states = solver.cells();
    QVNavSolver fresh(puzzle, states);
    QVNavSolverStep fromScratch;
    ASSERT_TRUE(fresh.stepOf(QVNavTechnique::FleetFit, &fromScratch));
    EXPECT_EQ(fromScratch.reasonCells, step.reasonCells);
}

}  // namespace
