// navora-cli: a command-line host for the core.
//
//   navora-cli [--data-dir DIR] [--family NAME] import FILE
//   navora-cli [--data-dir DIR] [--family NAME] show ID [--json]
//   navora-cli [--data-dir DIR] [--family NAME] play ID MOVE... [--json]
//   navora-cli [--data-dir DIR] [--family NAME] hint ID [--json]
//   navora-cli validate FILE...
//
// Puzzles are opened exactly as the application delegate opens them: the directory of the
// identifier, its "caf.xml" and "save.xml", and QVGenPuzzle::loadPuzzle. Time comes from a
// manual clock that starts at the real time and moves only by "wait:S", so scripted play
// times are exact.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "CliHost.h"
#include "CliPrinter.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/app/QVGenPuzzleFactory.h"
#include "generic/format/QVGenFormatPuzzle.h"
#include "generic/format/QVGenFormatSave.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelHistoryNode.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/solver/QVNavHint.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/model/QVNavShipListFollower.h"
#include "navora/app/QVNavPuzzleFactory.h"

namespace {

const char* const kUsage =
    "usage: navora-cli [--data-dir DIR] [--family NAME] COMMAND ...\n"
    "  import FILE             copy a puzzle document into the data directory; prints its id\n"
    "  show ID [--json]        print the puzzle\n"
    "  play ID MOVE... [--json]  apply the moves, save as on closing, print the puzzle\n"
    "  hint ID [--json]        the next step on the saved board, explained (rows and\n"
    "                          columns counted from 1 in words, from 0 in JSON)\n"
    "  validate FILE...        read puzzle (any name), save (save.xml) or history (queue.xml),\n"
    "                          a copy kept aside (NAME.unreadable[.N]) as NAME\n"
    "                          documents with the core's readers\n"
    "moves: set:R,C,V  mark:R,C,M  group:start  group:end  group:open  undo  redo  clear\n"
    "       solve  pause  resume  wait:S\n"
    "       (V and M: 0 empty or no mark, 1 water, 2 ship)\n"
    "--data-dir DIR  the writable directory (default $XDG_DATA_HOME/navora or\n"
    "                ~/.local/share/navora); --family NAME  the family name (default navora)\n";

struct Options {
    std::string dataDir;
    std::string family = "navora";
    bool json = false;
    std::string command;
    std::vector<std::string> arguments;
};

int usageError(const std::string& message) {
    std::fprintf(stderr, "navora-cli: %s\n%s", message.c_str(), kUsage);
    return 2;
}

int failure(const std::string& message) {
    std::fprintf(stderr, "navora-cli: %s\n", message.c_str());
    return 1;
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/navora";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/navora";
    return "navora-data";
}

// --------------------------------------------------------------------------------------------
// Moves

struct Move {
    enum Kind { Set, Mark, GroupStart, GroupEnd, GroupOpen, Undo, Redo, Clear, Solve, Pause,
                Resume, Wait };
    Kind kind;
    int row = 0, col = 0, value = 0;
    double seconds = 0;
    std::string text;
};

bool parseInt(const std::string& text, int* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < -2147483647L - 1 || value > 2147483647L) return false;
    *out = static_cast<int>(value);
    return true;
}

// "R,C,V" into three integers.
bool parseTriple(const std::string& text, int* a, int* b, int* c) {
    const size_t first = text.find(',');
    if (first == std::string::npos) return false;
    const size_t second = text.find(',', first + 1);
    if (second == std::string::npos) return false;
    return parseInt(text.substr(0, first), a) &&
           parseInt(text.substr(first + 1, second - first - 1), b) &&
           parseInt(text.substr(second + 1), c);
}

bool parseMove(const std::string& text, Move* move) {
    move->text = text;
    static const struct {
        const char* name;
        Move::Kind kind;
    } plain[] = {
        {"group:start", Move::GroupStart}, {"group:end", Move::GroupEnd},
        {"group:open", Move::GroupOpen},   {"undo", Move::Undo},
        {"redo", Move::Redo},              {"clear", Move::Clear},
        {"solve", Move::Solve},            {"pause", Move::Pause},
        {"resume", Move::Resume},
    };
    for (const auto& entry : plain) {
        if (text == entry.name) {
            move->kind = entry.kind;
            return true;
        }
    }
    if (text.rfind("set:", 0) == 0) {
        move->kind = Move::Set;
        // A player only ever places empty (0), water (1) or ship (2); the given values -1 and
        // -2 would lock an open cell for good.
        return parseTriple(text.substr(4), &move->row, &move->col, &move->value) && qvnav::isPlayerValue(move->value);
    }
    if (text.rfind("mark:", 0) == 0) {
        move->kind = Move::Mark;
        // The marks a player can make: none (0), water (1), ship (2).
        return parseTriple(text.substr(5), &move->row, &move->col, &move->value) && qvnav::isPlayerValue(move->value);
    }
    if (text.rfind("wait:", 0) == 0) {
        move->kind = Move::Wait;
        const std::string number = text.substr(5);
        if (number.empty()) return false;
        char* end = nullptr;
        move->seconds = std::strtod(number.c_str(), &end);
        return *end == '\0' && move->seconds >= 0 && move->seconds <= 1e9;
    }
    return false;
}

// --------------------------------------------------------------------------------------------
// The open puzzle

// Opens `id` through the application delegate's path. Null (with a message) when the
// identifier names no directory or the puzzle was never imported.
QVGenPuzzle* openPuzzle(const std::string& id) {
    eng::RefPtr<eng::String> directory = QVAppUtils::getDataDir(id);
    if (!directory || directory->length() == 0) {
        failure("\"" + id + "\" names no puzzle directory");
        return nullptr;
    }
    const std::string cafPath = directory->getString() + "/caf.xml";
    if (!eng::FileUtils::getInstance()->isFileExist(cafPath)) {
        failure("no puzzle " + id + " in the data directory (import it first)");
        return nullptr;
    }
    auto parameters = eng::Dictionary::create();
    parameters->setObject(eng::String::create(id).get(), PUZZLE_PARAM_CAF_ID);
    parameters->setObject(eng::String::createWithFormat("%s/caf.xml", directory->getCString()).get(),
                          PUZZLE_PARAM_CAF_XML);
    parameters->setObject(eng::String::createWithFormat("%s/save.xml", directory->getCString()).get(),
                          PUZZLE_PARAM_SAVE_XML);
    QVGenPuzzle* puzzle = QVGenPuzzle::loadPuzzle(parameters.get());
    if (puzzle && !puzzle->getOpenRefusal().empty()) {
        failure("puzzle " + id + " not opened: " + puzzle->getOpenRefusal());
        return nullptr;
    }
    if (!puzzle || !dynamic_cast<QVNavModelBoard*>(puzzle->getBoard())) {
        failure("puzzle " + id + " has no ship board");
        return nullptr;
    }
    return puzzle;
}

void printPuzzle(QVGenPuzzle* puzzle, bool json) {
    auto* board = dynamic_cast<QVNavModelBoard*>(puzzle->getBoard());
    const std::string out = json ? CliPrinter::json(puzzle, board) : CliPrinter::text(puzzle, board);
    std::fwrite(out.data(), 1, out.size(), stdout);
}

bool applyMove(const Move& move, QVGenPuzzle* puzzle, QVNavModelBoard* board,
               eng::ManualClock& clock) {
    auto cellAt = [&](int* index) {
        *index = board->getCellIndex(move.row, move.col);
        if (*index == board->nullIndex() || *index < 0 || *index >= board->getCellsCount()) {
            failure("move " + move.text + ": no cell at that row and column");
            return false;
        }
        return true;
    };
    int index = 0;
    switch (move.kind) {
        case Move::Set:
            if (!cellAt(&index)) return false;
            board->setCellCurrent(index, move.value, true, nullptr);
            return true;
        case Move::Mark:
            if (!cellAt(&index)) return false;
            board->setCellPencilmark(index, move.value, true);
            return true;
        case Move::GroupStart: board->startHistoryGroup(); return true;
        case Move::GroupEnd: board->endHistoryGroup(); return true;
        case Move::GroupOpen: board->openHistoryGroup(); return true;
        case Move::Undo: board->undo(false); return true;
        case Move::Redo: board->redo(); return true;
        case Move::Clear: board->clear(); return true;
        case Move::Solve: board->solve(); return true;
        case Move::Pause: puzzle->setPlayTimePaused(true); return true;
        case Move::Resume: puzzle->setPlayTimePaused(false); return true;
        case Move::Wait: clock.advance(move.seconds); return true;
    }
    return false;
}

// --------------------------------------------------------------------------------------------
// Commands

// Reads a file named on the command line. Anything but a regular file (a FIFO would block the
// read until some writer appears) is refused before it is opened; `problem` says why.
bool readInputFile(const std::string& file, std::string* content, std::string* problem) {
    eng::FileUtils::ReadOutcome outcome;
    if (eng::FileUtils::getInstance()->getContents(file, content, eng::FileUtils::kDefaultMaxFileBytes,
                                                   &outcome))
        return true;
    switch (outcome) {
        case eng::FileUtils::ReadOutcome::NotRegular: *problem = "not a regular file"; break;
        case eng::FileUtils::ReadOutcome::TooLarge: *problem = "too large"; break;
        case eng::FileUtils::ReadOutcome::Missing: *problem = "no such file"; break;
        default: *problem = "cannot be read"; break;
    }
    return false;
}

int commandImport(const Options& options) {
    if (options.arguments.size() != 1) return usageError("import takes one FILE");
    const std::string& file = options.arguments[0];
    std::string content;
    std::string problem;
    if (!readInputFile(file, &content, &problem)) return failure("cannot read " + file + ": " + problem);
    // The puzzle must read cleanly before it is given a directory.
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(content.data(), content.size());
    if (!parsed) return failure(file + ": " + parsed.description());
    eng::RefPtr<QVGenFormatPuzzle> record =
        QVGenPuzzleFactory::getSharedFactory()->createFormatPuzzle();
    eng::RefPtr<eng::String> error;
    if (!record->fromXML(document.first_child(), &error)) {
        return failure(file + ": " + (error ? error->getString() : std::string("unreadable")));
    }

    // The identity is the open puzzle's: open the file where it lies, without a save.
    auto parameters = eng::Dictionary::create();
    parameters->setObject(eng::String::create(file).get(), PUZZLE_PARAM_CAF_XML);
    QVGenPuzzle* puzzle = QVGenPuzzle::loadPuzzle(parameters.get());
    const std::string id = puzzle ? puzzle->getPuzzleId()->getString() : std::string();
    if (id.empty()) return failure(file + ": the puzzle has no usable identity");
    eng::RefPtr<eng::String> directory = QVAppUtils::getDataDir(id);
    if (!directory || directory->length() == 0) {
        return failure(file + ": the identity " + id + " names no directory");
    }
    auto* files = eng::FileUtils::getInstance();
    std::string why = "the directory cannot be made";
    if (!files->createDirectory(directory->getString()) ||
        !files->writeFileAtomically(directory->getString() + "/caf.xml", content, &why)) {
        return failure("cannot write " + directory->getString() + "/caf.xml: " + why);
    }
    std::printf("%s\n", id.c_str());
    return 0;
}

int commandShowOrPlay(const Options& options, eng::ManualClock& clock, bool play) {
    if (options.arguments.empty()) return usageError(options.command + " takes an ID");
    if (!play && options.arguments.size() != 1) return usageError("show takes one ID");
    std::vector<Move> moves;
    for (size_t i = 1; i < options.arguments.size(); ++i) {
        Move move;
        if (!parseMove(options.arguments[i], &move)) {
            return usageError("unknown move " + options.arguments[i]);
        }
        moves.push_back(move);
    }
    QVGenPuzzle* puzzle = openPuzzle(options.arguments[0]);
    if (!puzzle) return 1;
    auto* board = dynamic_cast<QVNavModelBoard*>(puzzle->getBoard());
    // The ship lists follow every change as in the view, so what is printed is what a player
    // would see.
    QVNavShipListFollower follower(board);
    if (play) {
        for (const Move& move : moves) {
            if (!applyMove(move, puzzle, board, clock)) return 1;
        }
        // As when the application goes to the background: the save and the history are
        // written on this notification.
        eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
        // Moves that were not saved are lost: the player must hear it.
        if (!puzzle->getLastSaveError().empty())
            return failure("puzzle " + options.arguments[0] + " not saved (" + puzzle->getLastSaveError() +
                           "); these moves are lost, the last save and its history are as they were");
    }
    printPuzzle(puzzle, options.json);
    return 0;
}

// The next step on the saved board: a wrong cell first, else the solver's next deduction.
int commandHint(const Options& options) {
    if (options.arguments.size() != 1) return usageError("hint takes one ID");
    QVGenPuzzle* puzzle = openPuzzle(options.arguments[0]);
    if (!puzzle) return 1;
    auto* board = dynamic_cast<QVNavModelBoard*>(puzzle->getBoard());
    if (options.json) {
        const std::string out = QVNavHint::jsonForBoard(board);
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    const QVNavHint hint = QVNavHint::forBoard(board);
    const bool technique = hint.kind == QVNavHint::Kind::Deduction ||
                           (hint.kind == QVNavHint::Kind::WrongCell && !hint.step.changes.empty());
    if (technique && hint.isFollowed()) {
        // A followed assumption, a part a line: the assumption, each step, the broken rule and
        // the conclusion, to be followed one by one.
        std::printf("Hint (%s, tier %d): %s\n", hint.techniqueLabel(), hint.tierLabel(), hint.assumption.c_str());
        for (size_t k = 0; k < hint.chain.size(); ++k) {
            std::printf("  Step %zu: %s\n", k + 1, QVNavHint::describe(hint.chain[k], board->getColsCount()).c_str());
        }
        std::printf("  %s\n  %s\n", hint.brokenRule.c_str(), hint.conclusion.c_str());
    } else if (technique) {
        std::printf("Hint (%s, tier %d): %s\n", hint.techniqueLabel(), hint.tierLabel(), hint.text.c_str());
    } else {
        std::printf("Hint: %s\n", hint.text.c_str());
    }
    return 0;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The reader's verdict on one document.
struct Verdict {
    bool ok = true;
    // The reader's error text; for an ok document a note on a documented fallback.
    std::string text;
};

Verdict validateFile(const std::string& file) {
    std::string content;
    std::string problem;
    if (!readInputFile(file, &content, &problem)) return {false, problem};
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(content.data(), content.size());
    if (!parsed) return {false, parsed.description()};
    QVGenPuzzleFactory* factory = QVGenPuzzleFactory::getSharedFactory();
    eng::RefPtr<eng::String> error;
    // A copy kept aside ("queue.xml.unreadable.2") is read as the document it was kept from.
    std::string name = baseName(file);
    std::string keptFrom;
    if (eng::FileUtils::isKeptAsideName(name, &keptFrom)) name = keptFrom;
    if (name == "save.xml") {
        eng::RefPtr<QVGenFormatSave> save = factory->createFormatSave();
        if (!save->fromXML(document.first_child(), &error)) {
            const std::string text = error ? error->getString() : "unreadable";
            if (save->isCompleteDespite(document.first_child(), error.get())) return {true, text};
            return {false, text};
        }
        return {};
    }
    if (name == "queue.xml") {
        // The history reads every "node" child of the root; an entry it cannot read fully is
        // kept with defaults, so report the first reader error.
        eng::RefPtr<QVGenModelHistory> history = QVGenModelHistory::createWithDataDirectory("");
        for (pugi::xml_node node = document.first_child().child("node"); node;
             node = node.next_sibling("node")) {
            eng::RefPtr<eng::String> nodeError;
            eng::RefPtr<QVGenModelHistoryNode> entry = history->decodeHistoryNode(node, &nodeError);
            if (nodeError && nodeError->length() > 0) return {false, nodeError->getString()};
            if (!entry) return {false, "node of unknown class"};
        }
        return {};
    }
    eng::RefPtr<QVGenFormatPuzzle> puzzle = factory->createFormatPuzzle();
    if (!puzzle->fromXML(document.first_child(), &error)) {
        return {false, error ? error->getString() : "unreadable"};
    }
    return {};
}

int commandValidate(const Options& options) {
    if (options.arguments.empty()) return usageError("validate takes at least one FILE");
    int failed = 0;
    for (const std::string& file : options.arguments) {
        const Verdict verdict = validateFile(file);
        if (verdict.ok && verdict.text.empty()) {
            std::printf("%s: ok\n", file.c_str());
        } else if (verdict.ok) {
            std::printf("%s: ok (note: %s)\n", file.c_str(), verdict.text.c_str());
        } else {
            std::printf("%s: %s\n", file.c_str(), verdict.text.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}

bool parseOptions(int argc, char** argv, Options* options, std::string* problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            options->json = true;
        } else if (arg == "--data-dir" || arg == "--family") {
            if (i + 1 >= argc) {
                *problem = arg + " needs a value";
                return false;
            }
            (arg == "--data-dir" ? options->dataDir : options->family) = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            *problem = "";
            return false;
        } else if (options->command.empty()) {
            options->command = arg;
        } else {
            options->arguments.push_back(arg);
        }
    }
    if (options->command.empty()) {
        *problem = "no command";
        return false;
    }
    // The family name becomes a directory under the data directory, as an identifier does.
    if (!QVAppUtils::isSafePuzzleId(options->family)) {
        *problem = "--family " + options->family + " names no single directory";
        return false;
    }
    if (options->dataDir.empty()) options->dataDir = defaultDataDir();
    return true;
}

int run(const Options& options) {
    eng::ManualClock clock(eng::SystemClock().nowSeconds());
    eng::Clock::setCurrent(&clock);
    CliHost host(options.family);

    auto* files = eng::FileUtils::getInstance();
    if (options.command != "validate") {
        if (!files->createDirectory(options.dataDir)) {
            eng::Clock::setCurrent(nullptr);
            return failure("cannot make the data directory " + options.dataDir);
        }
    }
    files->setWritablePath(options.dataDir);
    QVNavPuzzleFactory::initSharedFactory();

    int status;
    if (options.command == "import") {
        status = commandImport(options);
    } else if (options.command == "show") {
        status = commandShowOrPlay(options, clock, false);
    } else if (options.command == "play") {
        status = commandShowOrPlay(options, clock, true);
    } else if (options.command == "hint") {
        status = commandHint(options);
    } else if (options.command == "validate") {
        status = commandValidate(options);
    } else {
        status = usageError("unknown command " + options.command);
    }
    // Close the open puzzle while the clock and the host still exist.
    QVGenPuzzle::closeMainPuzzle();
    eng::Clock::setCurrent(nullptr);
    return status;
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
    return run(options);
}
