#include "navora/solver/QVNavGenerator.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>

#include <pugixml.hpp>

#include "engine/sched/Clock.h"
#include "navora/solver/QVNavSolutionCounter.h"

using qvnav::idx;

namespace {

// A small generator of our own, so that a seed makes the same puzzle with every standard
// library (the standard distributions differ between them).
class SeededRandom {
public:
    // The seed is mixed before it becomes the state: the state only ever grows by the same
    // step, so seeds one step apart (seed * step + c) would give the same numbers shifted by
    // one, and consecutive seeds the same puzzle once their first attempts fail.
    explicit SeededRandom(uint64_t seed) : state_(mixed(seed + 0x632BE59BD9B4E019ull)) {}
    uint64_t next() {
        // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in 0..bound-1 (bound > 0), without the bias of a plain modulo.
    int below(int bound) {
        const uint64_t range = static_cast<uint64_t>(bound);
        const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        uint64_t value;
        do {
            value = next();
        } while (value >= limit);
        return static_cast<int>(value % range);
    }
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[idx(below(static_cast<int>(i)))]);
    }

private:
    static uint64_t mixed(uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};

// Hides the fleet: each ship, longest first, at a random place that touches no ship placed
// before. Empty when the fleet did not fit.
std::vector<QVNavCellValue> hideFleet(int rows, int cols, const std::vector<int>& fleet, SeededRandom& random) {
    std::vector<int> lengths = fleet;
    std::sort(lengths.rbegin(), lengths.rend());
    std::vector<QVNavCellValue> cells(idx(rows * cols), QVNavCellValue::Water);
    std::vector<int> blocked(idx(rows * cols), 0);
    std::vector<int> options;
    for (int length : lengths) {
        options.clear();
        for (int vertical = 0; vertical < (length == 1 ? 1 : 2); ++vertical) {
            for (int r = 0; r + (vertical ? length - 1 : 0) < rows; ++r) {
                for (int c = 0; c + (vertical ? 0 : length - 1) < cols; ++c) {
                    bool free = true;
                    for (int cell : QVNavGridLine{r * cols + c, vertical ? cols : 1, length}) {
                        free = free && blocked[idx(cell)] == 0;
                    }
                    if (free) options.push_back((r * cols + c) * 2 + vertical);
                }
            }
        }
        if (options.empty()) return {};
        const int chosen = options[idx(random.below(static_cast<int>(options.size())))];
        const bool vertical = chosen % 2 == 1;
        const QVNavGridSize grid{rows, cols};
        for (int cell : QVNavGridLine{chosen / 2, vertical ? cols : 1, length}) {
            const int r = grid.rowOf(cell), c = grid.colOf(cell);
            cells[idx(cell)] = QVNavCellValue::Ship;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr, nc = c + dc;
                    if (nr >= 0 && nc >= 0 && nr < rows && nc < cols) blocked[idx(nr * cols + nc)] = 1;
                }
            }
        }
    }
    return cells;
}

// The shape a ship cell of the solution shows, by the board's rule (the first that matches:
// single, upper end, lower end, right end, left end, else middle).
ShipSegments shapeInSolution(const std::vector<QVNavCellValue>& solution, int rows, int cols, int cell) {
    const int r = cell / cols, c = cell % cols;
    auto water = [&](int rr, int cc) {
        return rr < 0 || cc < 0 || rr >= rows || cc >= cols || solution[idx(rr * cols + cc)] != QVNavCellValue::Ship;
    };
    return qvnav::shipSegmentOfWaterSides(water(r - 1, c), water(r + 1, c), water(r, c - 1), water(r, c + 1));
}

// The starting grid of a puzzle: its given cells (water 1, ship 2), open cells 0.
std::vector<QVNavCellValue> givenGrid(const std::vector<QVNavCellValue>& solution, const std::vector<char>& given) {
    std::vector<QVNavCellValue> cells(solution.size(), QVNavCellValue::Empty);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (given[i]) cells[i] = solution[i];
    }
    return cells;
}

void setGiven(QVNavSolverPuzzle& puzzle, const std::vector<QVNavCellValue>& solution, std::vector<char>& given, int cell,
              bool on) {
    given[idx(cell)] = on ? 1 : 0;
    puzzle.givenShapes[idx(cell)] =
        on && solution[idx(cell)] == QVNavCellValue::Ship ? shapeInSolution(solution, puzzle.rows, puzzle.cols, cell) : 0;
}

bool solvesWithin(const QVNavSolverPuzzle& puzzle, const std::vector<QVNavCellValue>& solution,
                  const std::vector<char>& given, int maxTier, int* grade, QVNavSolveResult* solved = nullptr,
                  QVNavSolver* bare = nullptr) {
    QVNavSolver solver(puzzle, givenGrid(solution, given));
    if (bare) solver.startPlacesFrom(*bare);
    QVNavSolveResult result = solver.solve(maxTier);
    if (grade) *grade = result.grade;
    const bool ok = result.solved && result.cells == solution;
    if (solved) *solved = std::move(result);
    return ok;
}

// The puzzle of a hidden fleet: its numbers, no given cell yet.
QVNavSolverPuzzle numbersOf(const std::vector<QVNavCellValue>& solution, int rows, int cols, const std::vector<int>& fleet) {
    const int count = rows * cols;
    QVNavSolverPuzzle puzzle;
    puzzle.rows = rows;
    puzzle.cols = cols;
    puzzle.fleet = fleet;
    puzzle.rowHints.assign(idx(rows), 0);
    puzzle.colHints.assign(idx(cols), 0);
    puzzle.givenShapes.assign(idx(count), 0);
    for (int cell = 0; cell < count; ++cell) {
        if (solution[idx(cell)] != QVNavCellValue::Ship) continue;
        ++puzzle.rowHints[idx(cell / cols)];
        ++puzzle.colHints[idx(cell % cols)];
    }
    return puzzle;
}

// Gives cells until the tiers up to `buildTier` solve it: where the solver is stuck, gives an
// open cell (a ship cell half the time, as those tell more) and goes on from there; once
// `waterOnlyFrom` cells are decided, water cells only.
void giveCellsUntilSolved(QVNavSolverPuzzle& puzzle, const std::vector<QVNavCellValue>& solution, std::vector<char>& given,
                          int buildTier, int waterOnlyFrom, SeededRandom& random) {
    const int count = puzzle.cellCount();
    std::vector<QVNavCellValue> known = givenGrid(solution, given);
    // One solver throughout: each given cell adds to what it deduced before.
    QVNavSolver solver(puzzle, known);
    std::vector<int> open, openShips, openWater;
    for (;;) {
        const bool consistent = solver.deduce(buildTier);
        known = solver.cells();
        if (consistent && solver.isComplete() && solver.findContradiction().empty()) return;
        open.clear();
        openShips.clear();
        openWater.clear();
        for (int cell = 0; cell < count; ++cell) {
            if (known[idx(cell)] != QVNavCellValue::Empty) continue;
            open.push_back(cell);
            (solution[idx(cell)] == QVNavCellValue::Ship ? openShips : openWater).push_back(cell);
        }
        if (open.empty()) return;  // cannot happen for a sound solver; the checks after tell
        const bool waterOnly = count - static_cast<int>(open.size()) >= waterOnlyFrom && !openWater.empty();
        const std::vector<int>& pool =
            waterOnly ? openWater : !openShips.empty() && random.below(2) == 0 ? openShips : open;
        const int cell = pool[idx(random.below(static_cast<int>(pool.size())))];
        setGiven(puzzle, solution, given, cell, true);
        known[idx(cell)] = solution[idx(cell)];
        solver.give(cell, solution[idx(cell)], puzzle.givenShapes[idx(cell)]);
    }
}

// Takes back, in random order, every given cell that the tiers up to `tier` can do without;
// with `oneIsEnough`, stops at the first.
void takeBackGivenCells(QVNavSolverPuzzle& puzzle, const std::vector<QVNavCellValue>& solution, std::vector<char>& given,
                        int tier, bool oneIsEnough, SeededRandom& random, QVNavSolver& bare) {
    std::vector<int> givenCells;
    for (int cell = 0; cell < puzzle.cellCount(); ++cell) {
        if (given[idx(cell)]) givenCells.push_back(cell);
    }
    random.shuffle(givenCells);
    for (int cell : givenCells) {
        setGiven(puzzle, solution, given, cell, false);
        // The given cells solve the puzzle within the tier; without one of them they still do
        // exactly when they decide what it showed (the deductions only add to one another),
        // which a solve can stop at: a water cell, or a ship part with its four sides, which
        // are its shape.
        QVNavSolver solver(puzzle, givenGrid(solution, given));
        solver.startPlacesFrom(bare);
        bool spared = solver.decides(cell, tier) && solver.cells()[idx(cell)] == solution[idx(cell)];
        if (spared && solution[idx(cell)] == QVNavCellValue::Ship) {
            const int r = cell / puzzle.cols, c = cell % puzzle.cols;
            const int sides[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& side : sides) {
                if (!spared || !puzzle.grid().contains(side[0], side[1])) continue;
                const int next = puzzle.grid().index(side[0], side[1]);
                spared = solver.decides(next, tier) && solver.cells()[idx(next)] == solution[idx(next)];
            }
        }
        if (spared) {
            if (oneIsEnough) return;
        } else {
            setGiven(puzzle, solution, given, cell, true);
        }
    }
}

// Why the puzzles of the attempts were not kept.
struct Refusals {
    int unfit = 0;      // the fleet did not fit
    int tooEasy = 0;    // graded below the level (or not solved)
    int tierOnce = 0;   // the level's tier needed only once
    int notUnique = 0;  // two solutions: a deduction would have been wrong
    int uncounted = 0;  // the count took more branches than allowed
};

// Graded exactly the level and one solution for the exhaustive count; else the refusal
// counted and false.
bool certify(const QVNavSolverPuzzle& puzzle, const std::vector<QVNavCellValue>& solution, const std::vector<char>& given,
             const QVNavGeneratorOptions& options, int* grade, QVNavSolveResult* solved, Refusals& refusals,
             QVNavSolver& bare) {
    if (!solvesWithin(puzzle, solution, given, QVNavGenerator::kMaxLevel, grade, solved, &bare) ||
        *grade != options.level) {
        ++refusals.tooEasy;
        return false;
    }
    // A level a player feels: the tier of the level needed more than once.
    if (options.level >= 2 && solved->rounds[options.level] < 2) {
        ++refusals.tierOnce;
        return false;
    }
    std::vector<int> start(solution.size(), 0);
    for (size_t cell = 0; cell < start.size(); ++cell) {
        if (given[cell]) start[cell] = qvnav::toInt(solution[cell]);
    }
    QVNavSolutionCounter counter(puzzle, start);
    const int solutions = counter.count(options.counterBudget);
    if (solutions == 1) return true;
    ++(solutions < 0 ? refusals.uncounted : refusals.notUnique);
    return false;
}

// The document's cell values: 1 and 2 solved, -1 and -2 given.
void keepPuzzle(QVNavGeneratedPuzzle& out, const QVNavSolverPuzzle& puzzle, const std::vector<QVNavCellValue>& solution,
                const std::vector<char>& given, int grade, const QVNavSolveResult& solved) {
    out.ok = true;
    out.failure.clear();
    out.puzzle = puzzle;
    out.grade = grade;
    for (int tier = 0; tier < 5; ++tier) out.tierRounds[tier] = solved.rounds[tier];
    out.score = QVNavDifficultyScore(solved);
    out.source.assign(solution.size(), 0);
    out.givenCount = 0;
    for (size_t cell = 0; cell < solution.size(); ++cell) {
        const QVNavCellValue value = solution[cell];
        out.source[cell] = qvnav::toInt(given[cell] ? qvnav::givenOf(value) : value);
        out.givenCount += given[cell] ? 1 : 0;
    }
}

std::string failureText(const QVNavGeneratorOptions& options, const Refusals& refusals) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "no %dx%d puzzle of level %d within %d attempts (%d fleets did not fit, %d puzzles graded "
                  "easier, %d needing the level's tier only once, %d with several solutions, %d too costly to "
                  "count)",
                  options.rows, options.cols, options.level, options.attempts, refusals.unfit, refusals.tooEasy,
                  refusals.tierOnce, refusals.notUnique, refusals.uncounted);
    return text;
}

// A stable identifier made from the seed and the serial, shaped as a random UUID.
std::string documentGuid(uint64_t seed, const std::string& serial) {
    uint64_t serialHash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char ch : serial) serialHash = (serialHash ^ ch) * 1099511628211ull;
    SeededRandom idRandom(seed ^ serialHash);
    const uint64_t a = idRandom.next(), b = idRandom.next();
    char text[64];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xfff),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(b & 0xffffffffffffull));
    return text;
}

// "10" for 10 x 10, "06x20" otherwise.
std::string variantOfSize(int rows, int cols) {
    char text[32];
    if (rows == cols) std::snprintf(text, sizeof text, "%02d", rows);
    else std::snprintf(text, sizeof text, "%02dx%02d", rows, cols);
    return text;
}

void appendProperties(pugi::xml_node properties, const QVNavGeneratedPuzzle& generated, const std::string& name) {
    pugi::xml_node nameNode = properties.append_child("text");
    nameNode.append_attribute("name") = "name";
    nameNode.text().set(name.c_str());
    auto numeric = [&](const char* key, long long value) {
        pugi::xml_node node = properties.append_child("numeric");
        node.append_attribute("name") = key;
        node.append_attribute("value") = value;
    };
    numeric("difficulty", QVNavGenerator::difficultyOfLevel(generated.grade));
    numeric("level", generated.grade);
    // The seed as the generator took it. A numeric property holds a signed 32-bit value, so a
    // larger seed is written whole as text.
    if (generated.seed <= 0x7fffffffull) {
        numeric("seed", static_cast<long long>(generated.seed));
    } else {
        pugi::xml_node seed = properties.append_child("text");
        seed.append_attribute("name") = "seed";
        seed.text().set(std::to_string(generated.seed).c_str());
    }
}

void appendHeader(pugi::xml_node header, const QVNavGeneratedPuzzle& generated, const std::string& serial,
                  const std::string& name, const std::string& day) {
    header.append_child("guid").text().set(documentGuid(generated.seed, serial).c_str());
    header.append_child("serialNumber").text().set(serial.c_str());
    header.append_child("builderVersion").text().set("navora-gen 1");
    header.append_child("creationDate").text().set((day + "T00:00:00Z").c_str());
    pugi::xml_node version = header.append_child("formatVersion");
    version.append_attribute("major") = 1;
    version.append_attribute("minor") = 0;
    pugi::xml_node code = header.append_child("code");
    code.append_attribute("family") = "NAV";
    code.append_attribute("variant") = variantOfSize(generated.puzzle.rows, generated.puzzle.cols).c_str();
    code.append_attribute("model") = "fleet";
    appendProperties(header.append_child("properties"), generated, name);
}

// The cell values, the placement of the cells row by row, the dimensions.
void appendData(pugi::xml_node data, const QVNavGeneratedPuzzle& generated) {
    const QVNavSolverPuzzle& puzzle = generated.puzzle;
    std::ostringstream source;
    for (size_t i = 0; i < generated.source.size(); ++i) source << (i ? " " : "") << generated.source[i];
    data.append_child("source").text().set(source.str().c_str());
    pugi::xml_node placement = data.append_child("placement");
    for (int r = 0; r < puzzle.rows; ++r) {
        pugi::xml_node row = placement.append_child("row");
        row.append_attribute("y") = r;
        std::ostringstream cells;
        for (int c = 0; c < puzzle.cols; ++c) cells << (c ? " " : "") << r * puzzle.cols + c;
        row.text().set(cells.str().c_str());
    }
    pugi::xml_node dimensions = data.append_child("dimensions");
    dimensions.append_attribute("width") = puzzle.cols;
    dimensions.append_attribute("height") = puzzle.rows;
}

}  // namespace

std::vector<int> QVNavGenerator::defaultFleet(int rows, int cols) {
    if (rows == cols && rows == 6) return {3, 2, 2, 1, 1, 1};
    if (rows == cols && rows == 8) return {4, 3, 2, 2, 1, 1, 1};
    if (rows == cols && rows == 10) return {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    const int area = rows * cols;
    int longest = area < 50 ? 3 : area < 150 ? 4 : area < 400 ? 5 : 6;
    longest = std::min(longest, std::max(rows, cols));
    const int target = (area + 2) / 5;
    std::vector<int> fleet;
    int cells = 0;
    for (bool added = true; added && cells < target;) {
        added = false;
        for (int length = longest; length >= 1; --length) {
            for (int k = 0; k < longest - length + 1; ++k) {
                if (cells + length > target) continue;
                fleet.push_back(length);
                cells += length;
                added = true;
            }
        }
    }
    std::sort(fleet.rbegin(), fleet.rend());
    return fleet;
}

bool QVNavGenerator::parseFleet(const std::string& text, std::vector<int>* fleet) {
    auto isBlank = [](char ch) { return ch == ' ' || ch == '\t'; };
    auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    std::vector<int> lengths;
    size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    for (;;) {
        // A length: digits only, 1 to kMaxSide (a run of digits stops counting above it).
        if (at >= text.size() || !isDigit(text[at])) return false;
        int length = 0;
        for (; at < text.size() && isDigit(text[at]); ++at) length = std::min(length * 10 + (text[at] - '0'), kMaxSide + 1);
        if (length < 1 || length > kMaxSide) return false;
        lengths.push_back(length);
        // Then the end, or one comma or blanks before the next length.
        const size_t blanksFrom = at;
        while (at < text.size() && isBlank(text[at])) ++at;
        if (at >= text.size()) break;
        if (text[at] == ',') {
            ++at;
            while (at < text.size() && isBlank(text[at])) ++at;
        } else if (at == blanksFrom) {
            return false;
        }
    }
    *fleet = std::move(lengths);
    return true;
}

std::string QVNavGenerator::checkOptions(const QVNavGeneratorOptions& options) {
    char text[160];
    if (options.rows < kMinSide || options.rows > kMaxSide || options.cols < kMinSide || options.cols > kMaxSide) {
        std::snprintf(text, sizeof text, "the size %dx%d is outside %dx%d to %dx%d", options.rows, options.cols,
                      kMinSide, kMinSide, kMaxSide, kMaxSide);
        return text;
    }
    if (options.level < 1 || options.level > kMaxLevel) {
        std::snprintf(text, sizeof text, "the level %d is outside 1 to %d", options.level, kMaxLevel);
        return text;
    }
    int cells = 0;
    for (int length : options.fleet) {
        if (length < 1 || length > std::max(options.rows, options.cols)) {
            std::snprintf(text, sizeof text, "a ship of length %d does not fit a %dx%d board", length, options.rows,
                          options.cols);
            return text;
        }
        cells += length;
    }
    // Every ship with the ring of water it needs takes about (length + 1) x 2 cells.
    if (cells * 2 > options.rows * options.cols) return "the fleet is too large for the board";
    if (options.attempts < 1) return "at least one attempt is needed";
    return {};
}

int QVNavGenerator::difficultyOfLevel(int level) {
    // "Very easy", "Easy", "Medium", "Hard".
    static const int kDifficulty[kMaxLevel + 1] = {0, 2, 3, 4, 6};
    return level >= 1 && level <= kMaxLevel ? kDifficulty[level] : 0;
}

QVNavGeneratedPuzzle QVNavGenerator::generate(const QVNavGeneratorOptions& options) {
    QVNavGeneratedPuzzle out;
    out.seed = options.seed;
    out.failure = checkOptions(options);
    if (!out.failure.empty()) return out;
    const int rows = options.rows, cols = options.cols;
    // Longest first, as the default fleets are: the same ships in any order make the same puzzle.
    std::vector<int> fleet = options.fleet.empty() ? defaultFleet(rows, cols) : options.fleet;
    std::sort(fleet.rbegin(), fleet.rend());
    // Trials are slow, so the hardest level starts from a puzzle of the level below and earns
    // its trial when given cells are taken back.
    const int buildTier = std::min(options.level, kMaxLevel - 1);
    // Level 3 must need the missing-count rule in two rounds, and that rule reads lines left
    // with barely enough open cells for their numbers. Given ship parts let the tiers below see
    // everything, while given water leaves lines nearly full: once about a third of the board
    // is decided, the cells given for level 3 are water.
    const int waterOnlyFrom = options.level == 3 ? rows * cols * 35 / 100 : rows * cols + 1;
    // A level-3 build whose take-back left the rule needed once is taken back again from the
    // same given cells in another order, twice at most: another order may leave it needed
    // twice, and the build is spared.
    const int orderRetries = options.level == 3 ? 2 : 0;
    SeededRandom random(options.seed);
    Refusals refusals;
    for (int attempt = 1; attempt <= options.attempts; ++attempt) {
        out.attempts = attempt;
        const std::vector<QVNavCellValue> solution = hideFleet(rows, cols, fleet, random);
        if (solution.empty()) {
            ++refusals.unfit;
            continue;
        }
        QVNavSolverPuzzle puzzle = numbersOf(solution, rows, cols, fleet);
        // The places the numbers alone allow: every solve of this fleet starts from them.
        QVNavSolver bare(puzzle, std::vector<QVNavCellValue>{});
        std::vector<char> given(idx(rows * cols), 0);
        giveCellsUntilSolved(puzzle, solution, given, buildTier, waterOnlyFrom, random);
        const std::vector<char> built = given;
        const std::vector<int> builtShapes = puzzle.givenShapes;
        int grade = 0;
        QVNavSolveResult solved;
        bool kept = false;
        for (int order = 0; order <= orderRetries && !kept; ++order) {
            if (order > 0) {
                given = built;
                puzzle.givenShapes = builtShapes;
            }
            // For the hardest level, after the build tier, one more given cell that only a
            // trial can do without: the puzzle was as bare as tier 3 allows, so it needs a
            // trial now (and each trial solve is slow, so one is enough).
            for (int tier = buildTier; tier <= options.level; ++tier) {
                takeBackGivenCells(puzzle, solution, given, tier, tier > buildTier, random, bare);
            }
            const int onceBefore = refusals.tierOnce;
            kept = certify(puzzle, solution, given, options, &grade, &solved, refusals, bare);
            if (refusals.tierOnce == onceBefore) break;  // kept, or refused for another reason
        }
        if (!kept) continue;
        keepPuzzle(out, puzzle, solution, given, grade, solved);
        return out;
    }
    out.failure = failureText(options, refusals);
    return out;
}

std::string QVNavGenerator::documentXml(const QVNavGeneratedPuzzle& generated, const std::string& serial,
                                        const std::string& name, const std::string& creationDay) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("puzzle");
    appendHeader(root.append_child("header"), generated, serial, name, isDay(creationDay) ? creationDay : today());
    appendData(root.append_child("data"), generated);
    std::ostringstream out;
    document.save(out, "\t");
    return out.str();
}

bool QVNavGenerator::isDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    const int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(5, 2)), day = std::stoi(text.substr(8, 2));
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string QVNavGenerator::today() {
    const std::time_t seconds = static_cast<std::time_t>(eng::Clock::current().nowWholeSeconds());
    std::tm utc{};
    char text[32] = "1970-01-01";
    if (gmtime_r(&seconds, &utc)) std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}
