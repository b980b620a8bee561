#pragma once
// Boards for the benchmarks: random fleets that never touch themselves, mid-game or fresh,
// as documents and as opened boards; and the share of a 25 ms frame a result takes.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "navora/records/QVNavFormatPuzzle.h"
#include "navora/records/QVNavFormatSave.h"
#include "navora/model/QVNavModelBoard.h"

namespace bench_boards {

constexpr double kFrameSeconds = 1.0 / 40.0;

// Wall time of the timed loop, so that each result can also be given as a share of a frame.
class FrameShare {
public:
    FrameShare() : start_(std::chrono::steady_clock::now()) {}
    // Called after the loop: time per iteration / 25 ms, as a plain number (0.01 is 1 %).
    void report(benchmark::State& state) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() -
                               excluded_;
        if (state.iterations() > 0)
            state.counters["frame_fraction"] = seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
    }
    // Time spent outside the measured work (with the benchmark's timing paused).
    void exclude(double seconds) { excluded_ += seconds; }

private:
    std::chrono::steady_clock::time_point start_;
    double excluded_ = 0;
};

// The classic fleet (one 4, two 3, three 2, four 1) once per 100 cells.
inline std::vector<int> fleetFor(int size) {
    std::vector<int> fleet;
    const int copies = std::max(1, (size * size) / 100);
    for (int length : {4, 3, 3, 2, 2, 2, 1, 1, 1, 1})
        for (int k = 0; k < copies; ++k) fleet.push_back(length);
    std::sort(fleet.rbegin(), fleet.rend());
    return fleet;
}

// Solution values of a random fleet that never touches itself, a few cells given.
inline std::vector<int> randomSolution(int size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> grid(static_cast<size_t>(size * size), 1);
    auto ship = [&](int r, int c) {
        return r >= 0 && r < size && c >= 0 && c < size && grid[static_cast<size_t>(r * size + c)] == 2;
    };
    auto free = [&](int r, int c) {
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (ship(r + dr, c + dc)) return false;
        return true;
    };
    for (int length : fleetFor(size)) {
        for (int attempt = 0; attempt < 500; ++attempt) {
            const bool vertical = random() % 2 == 0;
            const int r0 = static_cast<int>(random() % static_cast<unsigned>(vertical ? size - length + 1 : size));
            const int c0 = static_cast<int>(random() % static_cast<unsigned>(vertical ? size : size - length + 1));
            bool fits = true;
            for (int k = 0; k < length && fits; ++k) fits = free(vertical ? r0 + k : r0, vertical ? c0 : c0 + k);
            if (!fits) continue;
            for (int k = 0; k < length; ++k)
                grid[static_cast<size_t>((vertical ? r0 + k : r0) * size + (vertical ? c0 : c0 + k))] = qvnav::toInt(QVNavCellValue::Ship);
            break;
        }
    }
    for (int& value : grid)
        if (random() % 15 == 0) value = qvnav::toInt(qvnav::givenOf(qvnav::cellValueOf(value)));  // given cells
    return grid;
}

// Mid-game: about half of the open cells placed, most of them right.
inline std::vector<int> midGame(const std::vector<int>& solution, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> current = solution;
    for (int& value : current) {
        if (qvnav::isGiven(value)) continue;
        const bool shipCell = value == QVNavCellValue::Ship;
        value = qvnav::toInt(QVNavCellValue::Empty);
        if (random() % 100 >= 50) continue;
        const bool right = random() % 100 < 90;
        value = (shipCell == right) ? qvnav::toInt(QVNavCellValue::Ship) : qvnav::toInt(QVNavCellValue::Water);
    }
    return current;
}

// A fresh board: only the given cells.
inline std::vector<int> freshGame(const std::vector<int>& solution) {
    std::vector<int> current = solution;
    for (int& value : current)
        if (!qvnav::isGiven(value)) value = qvnav::toInt(QVNavCellValue::Empty);
    return current;
}

inline std::string tokens(const std::vector<int>& values) {
    std::ostringstream out;
    for (size_t i = 0; i < values.size(); ++i) out << (i ? " " : "") << values[i];
    return out.str();
}

// The puzzle document of a size x size board with this solution.
inline std::string puzzleDocument(const std::vector<int>& solution, int size) {
    std::ostringstream puzzle;
    puzzle << "<puzzle><header><guid>bench</guid><serialNumber>1</serialNumber>"
           << "<formatVersion major=\"1\" minor=\"0\"/>"
           << "<code family=\"NAV\" variant=\"B\" model=\"bench\"/></header><data>"
           << "<source>" << tokens(solution) << "</source><placement>";
    for (int r = 0; r < size; ++r) {
        std::vector<int> row;
        for (int c = 0; c < size; ++c) row.push_back(r * size + c);
        puzzle << "<row y=\"" << r << "\">" << tokens(row) << "</row>";
    }
    puzzle << "</placement><dimensions width=\"" << size << "\" height=\"" << size << "\"/></data></puzzle>";
    return puzzle.str();
}

// A save document holding these current values, and a pencil mark on every 17th cell.
inline std::string saveDocument(const std::vector<int>& current) {
    std::vector<int> marks(current.size(), 0);
    for (size_t i = 0; i < marks.size(); i += 17) marks[i] = 1;
    std::ostringstream save;
    save << "<ssavn:save xmlns:ssavn=\"bench.invalid/xsd/puzzle/save\"><header><time total=\"60\"/>"
         << "<flags solved=\"false\"/><code serial=\"1\"/></header><data><source>" << tokens(current)
         << "</source><pencilMarks>" << tokens(marks) << "</pencilMarks></data></ssavn:save>";
    return save.str();
}

// A board opened from a puzzle document and a save document, as the open puzzle does.
inline eng::RefPtr<QVNavModelBoard> boardFromDocuments(const std::string& puzzle, const std::string& save) {
    eng::RefPtr<eng::String> error;
    auto puzzleRecord = eng::makeRef<QVNavFormatPuzzle>();
    pugi::xml_document puzzleDocument;
    puzzleDocument.load_string(puzzle.c_str());
    puzzleRecord->fromXML(puzzleDocument.document_element(), &error);
    auto saveRecord = eng::makeRef<QVNavFormatSave>();
    pugi::xml_document saveDocument;
    saveDocument.load_string(save.c_str());
    saveRecord->fromXML(saveDocument.document_element(), &error);

    auto board = QVNavModelBoard::create();
    board->init(puzzleRecord->getData(), saveRecord.get());
    return board;
}

// A size x size board in mid-game (or fresh), its ship lists built as the view builds them.
inline eng::RefPtr<QVNavModelBoard> makeBoard(int size, unsigned seed, bool fresh = false) {
    const auto solution = randomSolution(size, seed);
    const auto current = fresh ? freshGame(solution) : midGame(solution, seed * 31u);
    auto board = boardFromDocuments(puzzleDocument(solution, size), saveDocument(current));
    board->updateShipListsAfterChange();
    return board;
}

}  // namespace bench_boards
