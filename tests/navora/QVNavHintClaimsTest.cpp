// What the hints say, checked against the boards they are given for, from the rules alone.
//
// A corpus of hints: hint walks to the end of generated puzzles of every level, and at every
// few steps of each walk the same board with one open cell set to the wrong value. Every claim
// a hint's words make about a line (its number, its ship parts, its open cells, a place for a
// ship in it) is read from the words and checked on the board the claim is about: the board
// the player sees (the wrong cell counted open, since the hint is about it); for a trial, the
// board after the assumption and the chain's steps before the claim; for a wrong cell
// explained by cells decided first, the board with the cells the words name. Every mention of
// a line in the words must be one of the claims the check knows, so a new form of words
// cannot slip past it.
//
// And what a hint decides must follow from what it cites: a search of its own, over the
// cited cells and the cells of the cited lines only (everything else left free), finds no
// placement that keeps the rules, the cited lines' numbers and the given parts' shapes and
// gives a decided cell the other value. The fleet's places rest on the whole board, so the
// steps of partial ships and the fleet are left to the first check.
//
// NAVORA_HINT_CORPUS_SEEDS sets the seeds per size and level (2 by default).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "navora/solver/QVNavGenerator.h"
#include "navora/solver/QVNavHint.h"
#include "navora/solver/QVNavSolver.h"
#include "navora/model/QVNavModelBoard.h"

namespace {

constexpr int kOpen = 0, kWater = 1, kShip = 2;

int corpusSeeds() {
    const char* text = std::getenv("NAVORA_HINT_CORPUS_SEEDS");
    const int seeds = text ? std::atoi(text) : 0;
    return seeds > 0 ? seeds : 2;
}

// A board as the rules see it: 0 open, 1 water, 2 ship, per cell in grid order.
struct Board {
    const QVNavSolverPuzzle* puzzle = nullptr;
    std::vector<int> cells;

    int rows() const { return puzzle->rows; }
    int cols() const { return puzzle->cols; }
    int length(bool column) const { return column ? rows() : cols(); }
    int cellOf(bool column, int line, int i) const { return column ? i * cols() + line : line * cols() + i; }
    int clue(bool column, int line) const {
        return column ? puzzle->colHints[static_cast<size_t>(line)] : puzzle->rowHints[static_cast<size_t>(line)];
    }
    int count(bool column, int line, int value) const {
        int n = 0;
        for (int i = 0; i < length(column); ++i) n += cells[static_cast<size_t>(cellOf(column, line, i))] == value;
        return n;
    }
    int value(int r, int c) const {
        if (r < 0 || c < 0 || r >= rows() || c >= cols()) return kWater;
        return cells[static_cast<size_t>(r * cols() + c)];
    }
};

// The board a hint is given for, as the rules see it: given and placed cells, the wrong one
// (when there is one) open.
Board boardOf(const QVNavSolverPuzzle& puzzle, const std::vector<int>& current, int wrongCell) {
    Board board;
    board.puzzle = &puzzle;
    for (int v : current) {
        const bool ship = v == QVNavCellValue::Ship || v == QVNavCellValue::GivenShip;
        const bool water = v == QVNavCellValue::Water || v == QVNavCellValue::GivenWater;
        board.cells.push_back(ship ? kShip : water ? kWater : kOpen);
    }
    if (wrongCell >= 0) board.cells[static_cast<size_t>(wrongCell)] = kOpen;
    return board;
}

int cellAt(const Board& board, const std::string& row, const std::string& col) {
    return (std::stoi(row) - 1) * board.cols() + std::stoi(col) - 1;
}

struct ClaimCheck {
    int claims = 0;
    std::vector<std::string> failures;
    void fail(const std::string& what, const std::string& text) { failures.push_back(what + "\n    in: " + text); }
};

// Checks every line claim of `text` on `board`; `context` says which hint (for a failure).
std::pair<bool, int> lineOf(const std::smatch& m, int kind, int index) {
    const std::string word = m[kind].str();
    return std::make_pair(word == "column" || word == "Column", std::stoi(m[index].str()) - 1);
}

std::string expect(bool ok, const std::string& what) { return ok ? std::string() : what; }

void checkLineClaims(const std::string& text, const Board& board, const std::string& context, ClaimCheck& check) {
    struct Claim {
        std::regex pattern;
        std::function<std::string(const std::smatch&, const Board&)> holds;  // empty when it holds
    };
    auto line = lineOf;
    static const std::string kLine = "([Rr]ow|[Cc]olumn) (\\d+)";
    static const std::vector<Claim> claims = {
        {std::regex("[Tt]he number of " + kLine + " is 0, so it is all water"),
         [line](const std::smatch& m, const Board& board) {
             const auto l = line(m, 1, 2);
             return expect(board.clue(l.first, l.second) == 0, "the number is not 0");
         }},
        {std::regex(kLine + " already has its (\\d+) ship parts?"),
         [line](const std::smatch& m, const Board& board) {
             const auto l = line(m, 1, 2);
             const int k = std::stoi(m[3].str());
             return expect(board.clue(l.first, l.second) == k && board.count(l.first, l.second, kShip) == k,
                           "the line does not show exactly its number of ship parts");
         }},
        {std::regex("[Tt]he number of " + kLine + " is (\\d+), and it has just enough open cells left to reach it"),
         [line](const std::smatch& m, const Board& board) {
             const auto l = line(m, 1, 2);
             const int k = std::stoi(m[3].str());
             return expect(board.clue(l.first, l.second) == k &&
                               board.count(l.first, l.second, kShip) + board.count(l.first, l.second, kOpen) == k,
                           "ship parts and open cells do not add up to the number");
         }},
        {std::regex("[Aa] ship part at row (\\d+), column (\\d+) would make its corners water; " + kLine +
                    " would then have too few open cells for its number (\\d+)"),
         [line](const std::smatch& m, const Board& board) {
             const int cell = cellAt(board, m[1].str(), m[2].str());
             const auto l = line(m, 3, 4);
             const int k = std::stoi(m[5].str());
             const int r = cell / board.cols(), c = cell % board.cols();
             int lost = 0;
             for (int dr : {-1, 1}) {
                 for (int dc : {-1, 1}) {
                     const int rr = r + dr, cc = c + dc;
                     if ((l.first ? cc : rr) != l.second) continue;
                     lost += board.value(rr, cc) == kOpen;
                 }
             }
             const int room = board.count(l.first, l.second, kShip) + board.count(l.first, l.second, kOpen) - lost;
             return expect(board.clue(l.first, l.second) == k && board.value(r, c) == kOpen && lost > 0 && room < k,
                           "the corners would not leave the line short");
         }},
        {std::regex(kLine + " would hold (\\d+) ship parts? but its number is (\\d+)"),
         [line](const std::smatch& m, const Board& board) {
             const auto l = line(m, 1, 2);
             return expect(board.count(l.first, l.second, kShip) == std::stoi(m[3].str()) &&
                               board.clue(l.first, l.second) == std::stoi(m[4].str()) &&
                               std::stoi(m[3].str()) > std::stoi(m[4].str()),
                           "the line does not hold that many ship parts");
         }},
        {std::regex(kLine + " would have room for only (\\d+) ship parts? but its number is (\\d+)"),
         [line](const std::smatch& m, const Board& board) {
             const auto l = line(m, 1, 2);
             const int room = board.count(l.first, l.second, kShip) + board.count(l.first, l.second, kOpen);
             return expect(room == std::stoi(m[3].str()) && board.clue(l.first, l.second) == std::stoi(m[4].str()) &&
                               room < std::stoi(m[4].str()),
                           "the line's room is not that");
         }},
        // A middle given part: the cell beside it that shows its direction, and the line.
        {std::regex("[Tt]he given part at row (\\d+), column (\\d+) is the middle of a ship, and row (\\d+), column "
                    "(\\d+) is (water|a ship part), so the ship lies along " + kLine),
         [line](const std::smatch& m, const Board& board) {
             const int part = cellAt(board, m[1].str(), m[2].str()), beside = cellAt(board, m[3].str(), m[4].str());
             const int shown = board.cells[static_cast<size_t>(beside)];
             const auto l = line(m, 6, 7);
             const bool inLine = l.first ? part % board.cols() == l.second : part / board.cols() == l.second;
             const bool besideInLine = l.first ? beside % board.cols() == l.second : beside / board.cols() == l.second;
             const bool ship = m[5].str() != "water";
             const int pr = part / board.cols(), pc = part % board.cols(), br = beside / board.cols(),
                       bc = beside % board.cols();
             const bool next = std::abs(pr - br) + std::abs(pc - bc) == 1;
             return expect(inLine && next && shown == (ship ? kShip : kWater) && besideInLine == ship,
                           "the cell beside does not show that direction");
         }},
        {std::regex("[Tt]he given part at row (\\d+), column (\\d+) is the middle of a ship at the edge of the board, "
                    "so the ship lies along " + kLine),
         [line](const std::smatch& m, const Board& board) {
             const int part = cellAt(board, m[1].str(), m[2].str());
             const auto l = line(m, 3, 4);
             const int r = part / board.cols(), c = part % board.cols();
             const bool edgeAcross = l.first ? (c == 0 || c == board.cols() - 1) : (r == 0 || r == board.rows() - 1);
             return expect(edgeAcross && (l.first ? c == l.second : r == l.second),
                           "the part is not at the edge across that line");
         }},
        // A place for a ship: none of its cells is water.
        {std::regex("row (\\d+), columns (\\d+) to (\\d+)"),
         [line](const std::smatch& m, const Board& board) {
             const int r = std::stoi(m[1].str()) - 1;
             for (int c = std::stoi(m[2].str()) - 1; c < std::stoi(m[3].str()); ++c) {
                 if (board.value(r, c) == kWater) return std::string("a place holds water");
             }
             return std::string();
         }},
        {std::regex("column (\\d+), rows (\\d+) to (\\d+)"),
         [line](const std::smatch& m, const Board& board) {
             const int c = std::stoi(m[1].str()) - 1;
             for (int r = std::stoi(m[2].str()) - 1; r < std::stoi(m[3].str()); ++r) {
                 if (board.value(r, c) == kWater) return std::string("a place holds water");
             }
             return std::string();
         }},
    };
    // Every claim found is checked and blanked out; what is left may name lines only in cell
    // names ("row 2, column 3").
    std::string rest = text;
    for (const Claim& claim : claims) {
        std::smatch m;
        std::string scan = rest;
        std::string kept;
        while (std::regex_search(scan, m, claim.pattern)) {
            ++check.claims;
            const std::string why = claim.holds(m, board);
            if (!why.empty()) check.fail(context + ": \"" + m[0].str() + "\": " + why, text);
            kept += m.prefix().str() + std::string(m[0].length(), '#');
            scan = m.suffix().str();
        }
        rest = kept + scan;
    }
    static const std::regex cellName("row \\d+, column \\d+");
    rest = std::regex_replace(rest, cellName, "#");
    static const std::regex anyLine("\\b([Rr]ow|[Cc]olumn)s? \\d+");
    std::smatch m;
    if (std::regex_search(rest, m, anyLine)) check.fail(context + ": a line named outside a known claim", text);
}

// "row 1, column 3; row 2, column 4 and row 2, column 5" → cells.
std::vector<int> cellsNamed(const std::string& list, const Board& board) {
    std::vector<int> cells;
    const std::regex cellName("row (\\d+), column (\\d+)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), cellName); it != std::sregex_iterator(); ++it) {
        cells.push_back(cellAt(board, (*it)[1].str(), (*it)[2].str()));
    }
    return cells;
}

void applyChanges(Board& board, const QVNavSolverStep& step) {
    for (const QVNavSolverChange& change : step.changes) {
        board.cells[static_cast<size_t>(change.cell)] = change.value == QVNavCellValue::Ship ? kShip : kWater;
    }
}

// "the cells that are right make A; B ship parts and C water, and then …": puts the cells
// named on `board` and returns where the words go on about that board (0 when they name no
// such cells, npos when the words are broken).
size_t applyCellsDecidedFirst(const std::string& text, Board& board) {
    const std::string madeMark = "the cells that are right make ";
    const size_t made = text.find(madeMark);
    if (made == std::string::npos) return 0;
    const size_t then = text.find(", and then ", made);
    if (then == std::string::npos) return std::string::npos;
    const std::string list = text.substr(made + madeMark.size(), then - made - madeMark.size());
    size_t shipEnd = list.find(" a ship part");
    if (shipEnd == std::string::npos) shipEnd = list.find(" ship part");
    const std::string ships = shipEnd == std::string::npos ? std::string() : list.substr(0, shipEnd);
    const std::string rest = shipEnd == std::string::npos ? list : list.substr(shipEnd);
    const bool water = rest.size() >= 6 && rest.compare(rest.size() - 6, 6, " water") == 0;
    for (int cell : cellsNamed(ships, board)) board.cells[static_cast<size_t>(cell)] = kShip;
    if (water) {
        for (int cell : cellsNamed(rest, board)) board.cells[static_cast<size_t>(cell)] = kWater;
    }
    return then;
}

// The words of a hint split as they read, each part checked on the board it is about.
void checkHintClaims(const QVNavHint& hint, const QVNavSolverPuzzle& puzzle, const std::vector<int>& current,
                     const std::string& context, ClaimCheck& check) {
    const int wrong = hint.kind == QVNavHint::Kind::WrongCell ? hint.wrongCell : -1;
    Board board = boardOf(puzzle, current, wrong);
    std::string text = hint.text;
    const size_t then = applyCellsDecidedFirst(text, board);
    if (then == std::string::npos) {
        check.fail(context + ": cells decided first without the reason after them", text);
        return;
    }
    if (then > 0) {
        checkLineClaims(text.substr(0, then), boardOf(puzzle, current, wrong), context + " (opening)", check);
        text = text.substr(then);
    }
    const bool trial = hint.step.technique == QVNavTechnique::Trial && !hint.step.changes.empty() &&
                       (hint.kind == QVNavHint::Kind::Deduction || hint.kind == QVNavHint::Kind::WrongCell);
    if (!trial) {
        checkLineClaims(text, board, context, check);
        return;
    }
    // Suppose … Step 1: … Step 2: … Then <broken rule>.
    const Board before = board;
    board.cells[static_cast<size_t>(hint.step.changes.front().cell)] = hint.step.trialValue == QVNavCellValue::Ship ? kShip : kWater;
    size_t from = hint.chain.empty() ? text.size() : text.find(" Step 1: ");
    if (from == std::string::npos) {
        check.fail(context + ": a trial with a chain that its words do not number", text);
        return;
    }
    checkLineClaims(hint.chain.empty() ? text : text.substr(0, from), hint.chain.empty() ? board : before,
                    context + " (trial)", check);
    for (size_t k = 0; k < hint.chain.size(); ++k) {
        const std::string next = k + 1 < hint.chain.size() ? " Step " + std::to_string(k + 2) + ": " : " Then ";
        const size_t to = k + 1 < hint.chain.size() ? text.find(next, from + 1) : text.rfind(next);
        if (to == std::string::npos || to < from) {
            check.fail(context + ": chain step " + std::to_string(k + 1) + " has no end in the words", text);
            return;
        }
        checkLineClaims(text.substr(from, to - from), board, context + " (step " + std::to_string(k + 1) + ")", check);
        applyChanges(board, hint.chain[k]);
        // "So the rest of it is water", "just enough open cells": no open cell is left in the line.
        const QVNavSolverStep& link = hint.chain[k];
        if ((link.technique == QVNavTechnique::LineFull || link.technique == QVNavTechnique::LineNeedsAll) &&
            !link.reasonLines.empty()) {
            ++check.claims;
            const QVNavSolverLine& line = link.reasonLines.front();
            if (board.count(line.isColumn, line.index, kOpen) != 0) {
                check.fail(context + " (step " + std::to_string(k + 1) + "): its line keeps open cells", text);
            }
        }
        from = to;
    }
    if (!hint.chain.empty()) checkLineClaims(text.substr(from), board, context + " (the broken rule)", check);
}

// --------------------------------------------------------------------------------------------
// Whether the cited facts force what a hint decides

// The cited facts: the values of the cited cells and of every cell of a cited line on the
// board, the cited lines' numbers, the given parts' shapes. A search over those cells (the
// rest of the board free) for a placement that keeps the rules and gives `cell` the other
// value; true when there is none.
bool citedFactsForce(const Board& board, const QVNavSolverStep& step, int cell, int value) {
    const QVNavSolverPuzzle& puzzle = *board.puzzle;
    const int cols = board.cols(), count = puzzle.cellCount();
    std::vector<char> inScope(static_cast<size_t>(count), 0);
    std::vector<int> scope;
    auto add = [&](int c) {
        if (c < 0 || c >= count || inScope[static_cast<size_t>(c)]) return;
        inScope[static_cast<size_t>(c)] = 1;
        scope.push_back(c);
    };
    add(cell);
    for (int c : step.reasonCells) add(c);
    for (const QVNavSolverLine& line : step.reasonLines) {
        for (int i = 0; i < board.length(line.isColumn); ++i) add(board.cellOf(line.isColumn, line.index, i));
    }
    for (const QVNavSolverChange& change : step.changes) add(change.cell);
    std::vector<int> values(static_cast<size_t>(count), kOpen);  // outside the scope: free
    // The cells to place: open cells in the scope; the others keep their values.
    std::vector<int> toPlace;
    for (int c : scope) {
        const int shown = board.cells[static_cast<size_t>(c)];
        if (c == cell) continue;
        if (shown == kOpen) toPlace.push_back(c);
        else values[static_cast<size_t>(c)] = shown;
    }
    if (board.cells[static_cast<size_t>(cell)] != kOpen) return board.cells[static_cast<size_t>(cell)] == value;
    values[static_cast<size_t>(cell)] = value == kShip ? kWater : kShip;
    auto valueAt = [&](int r, int c) {
        if (r < 0 || c < 0 || r >= board.rows() || c >= cols) return kWater;
        return values[static_cast<size_t>(r * cols + c)];
    };
    // The rules that the placed cells alone can break.
    auto holds = [&]() {
        for (int c : scope) {
            const int r = c / cols, k = c % cols;
            if (values[static_cast<size_t>(c)] == kShip) {
                for (int dr : {-1, 1}) {
                    for (int dc : {-1, 1}) {
                        if (valueAt(r + dr, k + dc) == kShip) return false;  // ships touch at a corner
                    }
                }
            }
            const int shape = puzzle.givenShapes[static_cast<size_t>(c)];
            if (shape == 0) continue;
            const int up = valueAt(r - 1, k), down = valueAt(r + 1, k), left = valueAt(r, k - 1), right = valueAt(r, k + 1);
            auto is = [](int v, int want) { return v == kOpen || v == want; };
            bool fits = true;
            switch (shape) {
                case ShipSegmentSingle: fits = is(up, kWater) && is(down, kWater) && is(left, kWater) && is(right, kWater); break;
                case ShipSegmentUp: fits = is(up, kWater) && is(down, kShip) && is(left, kWater) && is(right, kWater); break;
                case ShipSegmentDown: fits = is(up, kShip) && is(down, kWater) && is(left, kWater) && is(right, kWater); break;
                case ShipSegmentLeft: fits = is(left, kWater) && is(right, kShip) && is(up, kWater) && is(down, kWater); break;
                case ShipSegmentRight: fits = is(left, kShip) && is(right, kWater) && is(up, kWater) && is(down, kWater); break;
                case ShipSegmentMiddle:
                    fits = (is(left, kShip) && is(right, kShip) && is(up, kWater) && is(down, kWater)) ||
                           (is(up, kShip) && is(down, kShip) && is(left, kWater) && is(right, kWater));
                    break;
                default: break;
            }
            if (!fits) return false;
        }
        for (const QVNavSolverLine& line : step.reasonLines) {
            int ships = 0, open = 0;
            for (int i = 0; i < board.length(line.isColumn); ++i) {
                const int v = values[static_cast<size_t>(board.cellOf(line.isColumn, line.index, i))];
                ships += v == kShip;
                open += v == kOpen;
            }
            const int clue = board.clue(line.isColumn, line.index);
            if (ships > clue || ships + open < clue) return false;
        }
        return true;
    };
    std::function<bool(size_t)> placeable = [&](size_t i) {
        if (!holds()) return false;
        if (i == toPlace.size()) return true;
        for (int v : {kWater, kShip}) {
            values[static_cast<size_t>(toPlace[i])] = v;
            if (placeable(i + 1)) return true;
        }
        values[static_cast<size_t>(toPlace[i])] = kOpen;
        return false;
    };
    return !placeable(0);
}

bool restsOnTheFleet(QVNavTechnique technique) {
    return technique == QVNavTechnique::ShipGrowth || technique == QVNavTechnique::Unreachable ||
           technique == QVNavTechnique::FleetFit || technique == QVNavTechnique::Trial;
}

struct ForceCheck {
    int steps = 0;
    std::vector<std::string> failures;
};

void checkStepForced(const Board& board, const QVNavSolverStep& step, const std::string& context, ForceCheck& check) {
    if (restsOnTheFleet(step.technique)) return;
    ++check.steps;
    for (const QVNavSolverChange& change : step.changes) {
        const int value = change.value == QVNavCellValue::Ship ? kShip : kWater;
        if (citedFactsForce(board, step, change.cell, value)) continue;
        check.failures.push_back(context + ": " + QVNavTechniqueName(step.technique) + " does not force cell " +
                                 std::to_string(change.cell) + " from what it cites");
        return;
    }
}

void checkHintForced(const QVNavHint& hint, const QVNavSolverPuzzle& puzzle, const std::vector<int>& current,
                     const std::string& context, ForceCheck& check) {
    const int wrong = hint.kind == QVNavHint::Kind::WrongCell ? hint.wrongCell : -1;
    Board board = boardOf(puzzle, current, wrong);
    if (applyCellsDecidedFirst(hint.text, board) == std::string::npos) return;  // (the words check says so)
    if (hint.step.technique == QVNavTechnique::Trial && !hint.step.changes.empty() && hint.kind != QVNavHint::Kind::Reveal) {
        board.cells[static_cast<size_t>(hint.step.changes.front().cell)] =
            hint.step.trialValue == QVNavCellValue::Ship ? kShip : kWater;
        for (size_t k = 0; k < hint.chain.size(); ++k) {
            checkStepForced(board, hint.chain[k], context + " (step " + std::to_string(k + 1) + ")", check);
            applyChanges(board, hint.chain[k]);
        }
        return;
    }
    if (hint.kind == QVNavHint::Kind::Deduction || (hint.kind == QVNavHint::Kind::WrongCell && !hint.step.changes.empty())) {
        checkStepForced(board, hint.step, context, check);
    }
}

// --------------------------------------------------------------------------------------------
// The corpus

struct CorpusHint {
    const QVNavSolverPuzzle* puzzle;
    std::vector<int> current;
    QVNavHint hint;
    std::string context;
};

struct Corpus {
    std::vector<QVNavGeneratedPuzzle> puzzles;
    std::vector<CorpusHint> hints;
};

const Corpus& corpus() {
    static const Corpus* made = [] {
        auto* corpus = new Corpus;
        const int sizes[][2] = {{6, 6}, {8, 8}, {8, 12}, {10, 10}, {12, 12}};
        for (const auto& size : sizes) {
            for (int level = 1; level <= 4; ++level) {
                for (int seed = 1; seed <= corpusSeeds(); ++seed) {
                    QVNavGeneratorOptions options;
                    options.rows = size[0];
                    options.cols = size[1];
                    options.level = level;
                    options.seed = static_cast<uint64_t>(seed);
                    QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
                    if (generated.ok) corpus->puzzles.push_back(std::move(generated));
                }
            }
        }
        for (const QVNavGeneratedPuzzle& generated : corpus->puzzles) {
            const QVNavSolverPuzzle& puzzle = generated.puzzle;
            std::vector<int> current(generated.source.size(), 0);
            for (size_t i = 0; i < current.size(); ++i) current[i] = generated.source[i] < 0 ? generated.source[i] : 0;
            const std::string name = std::to_string(puzzle.rows) + "x" + std::to_string(puzzle.cols) + " level " +
                                     std::to_string(generated.grade) + " seed " + std::to_string(generated.seed);
            for (int walk = 0; walk < 2000; ++walk) {
                QVNavHint hint = QVNavHint::find(puzzle, generated.source, current);
                if (hint.kind == QVNavHint::Kind::Solved) break;
                // Every few steps, the same board with its first open cell after a point that
                // moves along the board set to the wrong value.
                if (walk % 3 == 0) {
                    std::vector<int> wrongBoard = current;
                    const size_t count = wrongBoard.size();
                    for (size_t k = 0; k < count; ++k) {
                        const size_t at = (static_cast<size_t>(walk) * 7 + k) % count;
                        if (wrongBoard[at] != 0) continue;
                        wrongBoard[at] = generated.source[at] == 2 ? 1 : 2;
                        break;
                    }
                    QVNavHint wrongHint = QVNavHint::find(puzzle, generated.source, wrongBoard);
                    corpus->hints.push_back({&puzzle, wrongBoard, std::move(wrongHint),
                                             name + " step " + std::to_string(walk) + " wrong cell"});
                }
                std::vector<int> shown = current;
                for (const QVNavSolverChange& change : hint.step.changes) {
                    current[static_cast<size_t>(change.cell)] = qvnav::toInt(change.value);
                }
                corpus->hints.push_back({&puzzle, std::move(shown), std::move(hint), name + " step " + std::to_string(walk)});
            }
        }
        return corpus;
    }();
    return *made;
}

template <class Which>
int countOf(const Corpus& c, Which which) {
    int n = 0;
    for (const CorpusHint& h : c.hints) n += which(h.hint);
    return n;
}

TEST(QVNavHintClaims, CorpusHoldsTheKindsOfHintTheChecksAreAbout) {
    const Corpus& c = corpus();
    ASSERT_FALSE(c.puzzles.empty());
    EXPECT_GT(countOf(c, [](const QVNavHint& h) { return h.kind == QVNavHint::Kind::WrongCell; }), 0);
    EXPECT_GT(countOf(c, [](const QVNavHint& h) { return h.kind == QVNavHint::Kind::WrongCell && !h.chain.empty(); }), 0);
    EXPECT_GT(countOf(c, [](const QVNavHint& h) {
                  return h.kind == QVNavHint::Kind::Deduction && h.step.technique == QVNavTechnique::Trial && !h.chain.empty();
              }),
              0);
    EXPECT_GT(countOf(c, [](const QVNavHint& h) {
                  return h.kind == QVNavHint::Kind::Deduction && h.step.technique == QVNavTechnique::FleetFit;
              }),
              0);
    EXPECT_GT(countOf(c, [](const QVNavHint& h) {
                  return h.kind == QVNavHint::Kind::Deduction && h.step.technique == QVNavTechnique::GivenPartShape &&
                         h.step.count == ShipSegmentMiddle;
              }),
              0);
}

TEST(QVNavHintClaims, EveryLineClaimInTheWordsHoldsOnItsBoard) {
    const Corpus& c = corpus();
    ClaimCheck check;
    for (const CorpusHint& h : c.hints) checkHintClaims(h.hint, *h.puzzle, h.current, h.context, check);
    EXPECT_GT(check.claims, 0);
    for (size_t i = 0; i < check.failures.size() && i < 20; ++i) ADD_FAILURE() << check.failures[i];
    EXPECT_TRUE(check.failures.empty()) << check.failures.size() << " of " << check.claims << " claims fail";
}

TEST(QVNavHintClaims, WhatTheHintCitesForcesWhatItDecides) {
    const Corpus& c = corpus();
    ForceCheck check;
    for (const CorpusHint& h : c.hints) checkHintForced(h.hint, *h.puzzle, h.current, h.context, check);
    EXPECT_GT(check.steps, 0);
    for (size_t i = 0; i < check.failures.size() && i < 20; ++i) ADD_FAILURE() << check.failures[i];
    EXPECT_TRUE(check.failures.empty()) << check.failures.size() << " of " << check.steps << " steps";
}

// The given part's shape: false when a neighbour shows a value the shape cannot have there
// (outside the board is water), or, for a middle part, when neither way is open.
bool shapeHolds(const Board& board, int cell) {
    const int r = cell / board.cols(), c = cell % board.cols();
    const int up = board.value(r - 1, c), down = board.value(r + 1, c), left = board.value(r, c - 1), right = board.value(r, c + 1);
    auto can = [](int v, int want) { return v == kOpen || v == want; };
    switch (board.puzzle->givenShapes[static_cast<size_t>(cell)]) {
        case ShipSegmentSingle: return can(up, kWater) && can(down, kWater) && can(left, kWater) && can(right, kWater);
        case ShipSegmentUp: return can(up, kWater) && can(down, kShip) && can(left, kWater) && can(right, kWater);
        case ShipSegmentDown: return can(up, kShip) && can(down, kWater) && can(left, kWater) && can(right, kWater);
        case ShipSegmentLeft: return can(left, kWater) && can(right, kShip) && can(up, kWater) && can(down, kWater);
        case ShipSegmentRight: return can(left, kShip) && can(right, kWater) && can(up, kWater) && can(down, kWater);
        case ShipSegmentMiddle:
            return (can(left, kShip) && can(right, kShip)) || (can(up, kShip) && can(down, kShip));
        default: return true;
    }
}

// What the broken rule of a followed assumption says about cells, checked on the board its
// steps leave (after the assumption and the cells its words name as decided first): ship
// parts touching at a corner, a bent ship, a given part without its shape, a ship too long, a
// step meeting a decided cell. Every broken rule is one the checks know (the lines' counts by
// the line claims, the fleet's counts resting on the whole board).
struct RuleCheck {
    int checked = 0;
    int wholeBoard = 0;  // rules of the fleet's counts, resting on the whole board
    std::vector<std::string> failures;
};

void checkBrokenRule(const QVNavHint& hint, const QVNavSolverPuzzle& puzzle, const std::vector<int>& current,
                     const std::string& context, RuleCheck& check) {
    static const std::string kCell = "row (\\d+), column (\\d+)";
    static const std::regex touch("^Then the ship parts at " + kCell + " and " + kCell + " would touch at a corner\\.$");
    static const std::regex bend("^Then the ship at " + kCell + " would bend\\.$");
    static const std::regex shape("^Then the given part at " + kCell + " would not have its shape\\.$");
    static const std::regex tooLong("^Then the ship from " + kCell + " would be (\\d+) long; the longest ship is (\\d+)\\.$");
    static const std::regex clash("^Then " + kCell + " would be (water|a ship part) and already is (water|a ship part)\\.$");
    static const std::regex line("^Then (row|column) \\d+ would (hold|have room for only) ");
    static const std::regex fleet(
        "^Then (only \\d+ places? would be left|there would be \\d+ ships?|the ships of length|no ship of the fleet)");
    Board board = boardOf(puzzle, current, hint.kind == QVNavHint::Kind::WrongCell ? hint.wrongCell : -1);
    if (applyCellsDecidedFirst(hint.text, board) == std::string::npos) return;  // (the words check says so)
    board.cells[static_cast<size_t>(hint.assumedCell)] = hint.assumedValue == QVNavCellValue::Ship ? kShip : kWater;
    Board beforeLast = board;
    for (size_t k = 0; k < hint.chain.size(); ++k) {
        if (k + 1 == hint.chain.size()) beforeLast = board;
        applyChanges(board, hint.chain[k]);
    }
    const std::string& rule = hint.brokenRule;
    std::smatch m;
    auto at = [&](int first) { return cellAt(board, m[first].str(), m[first + 1].str()); };
    auto fail = [&](const std::string& why) { check.failures.push_back(context + ": " + why + "\n    in: " + hint.text); };
    if (std::regex_search(rule, m, touch)) {
        ++check.checked;
        const int a = at(1), b = at(3);
        const bool diagonal = std::abs(a / board.cols() - b / board.cols()) == 1 && std::abs(a % board.cols() - b % board.cols()) == 1;
        if (!diagonal || board.cells[static_cast<size_t>(a)] != kShip || board.cells[static_cast<size_t>(b)] != kShip) {
            fail("no touching ship parts");
        }
    } else if (std::regex_search(rule, m, bend)) {
        ++check.checked;
        const int x = at(1), r = x / board.cols(), k = x % board.cols();
        const bool across = board.value(r, k - 1) == kShip || board.value(r, k + 1) == kShip;
        const bool along = board.value(r - 1, k) == kShip || board.value(r + 1, k) == kShip;
        if (board.cells[static_cast<size_t>(x)] != kShip || !across || !along) fail("the ship does not bend");
    } else if (std::regex_search(rule, m, shape)) {
        ++check.checked;
        if (shapeHolds(board, at(1))) fail("the given part can still have its shape");
    } else if (std::regex_search(rule, m, tooLong)) {
        ++check.checked;
        const int x = at(1), length = std::stoi(m[3].str());
        int across = 0, along = 0;
        while (board.value(x / board.cols(), x % board.cols() + across) == kShip) ++across;
        while (board.value(x / board.cols() + along, x % board.cols()) == kShip) ++along;
        if (std::max(across, along) != length) fail("no ship of that length starts there");
    } else if (std::regex_search(rule, m, clash)) {
        ++check.checked;
        const int x = at(1);
        const int already = m[4].str() == "water" ? kWater : kShip, would = m[3].str() == "water" ? kWater : kShip;
        bool decides = false;
        if (!hint.chain.empty()) {
            for (const QVNavSolverChange& change : hint.chain.back().changes) {
                decides = decides || (change.cell == x && (change.value == QVNavCellValue::Ship ? kShip : kWater) == would);
            }
        }
        if (beforeLast.cells[static_cast<size_t>(x)] != already || !decides) fail("the last step meets no such cell");
    } else if (std::regex_search(rule, m, fleet)) {
        ++check.wholeBoard;
    } else if (!std::regex_search(rule, m, line)) {
        fail("a broken rule no check knows: " + rule);
    }
}

// What the broken rule of a followed assumption says about cells, checked on the board its
// steps leave (after the assumption and the cells its words name as decided first): ship
// parts touching at a corner, a bent ship, a given part without its shape, a ship too long, a
// step meeting a decided cell. Every broken rule is one the checks know (the lines' counts by
// the line claims, the fleet's counts resting on the whole board).
TEST(QVNavHintClaims, EveryBrokenRuleHoldsOnTheBoardTheChainLeaves) {
    const Corpus& c = corpus();
    RuleCheck check;
    for (const CorpusHint& h : c.hints) {
        if (h.hint.isFollowed()) checkBrokenRule(h.hint, *h.puzzle, h.current, h.context, check);
    }
    EXPECT_GT(check.checked, 0);
    for (size_t i = 0; i < check.failures.size() && i < 20; ++i) ADD_FAILURE() << check.failures[i];
    EXPECT_TRUE(check.failures.empty()) << check.failures.size() << " of " << check.checked << " broken rules fail";
}

// A chain keeps only the steps its broken rule rests on: without any one of them (the words
// told again without it), a line claim, a cited fact or the broken rule no longer holds on
// its board. Chains whose steps or rule rest on the fleet's places (the whole board) are left
// out, since the checks here do not follow the fleet.
TEST(QVNavHintClaims, EveryStepOfAChainIsNeeded) {
    const Corpus& c = corpus();
    int chains = 0, steps = 0;
    std::vector<std::string> unneeded;
    for (const CorpusHint& h : c.hints) {
        const QVNavHint& hint = h.hint;
        if (!hint.isFollowed() || hint.chain.empty()) continue;
        bool local = hint.step.refutedBy != QVNavTechnique::FleetFit && hint.step.refutedBy != QVNavTechnique::ShipGrowth;
        for (const QVNavSolverStep& link : hint.chain) local = local && !restsOnTheFleet(link.technique);
        if (!local) continue;
        ++chains;
        for (size_t k = 0; k < hint.chain.size(); ++k) {
            ++steps;
            // Without step k; a later full line (water), line needing every open cell (ship
            // parts) or ship part's corners (water) decides the cells of step k it covers.
            QVNavHint without = hint;
            const int cols = h.puzzle->cols;
            for (const QVNavSolverChange& change : hint.chain[k].changes) {
                for (size_t j = k + 1; j < without.chain.size(); ++j) {
                    QVNavSolverStep& later = without.chain[j];
                    bool covers = false;
                    if (!later.reasonLines.empty() &&
                        ((later.technique == QVNavTechnique::LineFull && change.value == QVNavCellValue::Water) ||
                         (later.technique == QVNavTechnique::LineNeedsAll && change.value == QVNavCellValue::Ship))) {
                        const QVNavSolverLine& line = later.reasonLines.front();
                        covers = (line.isColumn ? change.cell % cols : change.cell / cols) == line.index;
                    }
                    if (later.technique == QVNavTechnique::ShipCorners && change.value == QVNavCellValue::Water &&
                        !later.reasonCells.empty()) {
                        const int part = later.reasonCells.front();
                        covers = std::abs(part / cols - change.cell / cols) == 1 && std::abs(part % cols - change.cell % cols) == 1;
                    }
                    if (!covers) continue;
                    later.changes.push_back(change);
                    break;
                }
            }
            without.chain.erase(without.chain.begin() + static_cast<long>(k));
            without.text = without.assumption;
            for (size_t i = 0; i < without.chain.size(); ++i) {
                without.text += " Step " + std::to_string(i + 1) + ": " + QVNavHint::describe(without.chain[i], h.puzzle->cols);
            }
            without.text += " " + without.brokenRule + " " + without.conclusion;
            ClaimCheck claims;
            checkHintClaims(without, *h.puzzle, h.current, h.context, claims);
            ForceCheck forced;
            checkHintForced(without, *h.puzzle, h.current, h.context, forced);
            RuleCheck rule;
            checkBrokenRule(without, *h.puzzle, h.current, h.context, rule);
            if (claims.failures.empty() && forced.failures.empty() && rule.failures.empty()) {
                unneeded.push_back(h.context + ": step " + std::to_string(k + 1) + " is not needed\n    in: " + hint.text);
            }
        }
    }
    EXPECT_GT(chains, 0);
    EXPECT_GT(steps, 0);
    for (size_t i = 0; i < unneeded.size() && i < 10; ++i) ADD_FAILURE() << unneeded[i];
    EXPECT_TRUE(unneeded.empty()) << unneeded.size() << " of " << steps << " steps of " << chains << " chains are not needed";
}

// The cells a wrong cell's words name as decided first ("the cells that are right make …")
// are the hint's decidedFirst, with their values, so a host can show them on the board.
TEST(QVNavHintClaims, TheCellsDecidedFirstAreTheOnesTheWordsName) {
    const Corpus& c = corpus();
    int named = 0;
    for (const CorpusHint& h : c.hints) {
        const QVNavHint& hint = h.hint;
        const Board shown = boardOf(*h.puzzle, h.current, hint.kind == QVNavHint::Kind::WrongCell ? hint.wrongCell : -1);
        Board board = shown;
        ASSERT_NE(applyCellsDecidedFirst(hint.text, board), std::string::npos) << h.context;
        std::vector<std::pair<int, int>> words, listed;
        for (size_t i = 0; i < board.cells.size(); ++i) {
            if (board.cells[i] != shown.cells[i]) words.emplace_back(static_cast<int>(i), board.cells[i]);
        }
        for (const QVNavSolverChange& change : hint.decidedFirst) {
            listed.emplace_back(change.cell, change.value == QVNavCellValue::Ship ? kShip : kWater);
        }
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(words, listed) << h.context << ": " << hint.text;
        named += !listed.empty();
    }
    EXPECT_GT(named, 0);
}

// A followed assumption (a trial, or a wrong cell's placed value followed to a broken rule)
// is told in parts a player steps through: they are the words, one after another, and the
// conclusion gives the cell the value of the solution.
TEST(QVNavHintClaims, AFollowedAssumptionsPartsAreItsWordsAndItsConclusionHolds) {
    const Corpus& c = corpus();
    int followed = 0;
    for (const CorpusHint& h : c.hints) {
        const QVNavHint& hint = h.hint;
        if (!hint.isFollowed()) continue;
        ++followed;
        std::string joined = hint.assumption;
        for (size_t k = 0; k < hint.chain.size(); ++k) {
            joined += " Step " + std::to_string(k + 1) + ": " + QVNavHint::describe(hint.chain[k], h.puzzle->cols);
        }
        joined += " " + hint.brokenRule + " " + hint.conclusion;
        EXPECT_EQ(hint.text, joined) << h.context;
        ASSERT_GE(hint.assumedCell, 0) << h.context;
        const std::vector<int>* solution = nullptr;
        for (const QVNavGeneratedPuzzle& generated : c.puzzles) {
            if (&generated.puzzle == h.puzzle) solution = &generated.source;
        }
        ASSERT_NE(solution, nullptr);
        const bool ship = qvnav::isShip((*solution)[static_cast<size_t>(hint.assumedCell)]);
        EXPECT_EQ(hint.assumedValue, ship ? QVNavCellValue::Water : QVNavCellValue::Ship) << h.context;
        const std::string cell = "row " + std::to_string(hint.assumedCell / h.puzzle->cols + 1) + ", column " +
                                 std::to_string(hint.assumedCell % h.puzzle->cols + 1);
        EXPECT_EQ(hint.conclusion, "So " + cell + " is " + (ship ? "a ship part." : "water.")) << h.context;
        if (hint.kind == QVNavHint::Kind::WrongCell) {
            EXPECT_EQ(hint.assumedCell, hint.wrongCell) << h.context;
        }
    }
    EXPECT_GT(followed, 0);
}

}  // namespace

namespace {

// The cells a step decides are all named, one by one, however many (a player finds each):
// five, six (where a cut-off once began), seven and eight.
TEST(QVNavHintWords, DecidedCellsAreAllNamed) {
    auto named = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            list += (i == 0 ? "" : i + 1 == count ? " and " : "; ") + std::string("row 1, column ") + std::to_string(i + 1);
        }
        return list + " are water.";
    };
    const struct {
        int decided;
        std::string list;
    } cases[] = {
        {5, "row 1, column 1; row 1, column 2; row 1, column 3; row 1, column 4 and row 1, column 5 are water."},
        {6, "row 1, column 1; row 1, column 2; row 1, column 3; row 1, column 4; row 1, column 5 and row 1, column 6 "
            "are water."},
        {7, named(7)},
        {8, named(8)},
    };
    for (const auto& c : cases) {
        QVNavSolverStep step;
        step.technique = QVNavTechnique::LineFull;
        step.reasonLines.push_back({false, 0});
        step.count = 0;
        for (int i = 0; i < c.decided; ++i) step.changes.push_back({i, QVNavCellValue::Water});
        EXPECT_EQ(QVNavHint::describe(step, 10), "The number of row 1 is 0, so it is all water: " + c.list) << c.decided;
    }
}

}  // namespace
