// The puzzles shipped in puzzles/ must be real puzzles: documents the core reads without a
// complaint, a solution whose ships are straight and never touch, row and column numbers
// that agree with it, given cells that agree with it, and exactly one way to place the fleet.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/platform/Log.h"
#include "generic/format/QVGenFormatDimensions.h"
#include "generic/format/QVGenFormatGrid.h"
#include "generic/format/QVGenFormatRow.h"
#include "navora/records/QVNavFormatData.h"
#include "navora/records/QVNavFormatPuzzle.h"
#include "navora/model/QVNavModelBoard.h"
#include "tests/navora/ShipGrid.h"
#include "tests/support/TestSupport.h"

namespace {

struct Bundled {
    const char* path;
    int size;
    std::vector<int> fleet;  // ship lengths, longest first
};

const Bundled kBundled[] = {
    {"puzzles/fleet-06x06/caf.xml", 6, {3, 2, 2, 1, 1, 1}},
    {"puzzles/fleet-08x08/caf.xml", 8, {4, 3, 2, 2, 1, 1, 1}},
    // The classic fleet.
    {"puzzles/fleet-10x10/caf.xml", 10, {4, 3, 3, 2, 2, 2, 1, 1, 1, 1}},
};

int intOf(eng::Ref* object) {
    auto* text = dynamic_cast<eng::String*>(object);
    return text ? text->intValue() : -999;
}

// Counts the ways to place a fleet on a rows x cols grid so that every row and column holds
// its number of ship cells, ships are straight and never touch (not even at a corner), given
// water stays water and every given ship part is covered. The shapes of given parts are not
// used, so a count of one here is one for the player, who also sees them. Ships go longest
// first, and ships of one length in increasing place order, so each solution counts once.
class FleetSolver {
public:
    FleetSolver(int rows, int cols, std::vector<int> rowHints, std::vector<int> colHints,
                std::vector<int> fleet, const std::vector<int>& givens)
        : rows_(rows), cols_(cols), rowHints_(std::move(rowHints)),
          colHints_(std::move(colHints)), fleet_(std::move(fleet)),
          rowCount_(static_cast<size_t>(rows), 0), colCount_(static_cast<size_t>(cols), 0),
          blocked_(static_cast<size_t>(rows * cols), 0),
          occupied_(static_cast<size_t>(rows * cols), false), givens_(givens) {
        std::sort(fleet_.rbegin(), fleet_.rend());
    }

    // Solutions found, stopping at `limit`.
    int count(int limit) {
        limit_ = limit;
        found_ = 0;
        search(0, 0);
        return found_;
    }

private:
    struct Place {
        int row, col, length;
        bool vertical;
    };

    std::vector<Place> placesOf(int length) const {
        std::vector<Place> places;
        for (int vertical = 0; vertical < (length == 1 ? 1 : 2); ++vertical) {
            for (int r = 0; r + (vertical ? length - 1 : 0) < rows_; ++r) {
                for (int c = 0; c + (vertical ? 0 : length - 1) < cols_; ++c) {
                    places.push_back({r, c, length, vertical != 0});
                }
            }
        }
        return places;
    }

    template <class F>
    void forCells(const Place& p, F f) const {
        for (int i = 0; i < p.length; ++i) f(p.vertical ? p.row + i : p.row, p.vertical ? p.col : p.col + i);
    }

    bool fits(const Place& p) const {
        bool ok = true;
        std::vector<int> addRow(static_cast<size_t>(rows_), 0), addCol(static_cast<size_t>(cols_), 0);
        forCells(p, [&](int r, int c) {
            const int index = r * cols_ + c;
            if (blocked_[static_cast<size_t>(index)] || givens_[static_cast<size_t>(index)] == -1) ok = false;
            ++addRow[static_cast<size_t>(r)];
            ++addCol[static_cast<size_t>(c)];
        });
        if (!ok) return false;
        for (int r = 0; r < rows_; ++r) {
            if (rowCount_[static_cast<size_t>(r)] + addRow[static_cast<size_t>(r)] > rowHints_[static_cast<size_t>(r)]) return false;
        }
        for (int c = 0; c < cols_; ++c) {
            if (colCount_[static_cast<size_t>(c)] + addCol[static_cast<size_t>(c)] > colHints_[static_cast<size_t>(c)]) return false;
        }
        // A given ship part beside the ship but not in it could never be covered.
        forCells(p, [&](int r, int c) {
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr, nc = c + dc;
                    if (nr < 0 || nc < 0 || nr >= rows_ || nc >= cols_) continue;
                    if (givens_[static_cast<size_t>(nr * cols_ + nc)] != -2) continue;
                    bool inShip = false;
                    forCells(p, [&](int sr, int sc) { inShip = inShip || (sr == nr && sc == nc); });
                    if (!inShip) ok = false;
                }
            }
        });
        return ok;
    }

    void place(const Place& p, int sign) {
        forCells(p, [&](int r, int c) {
            rowCount_[static_cast<size_t>(r)] += sign;
            colCount_[static_cast<size_t>(c)] += sign;
            occupied_[static_cast<size_t>(r * cols_ + c)] = sign > 0;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr, nc = c + dc;
                    if (nr >= 0 && nc >= 0 && nr < rows_ && nc < cols_) {
                        blocked_[static_cast<size_t>(nr * cols_ + nc)] += sign;
                    }
                }
            }
        });
    }

    void search(size_t ship, size_t firstPlace) {
        if (found_ >= limit_) return;
        if (ship == fleet_.size()) {
            if (rowCount_ != rowHints_ || colCount_ != colHints_) return;
            for (size_t i = 0; i < givens_.size(); ++i) {
                if (givens_[i] == -2 && !occupied_[i]) return;
            }
            ++found_;
            return;
        }
        const int length = fleet_[ship];
        const std::vector<Place> places = placesOf(length);
        const size_t start = ship > 0 && fleet_[ship - 1] == length ? firstPlace : 0;
        for (size_t k = start; k < places.size() && found_ < limit_; ++k) {
            if (!fits(places[k])) continue;
            place(places[k], +1);
            search(ship + 1, k + 1);
            place(places[k], -1);
        }
    }

    int rows_, cols_;
    std::vector<int> rowHints_, colHints_, fleet_;
    std::vector<int> rowCount_, colCount_, blocked_;
    std::vector<bool> occupied_;
    std::vector<int> givens_;  // by cell: -1 given water, -2 given ship part, 0 otherwise
    int limit_ = 2;
    int found_ = 0;
};

// The ships of a solution (8-connected groups of ship cells), each as its cells; false when
// a group is not one straight, gap-free line, that is when ships bend or touch.
bool shipsOf(const std::vector<int>& solution, int rows, int cols,
             std::vector<std::vector<int>>* ships) {
    std::vector<bool> seen(solution.size(), false);
    auto isShip = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < rows && c < cols &&
               qvnav::isShip(solution[static_cast<size_t>(r * cols + c)]);
    };
    for (int start = 0; start < rows * cols; ++start) {
        if (seen[static_cast<size_t>(start)] || !isShip(start / cols, start % cols)) continue;
        std::vector<int> group, stack{start};
        seen[static_cast<size_t>(start)] = true;
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            group.push_back(cell);
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int r = cell / cols + dr, c = cell % cols + dc;
                    if (isShip(r, c) && !seen[static_cast<size_t>(r * cols + c)]) {
                        seen[static_cast<size_t>(r * cols + c)] = true;
                        stack.push_back(r * cols + c);
                    }
                }
            }
        }
        std::sort(group.begin(), group.end());
        const int r0 = group.front() / cols;
        const int step = group.size() > 1 && group[1] == group[0] + 1 ? 1 : cols;
        for (size_t i = 0; i < group.size(); ++i) {
            const int expected = group.front() + static_cast<int>(i) * step;
            if (group[i] != expected) return false;
            if (step == 1 && expected / cols != r0) return false;  // no wrapping rows
        }
        ships->push_back(group);
    }
    return true;
}

class BundledPuzzlesTest : public ::testing::TestWithParam<Bundled> {};

// The placement lists every row in order and every cell index exactly once.
void expectCompletePlacement(QVNavFormatData* data, int rows, int cols) {
    eng::Array* gridRows = data->getPlacement()->getRows();
    ASSERT_EQ(gridRows->count(), static_cast<size_t>(rows));
    std::set<int> placed;
    for (int r = 0; r < rows; ++r) {
        auto* row = dynamic_cast<QVGenFormatRow*>(gridRows->objectAtIndex(static_cast<size_t>(r)));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getY(), r);
        ASSERT_EQ(row->getCells()->count(), static_cast<size_t>(cols));
        for (const auto& cell : *row->getCells()) placed.insert(intOf(cell.get()));
    }
    EXPECT_EQ(placed.size(), static_cast<size_t>(rows * cols));
    EXPECT_EQ(*placed.begin(), 0);
    EXPECT_EQ(*placed.rbegin(), rows * cols - 1);

}

// The board opened from the document: its numbers agree with the solution, it finds the same
// fleet, and it starts with the given cells and nothing else. Gives the clues and the given
// values it checked.
void expectBoardAgrees(const std::string& text, const std::vector<int>& solution, int rows,
                       int cols, const Bundled& bundled, std::vector<int>* rowHintsOut,
                       std::vector<int>* colHintsOut, std::vector<int>* givensOut) {
    auto board = ship_test::makeBoardFromXml(text, "");
    ASSERT_EQ(board->getRowsCount(), rows);
    ASSERT_EQ(board->getColsCount(), cols);
    std::vector<int>& rowHints = *rowHintsOut;
    std::vector<int>& colHints = *colHintsOut;
    rowHints.assign(static_cast<size_t>(rows), 0);
    colHints.assign(static_cast<size_t>(cols), 0);
    for (int i = 0; i < rows * cols; ++i) {
        if (qvnav::isShip(solution[static_cast<size_t>(i)])) {
            ++rowHints[static_cast<size_t>(i / cols)];
            ++colHints[static_cast<size_t>(i % cols)];
        }
    }
    for (int r = 0; r < rows; ++r) EXPECT_EQ(board->getHintValueForRow(r), rowHints[static_cast<size_t>(r)]) << "row " << r;
    for (int c = 0; c < cols; ++c) EXPECT_EQ(board->getHintValueForCol(c), colHints[static_cast<size_t>(c)]) << "column " << c;
    EXPECT_EQ(board->getMaxShip(), bundled.fleet.front());
    ASSERT_EQ(board->getShipsSolution()->count(), bundled.fleet.size());
    for (int length = 1; length <= bundled.fleet.front(); ++length) {
        EXPECT_EQ(board->getShipsCountWithLength(length),
                  std::count(bundled.fleet.begin(), bundled.fleet.end(), length))
            << "length " << length;
    }

    std::vector<int>& givens = *givensOut;
    givens.assign(solution.size(), 0);
    int givenCount = 0;
    for (int i = 0; i < rows * cols; ++i) {
        const int v = solution[static_cast<size_t>(i)];
        EXPECT_EQ(board->getCellSolution(i), v) << "cell " << i;
        if (qvnav::isGiven(v)) {
            givens[static_cast<size_t>(i)] = v;
            ++givenCount;
            EXPECT_EQ(board->getCellCurrent(i), v) << "given cell " << i;
        } else {
            EXPECT_EQ(board->getCellCurrent(i), QVNavCellValue::Empty) << "open cell " << i;
        }
        if (v == QVNavCellValue::GivenShip) {
            // A given part shows the shape it has in the solution.
            auto* given = dynamic_cast<eng::Integer*>(board->getGivenShipsParts()->objectForKey(i));
            auto* inSolution = dynamic_cast<eng::Integer*>(board->getSolutionShipsParts()->objectForKey(i));
            ASSERT_NE(given, nullptr);
            ASSERT_NE(inSolution, nullptr);
            EXPECT_EQ(given->getValue(), inSolution->getValue());
        }
    }
    EXPECT_GE(givenCount, 1);
    EXPECT_LE(givenCount, rows * cols / 8) << "a few given cells, not a filled grid";
    EXPECT_TRUE(board->getConflicts()->count() == 0);
}

TEST_P(BundledPuzzlesTest, IsWellFormedWithExactlyOneSolution) {
    const Bundled& bundled = GetParam();
    const std::string text = eng_test::readFile(eng_test::sourcePath(bundled.path));
    ASSERT_FALSE(text.empty()) << bundled.path;

    // The core's reader takes the whole document without an error or a warning.
    eng::LogCapture log;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));
    auto record = eng::makeRef<QVNavFormatPuzzle>();
    eng::RefPtr<eng::String> error;
    ASSERT_TRUE(record->fromXML(document.document_element(), &error))
        << (error ? error->getString() : std::string());
    auto* data = dynamic_cast<QVNavFormatData*>(record->getData());
    ASSERT_NE(data, nullptr);
    const int rows = data->getDimensions()->getHeight();
    const int cols = data->getDimensions()->getWidth();
    EXPECT_EQ(rows, bundled.size);
    EXPECT_EQ(cols, bundled.size);

    // Source: one known value per cell, no empty cells in a solution.
    std::vector<int> solution;
    for (const auto& token : *data->getSource()) solution.push_back(intOf(token.get()));
    ASSERT_EQ(solution.size(), static_cast<size_t>(rows * cols));
    for (int v : solution) EXPECT_TRUE(qvnav::isWater(v) || qvnav::isShip(v)) << v;

    ASSERT_NO_FATAL_FAILURE(expectCompletePlacement(data, rows, cols));

    // Ships straight and never touching; the fleet is the one the puzzle is made for.
    std::vector<std::vector<int>> ships;
    ASSERT_TRUE(shipsOf(solution, rows, cols, &ships)) << "ships bend or touch";
    std::vector<int> fleet;
    for (const auto& ship : ships) fleet.push_back(static_cast<int>(ship.size()));
    std::sort(fleet.rbegin(), fleet.rend());
    EXPECT_EQ(fleet, bundled.fleet);

    std::vector<int> rowHints, colHints, givens;
    ASSERT_NO_FATAL_FAILURE(
        expectBoardAgrees(text, solution, rows, cols, bundled, &rowHints, &colHints, &givens));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    // Exactly one way to place the fleet.
    FleetSolver solver(rows, cols, rowHints, colHints, fleet, givens);
    EXPECT_EQ(solver.count(2), 1);
}

INSTANTIATE_TEST_SUITE_P(Bundled, BundledPuzzlesTest, ::testing::ValuesIn(kBundled),
                         [](const ::testing::TestParamInfo<Bundled>& info) {
                             return "Size" + std::to_string(info.param.size);
                         });

// The solver itself: it tells one solution from several and from none.
TEST(FleetSolverTest, CountsSolutionsOfSmallGrids) {
    struct Case {
        const char* what;
        std::vector<int> rowHints, colHints, fleet, givens;
        int expected;
    };
    const Case cases[] = {
        // 3x3, one ship of 1 in the centre: the numbers alone fix it.
        {"single in the centre", {0, 1, 0}, {0, 1, 0}, {1}, std::vector<int>(9, 0), 1},
        // Two one-cell ships on a diagonal of a 3x3 could sit at (0,0),(2,2) or (0,2),(2,0).
        {"two corners, two ways", {1, 0, 1}, {1, 0, 1}, {1, 1}, std::vector<int>(9, 0), 2},
        // The same with the corner (0,0) given as a ship part: one way.
        {"two corners, one given", {1, 0, 1}, {1, 0, 1}, {1, 1}, {-2, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        // A ship of 2 cannot lie in a 3x3 whose numbers are all 1 on the diagonal.
        {"impossible", {1, 1, 0}, {1, 1, 0}, {2}, std::vector<int>(9, 0), 0},
        // Given water where the only place is.
        {"given water blocks", {0, 1, 0}, {0, 1, 0}, {1}, {0, 0, 0, 0, -1, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        FleetSolver solver(3, 3, c.rowHints, c.colHints, c.fleet, c.givens);
        EXPECT_EQ(solver.count(5), c.expected) << c.what;
    }
}

TEST(FleetSolverTest, ShipsOfRejectsBendsAndTouches) {
    // 3x3 pictures as values: 2 ship, 1 water.
    const std::vector<int> straight = {2, 2, 2, 1, 1, 1, 2, 1, 2};
    const std::vector<int> bent = {2, 2, 1, 1, 2, 1, 1, 1, 1};
    const std::vector<int> corner = {2, 1, 1, 1, 2, 1, 1, 1, 1};
    std::vector<std::vector<int>> ships;
    EXPECT_TRUE(shipsOf(straight, 3, 3, &ships));
    EXPECT_EQ(ships.size(), 3u);
    ships.clear();
    EXPECT_FALSE(shipsOf(bent, 3, 3, &ships));
    ships.clear();
    EXPECT_FALSE(shipsOf(corner, 3, 3, &ships));
}

}  // namespace
