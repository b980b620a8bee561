#pragma once
// One line of a host's puzzle list, read by the core so that no host parses documents: the
// puzzle's identity, title, size, level, difficulty score, and the player's progress from the
// save beside it. Reads files only, keeps nothing between calls but a cache of scores keyed
// by the document's path, size and modification time; the engine's thread (or a tool's).
#include <string>

class QVNavPuzzleSummary {
public:
    QVNavPuzzleSummary() = delete;

    // Cells of the largest board whose score is worked out; a larger board lists "no grade",
    // so a list of many documents stays quick.
    static constexpr int kMaxScoredCells = 30 * 30;

    // JSON (UTF-8) for the puzzle document at `puzzlePath` and the save at `savePath` (empty,
    // or a file not made yet: not started):
    //   {"id", "title", "rows", "cols", "level", "score", "rounds": [tier 1..4], "grade",
    //    "solved", "started", "openCells", "playSeconds", "lastPlayed"}
    // "score" is null and "grade" "no grade" when the solver cannot finish the puzzle from its
    // given cells; otherwise "grade" is QVNavDifficultyText's "score N (tiers needed …)".
    // "lastPlayed" is the save's modification time in milliseconds since 1970 (0 without a
    // save). A document that cannot be read (missing, too large, damaged, outside the size
    // limits) gives {"path", "error"}; a damaged save gives the puzzle's entry, not started,
    // with "saveError".
    static std::string json(const std::string& puzzlePath, const std::string& savePath);
};
