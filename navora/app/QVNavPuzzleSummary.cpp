/*
 * Turns a puzzle document and its optional save into one JSON object for a list. json() reads the
 * puzzle, checks its identity, reads the save, builds a board from both, then grades it and counts
 * what is left to fill. Failures of the puzzle end early with an error object, while a damaged
 * save only adds a field. Grading runs the solver, so its results are shared between calls in a
 * cache guarded by scoresMutex.
 */
#include "navora/app/QVNavPuzzleSummary.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>
#include <type_traits>

#include "engine/platform/TextCodec.h"
#include "engine/platform/XmlFile.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/format/QVGenFormatCode.h"
#include "generic/format/QVGenFormatHeader.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/records/QVNavFormatPuzzle.h"
#include "navora/records/QVNavFormatSave.h"
#include "navora/records/QVNavShipGrid.h"
#include "navora/solver/QVNavHint.h"
#include "navora/solver/QVNavSolver.h"

namespace {

// A missing text becomes an empty one, which the identity test refuses and the title replaces by
// the id.
std::string textOf(const eng::String* text) { return text ? text->getString() : std::string(); }

std::string errorJson(const std::string& path, const std::string& error) {
    return "{\"path\":" + eng::jsonQuoted(path) + ",\"error\":" + eng::jsonQuoted(error) + "}";
}

struct FileStamp {
    bool exists = false;
    long long bytes = 0;
    long long modifiedMs = 0;
};

FileStamp stampOf(const std::string& path) {
    FileStamp stamp;
    struct stat info {};
    // An empty path, a failed stat and anything but a regular file, such as a directory, all count
    // as not existing.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
    stamp.exists = true;
    stamp.bytes = static_cast<long long>(info.st_size);
    // Seconds and nanoseconds are joined into whole milliseconds: 12 s and 345678901 ns give 12000
    // + 345 = 12345.
    stamp.modifiedMs = static_cast<long long>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    return stamp;
}

// A document read with the core's reader (its size limit) into `record`; `error` says why not.
template <class Record>
bool readRecord(const std::string& path, Record* record, std::string* error) {
    pugi::xml_document document;
    const eng::XmlFile::ReadResult read = eng::XmlFile::read(path, &document);
    if (read.status == eng::XmlFile::ReadStatus::Missing) {
        *error = "there is no such file";
        return false;
    }
    if (!read.read()) {
        *error = read.reason;
        return false;
    }
    eng::RefPtr<eng::String> why;
    if (record->fromXML(document.document_element(), &why)) return true;
    // A save the writer made without the parts it leaves out (no marks, a cleared board).
    if constexpr (std::is_base_of<QVGenFormatSave, Record>::value) {
        // `why` from the failed fromXML is what this second test judges. The branch is compiled
        // for save records alone, so a puzzle record needs no such method.
        if (record->isCompleteDespite(document.document_element(), why.get())) return true;
    }
    *error = why ? why->getString() : std::string("not a document of this game");
    return false;
}

// The difficulty of a solve from the given cells alone.
struct Score {
    bool graded = false;
    int score = 0;
    int rounds[5] = {0, 0, 0, 0, 0};
    std::string text = "no grade";
};

Score scoreOf(const QVNavModelBoard* board) {
    Score score;
    const QVNavBoardArrays arrays = QVNavBoardArrays::fromBoard(board);
    // With the limit at 900 cells, a 30 by 30 board is scored and a 30 by 31 board is not. This
    // and the other early returns hand back the default Score, which lists as null and "no grade".
    if (arrays.puzzle.cellCount() > QVNavPuzzleSummary::kMaxScoredCells) return score;
    if (!arrays.puzzle.isWellFormed() || arrays.puzzle.fleet.empty()) return score;
    // The solver starts from a board of empty cells plus the givens. The other solution values are
    // held back, or it would be handed the answer.
    std::vector<int> start(arrays.solution.size(), qvnav::toInt(QVNavCellValue::Empty));
    for (size_t i = 0; i < start.size(); ++i) {
        if (qvnav::isGiven(arrays.solution[i])) start[i] = arrays.solution[i];
    }
    QVNavSolver solver(arrays.puzzle, start);
    const QVNavSolveResult result = solver.solve(4);
    if (!result.solved) return score;
    score.graded = true;
    score.score = QVNavDifficultyScore(result);
    for (int tier = 0; tier < 5; ++tier) score.rounds[tier] = result.rounds[tier];
    score.text = QVNavDifficultyText(result.rounds);
    return score;
}

// Scores by document: path, size and modification time (a document rewritten is scored anew).
using ScoreKey = std::tuple<std::string, long long, long long>;
// Guards the map below. scores() returns a reference, so the lock must be held for as long as the
// map is used.
std::mutex scoresMutex;
std::map<ScoreKey, Score>& scores() {
    static std::map<ScoreKey, Score> cache;
    return cache;
}
constexpr size_t kMaxCachedScores = 4096;

}  // namespace

std::string QVNavPuzzleSummary::json(const std::string& puzzlePath, const std::string& savePath) {
    auto puzzle = QVNavFormatPuzzle::create();
    std::string error;
    if (!readRecord(puzzlePath, puzzle.get(), &error)) return errorJson(puzzlePath, error);
    QVGenFormatHeader* header = puzzle->getHeader();
    QVGenFormatCode* code = header ? header->getCode() : nullptr;
    const std::string family = code ? textOf(code->getFamily()) : std::string();
    const std::string variant = code ? textOf(code->getVariant()) : std::string();
    const std::string serial = header ? textOf(header->getSerialNumber()) : std::string();
    // All three parts must be present and within the length limit, because the id is made by
    // joining them.
    if (family.empty() || variant.empty() || serial.empty() || family.size() > QVGenPuzzle::kMaxIdentityPartLength ||
        variant.size() > QVGenPuzzle::kMaxIdentityPartLength || serial.size() > QVGenPuzzle::kMaxIdentityPartLength) {
        return errorJson(puzzlePath, "gives no identity (family, variant, serial number)");
    }
    const std::string id = family + variant + serial;

    auto save = QVNavFormatSave::create();
    const FileStamp saveStamp = stampOf(savePath);
    std::string saveError;
    bool started = false;
    // No save file is not an error: `started` stays false, saveError stays empty and the board
    // gets the fresh save record.
    if (saveStamp.exists) {
        if (readRecord(savePath, save.get(), &saveError)) {
            started = true;
        } else {
            // A new record, so that nothing a failed read left in the old one reaches the board.
            save = QVNavFormatSave::create();
        }
    }

    auto board = QVNavModelBoard::create();
    if (!puzzle->getData() || !board->init(puzzle->getData(), save.get()) || board->getCellsCount() <= 0) {
        return errorJson(puzzlePath, "its board cannot be made");
    }

    const FileStamp puzzleStamp = stampOf(puzzlePath);
    Score score;
    {
        // The save has no part in the key: scoreOf starts from the solution's given cells, so the
        // player's progress cannot change the score.
        const ScoreKey key{puzzlePath, puzzleStamp.bytes, puzzleStamp.modifiedMs};
        // Held while the solver runs too, so a second caller waits and then finds the score
        // instead of working it out again.
        std::lock_guard<std::mutex> lock(scoresMutex);
        auto found = scores().find(key);
        if (found != scores().end()) {
            score = found->second;
        } else {
            score = scoreOf(board.get());
            // A full cache is emptied whole before the insert, so it never holds more than 4096
            // entries. Ungraded results are stored as well, which spares a repeated failed solve.
            if (scores().size() >= kMaxCachedScores) scores().clear();
            scores()[key] = score;
        }
    }

    // Solved is taken from the save's own flag; the cells are not compared with the solution.
    const bool solved = started && save->getSolved();
    int openCells = 0;
    // A solved puzzle reports 0 open cells without counting. Otherwise only Empty cells count, so
    // one the player marked as water is no longer open.
    if (!solved) {
        for (int index = 0; index < board->getCellsCount(); ++index) {
            if (board->getCellCurrent(index) == QVNavCellValue::Empty) ++openCells;
        }
    }
    std::string title = header ? textOf(header->getName()) : std::string();
    if (title.empty()) title = id;

    std::string out = "{\"id\":" + eng::jsonQuoted(id) + ",\"title\":" + eng::jsonQuoted(title);
    out += ",\"rows\":" + std::to_string(board->getRowsCount()) + ",\"cols\":" + std::to_string(board->getColsCount());
    out += ",\"level\":" + std::to_string(header ? header->getDifficulty() : 0);
    out += ",\"score\":" + (score.graded ? std::to_string(score.score) : std::string("null"));
    out += ",\"rounds\":[";
    // Tier 0 is left out: rounds of 7, 3, 1, 0, 0 are written as [3,1,0,0].
    for (int tier = 1; tier <= 4; ++tier) out += (tier > 1 ? "," : "") + std::to_string(score.rounds[tier]);
    out += "],\"grade\":" + eng::jsonQuoted(score.text);
    out += std::string(",\"solved\":") + (solved ? "true" : "false");
    out += std::string(",\"started\":") + (started ? "true" : "false");
    out += ",\"openCells\":" + std::to_string(openCells);
    out += ",\"playSeconds\":" + std::to_string(started ? save->getTotal() : 0);
    out += ",\"lastPlayed\":" + std::to_string(started ? saveStamp.modifiedMs : 0);
    // The key appears only when a save file exists but could not be read.
    if (!saveError.empty()) out += ",\"saveError\":" + eng::jsonQuoted(saveError);
    return out + "}";
}
