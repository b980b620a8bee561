#pragma once
// Makes ship puzzles of a size, a fleet and a difficulty level: hides the fleet at random,
// gives cells until the solver can solve it with the tiers the level allows (for level 3
// water only once a third of the board is decided, which steers it toward needing the
// missing-count rule more than once), takes back every given cell it can spare (for level
// 3 in up to three orders while the rule is needed only once), and keeps the puzzle only
// when its grade (the hardest tier the solver needs) is exactly the level, above level 1 the
// solver needs that tier more than once (not in one incidental step), and the exhaustive
// counter finds exactly one solution. A level that cannot be reached within the attempts
// allowed is reported as such, never replaced by an easier puzzle.
//
// Depends on QVNavSolver and QVNavSolutionCounter (plain arrays), pugixml for the document
// it writes and the engine's clock for its date; nothing of the board, the scene or the host.
#include <cstdint>
#include <string>
#include <vector>

#include "navora/solver/QVNavSolver.h"

struct QVNavGeneratorOptions {
    int rows = 10;
    int cols = 10;
    std::vector<int> fleet;  // empty: the default fleet of the size; any order (the same ships
                             // in another order make the same puzzle)
    int level = 2;           // 1..4, the grade the puzzle must have
    uint64_t seed = 1;
    int attempts = 400;      // hidden fleets tried before giving up
    long counterBudget = 20000;  // branches the uniqueness counter may take per puzzle (else the
                                 // next hidden fleet is tried)
};

struct QVNavGeneratedPuzzle {
    bool ok = false;
    std::string failure;            // why no puzzle came out (ok false)
    QVNavSolverPuzzle puzzle;       // numbers, fleet and given shapes, as the player sees them
    std::vector<int> source;        // the document's cell values: 1 and 2 solved, -1 and -2 given
    int grade = 0;
    int tierRounds[5] = {0, 0, 0, 0, 0};  // how often the solve needed each tier (1..4)
    int score = 0;                  // QVNavDifficultyScore of that solve
    int attempts = 0;               // hidden fleets tried
    int givenCount = 0;
    uint64_t seed = 0;
};

class QVNavGenerator {
public:
    static constexpr int kMinSide = 6;
    static constexpr int kMaxSide = 30;
    static constexpr int kMaxLevel = 4;

    // The fleet of a size when none is given: the classic fleets for 6, 8 and 10 squares;
    // else about a fifth of the cells in rounds of one ship of the longest length, two of the
    // next, and so on.
    static std::vector<int> defaultFleet(int rows, int cols);
    // Ship lengths from a text: numbers of 1 to kMaxSide separated by commas or blanks
    // ("4,3,3,2", "4 3 3 2", "4, 3"). False for an empty list, a stray comma ("4,,3", "4,"),
    // a length out of range or anything else.
    static bool parseFleet(const std::string& text, std::vector<int>* fleet);
    // Empty when the options can make a puzzle, else what is wrong with them.
    static std::string checkOptions(const QVNavGeneratorOptions& options);

    static QVNavGeneratedPuzzle generate(const QVNavGeneratorOptions& options);

    // The puzzle document ("caf.xml") in the bundled format: family "NAV", the variant from
    // the size ("10" for 10 x 10, "06x20" otherwise), model "fleet", the name, the difficulty
    // for the level, and the seed and level as numeric properties (a seed above 2^31 - 1,
    // which a numeric property cannot hold, as a text property). Its creation date is
    // `creationDay` (YYYY-MM-DD, see isDay), else the UTC day of the engine's clock; written
    // as the bundled documents write it, "2026-12-23T00:00:00Z".
    static std::string documentXml(const QVNavGeneratedPuzzle& generated, const std::string& serial,
                                   const std::string& name, const std::string& creationDay = {});
    // True for a day of the calendar written YYYY-MM-DD (years 1 to 9999).
    static bool isDay(const std::string& text);
    // The UTC day of the engine's clock, YYYY-MM-DD.
    static std::string today();
    // The difficulty of the document header (1..7 on the readers' scale) of a level.
    static int difficultyOfLevel(int level);
};
