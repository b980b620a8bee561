// navora-gen: makes ship puzzles and checks puzzle documents.
//
//   navora-gen [--size N | --size RxC] [--fleet 4,3,3,2,...] [--level L] [--seed S]
//              [--serial NNNNNN] [--name TEXT] [--date YYYY-MM-DD] [--attempts N] [--out FILE]
//   navora-gen ... --batch N --dir DIR [--levels 1,2,3,4]
//   navora-gen --check FILE...
//
// One puzzle goes to FILE (or standard output); a batch writes DIR/<name>/caf.xml for each
// puzzle, the layout of the bundled puzzles that the desktop host's chooser lists, and prints
// the grade distribution. --check reads documents with the core's own reader, opens each as
// a board, counts its solutions (stopping at two) and grades it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "navora/records/QVNavFormatData.h"
#include "navora/records/QVNavFormatPuzzle.h"
#include "navora/records/QVNavFormatSave.h"
#include "navora/solver/QVNavGenerator.h"
#include "navora/solver/QVNavHint.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/solver/QVNavSolutionCounter.h"

namespace {

// Shown on standard output for --help and on standard error after a usage error. The ranges and
// defaults are plain text here, so a change to kValueOptions or to the generator's limits must be
// repeated by hand.
const char* const kUsage =
    "usage: navora-gen [OPTIONS]                 one puzzle document (to --out or stdout)\n"
    "       navora-gen [OPTIONS] --batch N --dir DIR [--levels 1,2,3,4]\n"
    "       navora-gen --check FILE...\n"
    "  --size N | RxC    board size, 6 to 30 on each side (default 10)\n"
    "  --fleet LIST      ship lengths, e.g. 4,3,3,2,2,2,1,1,1,1 or \"4 3 3 2\" (default: by size)\n"
    "  --level L         difficulty level 1 to 4: the hardest tier of deduction needed\n"
    "                    (1 line counts and single cells, 2 partial ships and the fleet,\n"
    "                    3 missing counts and shared diagonals, 4 trial); default 2\n"
    "  --seed S          random seed (default 1); a batch uses S, S+1, ...\n"
    "  --serial NNNNNN   serial number of the document (default: from the seed)\n"
    "  --name TEXT       puzzle name (default \"Fleet RxC\")\n"
    "  --date YYYY-MM-DD the documents' creation date (default: today, UTC)\n"
    "  --attempts N      hidden fleets to try before giving up (default 400)\n"
    "  --levels LIST     a batch's levels, taken in turn (default: --level)\n";

// Status 2 means the command line was wrong; work that was understood but failed ends with 1.
int usageError(const std::string& message) {
    std::fprintf(stderr, "navora-gen: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Accepts the text only when the whole of it is one number within low..high, and leaves *out alone
// otherwise. "12a" stops strtoll at the a, so *end is not the terminator and the text is refused.
bool parseNumber(const std::string& text, long long low, long long high, long long* out) {
    // strtoll turns an empty string into 0 with end at the terminator, which would pass as a valid
    // 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno but does not reset it, so an old error would refuse a
    // good number.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    *out = value;
    return true;
}

// Cuts the text at the commas and parses each piece. For "1,3" the first comma is at 1, giving
// "1"; from becomes 2, no comma is left, and "3" ends the loop. On failure the list may hold the
// pieces read so far.
bool parseList(const std::string& text, int low, int high, std::vector<int>* out) {
    out->clear();
    size_t from = 0;
    // The bound includes text.size() so that a trailing comma yields an empty piece, which
    // parseNumber refuses; with < the text "1," would be taken as a complete list.
    while (from <= text.size()) {
        const size_t comma = text.find(',', from);
        const std::string piece = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        long long value = 0;
        if (!parseNumber(piece, low, high, &value)) return false;
        out->push_back(static_cast<int>(value));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return !out->empty();
}

// Without an x the one number serves both sides: "10" is 10 by 10, "8x12" is 8 rows and 12
// columns. The limit of 1000 keeps the casts to int in range; optionsAgree later passes the size
// to the generator's own check. Rows and columns change only when the whole text is good.
bool parseSize(const std::string& text, int* rows, int* cols) {
    const size_t x = text.find('x');
    long long r = 0, c = 0;
    if (x == std::string::npos) {
        if (!parseNumber(text, 1, 1000, &r)) return false;
        *rows = *cols = static_cast<int>(r);
        return true;
    }
    if (!parseNumber(text.substr(0, x), 1, 1000, &r) || !parseNumber(text.substr(x + 1), 1, 1000, &c)) return false;
    *rows = static_cast<int>(r);
    *cols = static_cast<int>(c);
    return true;
}

std::string sizeText(int rows, int cols) {
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", rows, cols);
    return text;
}

// "1 given cell", "3 given cells"
std::string counted(int count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// What the command line asked for. Empty texts and lists and a batch of 0 stand for an option that
// was not given; the code that reads them then falls back to a default or refuses.
struct Options {
    QVNavGeneratorOptions generator;
    std::string serial;
    std::string name;
    std::string date;  // empty: today
    std::string out;
    std::string dir;
    long long batch = 0;
    std::vector<int> levels;
    std::vector<std::string> check;
    // Kept apart from the list of files, so that --check with no file is refused and does not turn
    // into making a puzzle.
    bool checking = false;
};

// --------------------------------------------------------------------------------------------
// Checking documents

// The verdict on one document: read by the core's reader, opened as a board, its solutions
// counted and its grade found.
bool checkDocument(const std::string& path) {
    std::string content;
    if (!eng::FileUtils::getInstance()->getContents(path, &content)) {
        std::printf("%s: cannot be read\n", path.c_str());
        return false;
    }
    pugi::xml_document document;
    if (!document.load_buffer(content.data(), content.size())) {
        std::printf("%s: not well-formed XML\n", path.c_str());
        return false;
    }
    auto record = eng::makeRef<QVNavFormatPuzzle>();
    eng::RefPtr<eng::String> error;
    if (!record->fromXML(document.document_element(), &error)) {
        std::printf("%s: %s\n", path.c_str(), error ? error->getCString() : "unreadable");
        return false;
    }
    auto board = QVNavModelBoard::create();
    auto save = eng::makeRef<QVNavFormatSave>();
    board->init(record->getData(), save.get());
    const QVNavBoardArrays arrays = QVNavBoardArrays::fromBoard(board.get());
    if (!arrays.puzzle.isWellFormed() || arrays.puzzle.fleet.empty()) {
        std::printf("%s: no puzzle on the board (size %dx%d)\n", path.c_str(), arrays.puzzle.rows, arrays.puzzle.cols);
        return false;
    }
    // Cells begin open (0) and take over just the given values of the solution: a given ship (-2)
    // is copied, an ordinary ship (2) stays 0. Counter and solver thus start from what a player is
    // shown.
    std::vector<int> start(arrays.solution.size(), 0);
    int given = 0;
    for (size_t i = 0; i < start.size(); ++i) {
        if (qvnav::isGiven(arrays.solution[i])) {
            start[i] = arrays.solution[i];
            ++given;
        }
    }
    QVNavSolutionCounter counter(arrays.puzzle, start);
    const int solutions = counter.count();
    QVNavSolver solver(arrays.puzzle, start);
    const QVNavSolveResult result = solver.solve(4);
    std::string fleet;
    for (int length : arrays.puzzle.fleet) fleet += (fleet.empty() ? "" : ",") + std::to_string(length);
    // A negative count means the counter gave up; it is not one, so the document is reported as
    // not unique and fails.
    const char* count = solutions == 1 ? "one solution" : solutions == 0 ? "no solution" : solutions < 0 ? "too many branches to count" : "several solutions";
    char grade[160];
    if (result.solved) {
        std::snprintf(grade, sizeof grade, "level %d, %s", result.grade, QVNavDifficultyText(result.rounds).c_str());
    } else {
        std::snprintf(grade, sizeof grade, "beyond the solver's techniques");
    }
    std::printf("%s: %s: %s, fleet %s, %s, %s\n", path.c_str(), solutions == 1 ? "ok" : "not unique",
                sizeText(arrays.puzzle.rows, arrays.puzzle.cols).c_str(), fleet.c_str(),
                counted(given, "given cell").c_str(), count);
    std::printf("%s: solver: %s\n", path.c_str(), grade);
    // The count of solutions alone decides. A document with one solution passes even when the
    // solver cannot grade it.
    return solutions == 1;
}

// --------------------------------------------------------------------------------------------
// Making puzzles

std::string serialOf(const Options& options, uint64_t seed) {
    if (!options.serial.empty()) return options.serial;
    char text[16];
    // The last six decimal digits of the seed, padded with zeros: 7 gives 000007 and 1234567 gives
    // 234567. A batch has at most 100000 consecutive seeds, so its serials do not repeat.
    std::snprintf(text, sizeof text, "%06llu", static_cast<unsigned long long>(seed % 1000000));
    return text;
}

std::string nameOf(const Options& options, int level) {
    if (!options.name.empty()) return options.name;
    // Indexed by level directly, with a filler at 0; level 2 on a 10x10 board gives "Fleet 10x10,
    // easy". A higher QVNavGenerator::kMaxLevel needs another entry here.
    static const char* const kLevelNames[] = {"", "very easy", "easy", "medium", "hard"};
    return "Fleet " + sizeText(options.generator.rows, options.generator.cols) + ", " + kLevelNames[level];
}

bool writeFile(const std::string& path, const std::string& text) {
    std::string why;
    if (!eng::FileUtils::getInstance()->writeFileAtomically(path, text, &why)) {
        std::fprintf(stderr, "navora-gen: cannot write %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

// Without --out the document alone goes to standard output and the summary to standard error, so
// redirected output is a complete XML file. The default name is built from the grade the generator
// reports.
int makeOne(const Options& options) {
    const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options.generator);
    if (!generated.ok) {
        std::fprintf(stderr, "navora-gen: %s\n", generated.failure.c_str());
        return 1;
    }
    const std::string xml = QVNavGenerator::documentXml(generated, serialOf(options, options.generator.seed),
                                                        nameOf(options, generated.grade), options.date);
    if (options.out.empty()) {
        std::fwrite(xml.data(), 1, xml.size(), stdout);
    } else if (!writeFile(options.out, xml)) {
        return 1;
    }
    std::fprintf(stderr, "navora-gen: %s level %d, %s, %s, seed %llu, %s\n",
                 sizeText(generated.puzzle.rows, generated.puzzle.cols).c_str(), generated.grade,
                 QVNavDifficultyText(generated.tierRounds).c_str(), counted(generated.givenCount, "given cell").c_str(),
                 static_cast<unsigned long long>(generated.seed), counted(generated.attempts, "attempt").c_str());
    return 0;
}

// Makes the puzzles one after another and then prints a table by level. A seed the generator
// refuses is counted and skipped, and the final status becomes 1; a directory or file that cannot
// be written ends the batch at once, without the table, and leaves earlier puzzles in place.
int makeBatch(const Options& options) {
    auto* files = eng::FileUtils::getInstance();
    if (!files->createDirectory(options.dir)) {
        std::fprintf(stderr, "navora-gen: cannot make the directory %s\n", options.dir.c_str());
        return 1;
    }
    const std::vector<int> levels = options.levels.empty() ? std::vector<int>{options.generator.level} : options.levels;
    int grades[QVNavGenerator::kMaxLevel + 1] = {0};
    int refused[QVNavGenerator::kMaxLevel + 1] = {0};
    double milliseconds[QVNavGenerator::kMaxLevel + 1] = {0};
    std::vector<int> scores[QVNavGenerator::kMaxLevel + 1];
    for (long long i = 0; i < options.batch; ++i) {
        Options one = options;
        one.generator.seed = options.generator.seed + static_cast<uint64_t>(i);
        // The levels are dealt in turn: with seed 5 and levels 1,3 the puzzles are seed 5 level 1,
        // seed 6 level 3, seed 7 level 1. The list has at least one level here, so the remainder
        // is defined.
        one.generator.level = levels[static_cast<size_t>(i) % levels.size()];
        const auto start = std::chrono::steady_clock::now();
        const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(one.generator);
        // The time is added before the result is tested, so the average in the table includes
        // refused seeds.
        milliseconds[one.generator.level] +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!generated.ok) {
            ++refused[one.generator.level];
            std::fprintf(stderr, "navora-gen: seed %llu: %s\n", static_cast<unsigned long long>(one.generator.seed),
                         generated.failure.c_str());
            continue;
        }
        ++grades[generated.grade];
        scores[generated.grade].push_back(generated.score);
        char folder[96];
        // The seed keeps the folder names of one batch apart, and sizes are padded to two digits:
        // 8 by 10, grade 2, seed 7 gives fleet-08x10-l2-s7.
        std::snprintf(folder, sizeof folder, "fleet-%02dx%02d-l%d-s%llu", one.generator.rows, one.generator.cols,
                      generated.grade, static_cast<unsigned long long>(one.generator.seed));
        std::printf("%s: level %d, %s, %s\n", folder, generated.grade, QVNavDifficultyText(generated.tierRounds).c_str(),
                    counted(generated.givenCount, "given cell").c_str());
        const std::string directory = options.dir + "/" + folder;
        if (!files->createDirectory(directory)) {
            std::fprintf(stderr, "navora-gen: cannot make the directory %s\n", directory.c_str());
            return 1;
        }
        Options named = one;
        named.serial = serialOf(one, one.generator.seed);
        if (!writeFile(directory + "/caf.xml", QVNavGenerator::documentXml(generated, named.serial,
                                                                           nameOf(one, generated.grade), one.date))) {
            return 1;
        }
    }
    std::printf("%s: %lld puzzles of %s asked for\n", options.dir.c_str(), options.batch,
                sizeText(options.generator.rows, options.generator.cols).c_str());
    std::printf("level  made  refused  ms per puzzle  score: lowest  median  highest\n");
    for (int level = 1; level <= QVNavGenerator::kMaxLevel; ++level) {
        const int asked = grades[level] + refused[level];
        // Levels with nothing made or refused get no row, which also avoids dividing the time by
        // zero.
        if (asked == 0) continue;
        std::vector<int>& made = scores[level];
        std::sort(made.begin(), made.end());
        // When no puzzle was made there is no score to show, and front() on an empty vector is
        // undefined, so dashes fill the columns.
        if (made.empty()) {
            std::printf("%5d  %4d  %7d  %13.1f  %13s  %6s  %7s\n", level, grades[level], refused[level],
                        milliseconds[level] / asked, "-", "-", "-");
        } else {
            // The scores are sorted by now, so the ends are the lowest and highest. For an even
            // count the median is the upper of the middle two: of 12, 20, 31, 46 it is index 2,
            // 31.
            std::printf("%5d  %4d  %7d  %13.1f  %13d  %6d  %7d\n", level, grades[level], refused[level],
                        milliseconds[level] / asked, made.front(), made[made.size() / 2], made.back());
        }
    }
    int refusedTotal = 0;
    for (int n : refused) refusedTotal += n;
    return refusedTotal ? 1 : 0;
}

// --------------------------------------------------------------------------------------------
// Reading the command line

bool readNumber(const std::string& text, long long low, long long high, int* out) {
    long long number = 0;
    if (!parseNumber(text, low, high, &number)) return false;
    *out = static_cast<int>(number);
    return true;
}

// An option that takes a value: what it takes (for the refusal "--size takes N or RxC") and
// how it reads the value into the options.
struct ValueOption {
    const char* name;
    const char* takes;
    // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
    // options through their argument. False makes parseOptions refuse the value with the takes
    // text.
    bool (*read)(const std::string& value, Options* options);
};

// Drives both lookup and refusal: "--level 9" finds the row, read returns false, and the user is
// told "--level takes 1 to 4". A new option that takes a value needs a row here and a line in
// kUsage.
const ValueOption kValueOptions[] = {
    {"--size", "N or RxC",
     [](const std::string& v, Options* o) { return parseSize(v, &o->generator.rows, &o->generator.cols); }},
    {"--fleet", "ship lengths of 1 to 30 separated by commas or blanks",
     [](const std::string& v, Options* o) { return QVNavGenerator::parseFleet(v, &o->generator.fleet); }},
    {"--level", "1 to 4",
     [](const std::string& v, Options* o) { return readNumber(v, 1, QVNavGenerator::kMaxLevel, &o->generator.level); }},
    {"--levels", "levels 1 to 4 separated by commas",
     [](const std::string& v, Options* o) { return parseList(v, 1, QVNavGenerator::kMaxLevel, &o->levels); }},
    {"--seed", "a number",
     [](const std::string& v, Options* o) {
         long long seed = 0;
         // Seeds stop at the largest signed 64-bit value while the field is unsigned, so adding a
         // batch's index cannot wrap.
         if (!parseNumber(v, 0, 0x7fffffffffffffffLL, &seed)) return false;
         o->generator.seed = static_cast<uint64_t>(seed);
         return true;
     }},
    {"--attempts", "a number from 1",
     [](const std::string& v, Options* o) { return readNumber(v, 1, 1000000, &o->generator.attempts); }},
    {"--batch", "a number from 1", [](const std::string& v, Options* o) { return parseNumber(v, 1, 100000, &o->batch); }},
    // The serial is part of the puzzle's identity and so of its directory name.
    {"--serial", "up to 32 digits",
     [](const std::string& v, Options* o) {
         o->serial = v;
         // An empty serial is refused because serialOf takes empty as not given. The value may be
         // stored before this test, since a refusal ends the run.
         return !v.empty() && v.size() <= 32 && v.find_first_not_of("0123456789") == std::string::npos;
     }},
    {"--name", "a text", [](const std::string& v, Options* o) { return o->name = v, true; }},
    {"--date", "a day as YYYY-MM-DD",
     [](const std::string& v, Options* o) { return QVNavGenerator::isDay(o->date = v); }},
    {"--out", "a file", [](const std::string& v, Options* o) { return o->out = v, true; }},
    {"--dir", "a directory", [](const std::string& v, Options* o) { return o->dir = v, true; }},
};

// Matches the whole word, so "--size=10" is not found; null tells the caller the word is unknown.
const ValueOption* findValueOption(const std::string& name) {
    for (const ValueOption& option : kValueOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// The options that only make sense together, and the generator's own checks.
bool optionsAgree(const Options& options, std::string* problem) {
    if (options.checking && options.check.empty()) {
        *problem = "--check takes at least one FILE";
        return false;
    }
    if (options.batch > 0 && options.dir.empty()) {
        *problem = "--batch needs --dir";
        return false;
    }
    if (options.batch > 0 && !options.serial.empty()) {
        *problem = "a batch takes its serial numbers from the seeds; leave out --serial";
        return false;
    }
    // checkOptions returns the complaint as text, empty when it has none. Checking documents makes
    // no puzzle, so the generator settings are not tested then.
    if (!options.checking) *problem = QVNavGenerator::checkOptions(options.generator);
    return problem->empty();
}

// False with the problem said, or with no problem for --help.
bool parseOptions(int argc, char** argv, Options* options, std::string* problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            *problem = "";
            return false;
        }
        if (arg == "--check") {
            options->checking = true;
            // Everything after --check is a file name, even a word that looks like an option, so
            // other options must come before it.
            for (++i; i < argc; ++i) options->check.push_back(argv[i]);
            break;
        }
        // What the word is comes first: an unknown option or a stray argument is that, last
        // or not.
        const ValueOption* option = findValueOption(arg);
        if (!option) {
            *problem = (arg.rfind("--", 0) == 0 ? "unknown option " : "unknown argument ") + arg;
            return false;
        }
        if (i + 1 >= argc) {
            *problem = arg + " needs a value";
            return false;
        }
        // ++i consumes the value, so it is not looked up as an option itself, even if it starts
        // with dashes.
        if (!option->read(argv[++i], options)) {
            *problem = arg + " takes " + option->takes;
            return false;
        }
    }
    return optionsAgree(*options, problem);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string problem;
    if (!parseOptions(argc, argv, &options, &problem)) {
        if (problem.empty()) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        return usageError(problem);
    }
    if (options.checking) {
        // The board the check opens tags what it notes about a document with the family's
        // name, which a host gives: this one answers it, as the other tools do.
        eng::ScopedInProcessHost host;
        host.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName", "()Ljava/lang/String;",
                            [](const eng::HostArgs&) { return eng::HostValue::ofText("navora"); });
        // A failed document does not stop the loop; each file gets its verdict, and the status is
        // 1 if any failed.
        int failed = 0;
        for (const std::string& path : options.check) failed += checkDocument(path) ? 0 : 1;
        return failed ? 1 : 0;
    }
    return options.batch > 0 ? makeBatch(options) : makeOne(options);
}
