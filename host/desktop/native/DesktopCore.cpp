#include "DesktopCore.h"

#include <cinttypes>
#include <cstdio>

#include "engine/Director.h"
#include "engine/render/GLView.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextCodec.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/format/QVGenFormatHeader.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/model/QVGenModelPosition.h"
#include "generic/shell/ShellState.h"
#include "navora/app/QVNavPuzzleSummary.h"
#include "navora/solver/QVNavGenerator.h"
#include "navora/view/QVNavGuiBoard.h"
#include "navora/solver/QVNavHint.h"
#include "navora/model/QVNavModelBoard.h"

namespace {

// One UTF-16 unit as a \u escape.
void appendEscapedUnit(std::string* out, char16_t unit) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
    *out += escaped;
}

// `text` in plain ASCII: every other character as \u escapes (UTF-16 units), so the text
// passes through the JVM's modified UTF-8 unchanged. A byte that is not UTF-8 becomes U+FFFD.
// With `quoteSyntax` the JSON string syntax (quotes, backslashes, controls) is escaped too;
// without it `text` is JSON already and only its non-ASCII characters are rewritten.
void appendAscii(std::string* out, const std::string& text, bool quoteSyntax) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            if (!quoteSyntax) {
                *out += static_cast<char>(c);
                continue;
            }
            switch (c) {
                case '"': *out += "\\\""; break;
                case '\\': *out += "\\\\"; break;
                case '\n': *out += "\\n"; break;
                case '\r': *out += "\\r"; break;
                case '\t': *out += "\\t"; break;
                default:
                    if (c < 0x20 || c == 0x7f) {
                        appendEscapedUnit(out, c);
                    } else {
                        *out += static_cast<char>(c);
                    }
            }
            continue;
        }
        unsigned code = eng::decodeUtf8At(text, &i);
        if (code >= 0x10000) {
            code -= 0x10000;
            appendEscapedUnit(out, static_cast<char16_t>(0xd800 + (code >> 10)));
            appendEscapedUnit(out, static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
        } else {
            appendEscapedUnit(out, static_cast<char16_t>(code));
        }
    }
}

// A JSON string in plain ASCII.
std::string jsonText(const std::string& text) {
    std::string out = "\"";
    appendAscii(&out, text, true);
    return out + "\"";
}

// A JSON document in plain ASCII: its strings' other characters as \u escapes.
std::string asciiJson(const std::string& json) {
    std::string out;
    appendAscii(&out, json, false);
    return out;
}

std::string jsonText(const eng::String* text) { return jsonText(text ? text->getString() : std::string()); }

const char* jsonBool(bool value) { return value ? "true" : "false"; }

std::string errorJson(const std::string& message) { return "{\"error\":" + jsonText(message) + "}"; }

std::string puzzleName(const QVGenPuzzle* puzzle) {
    const QVGenFormatHeader* header = puzzle->getHeader();
    return header && header->getName() ? header->getName()->getString() : std::string();
}

}  // namespace

namespace {

// What importing a document found: its identity and name and where it went, or why not.
struct ImportResult {
    std::string id, name, directory, error;
    bool clash = false;  // another document holds the identity already (only with keepOther)
};

// The core's import rule: the document at `path` goes byte for byte to "caf.xml" in the
// directory of the identity the core gives it when it opens it. With `keepOther` a different
// document already there is left alone and reported as a clash instead of replaced.
// The document without its creation date: a generated puzzle made again on another day is
// the same puzzle, and must find the player's save under the identity it had.
std::string withoutCreationDate(const std::string& document) {
    static const std::string open = "<creationDate>", close = "</creationDate>";
    const size_t start = document.find(open);
    if (start == std::string::npos) return document;
    const size_t end = document.find(close, start);
    if (end == std::string::npos) return document;
    return document.substr(0, start) + document.substr(end + close.size());
}

ImportResult importDocument(const std::string& path, bool keepOther) {
    ImportResult result;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::string content;
    eng::FileUtils::ReadOutcome outcome;
    if (!files->getContents(path, &content, eng::FileUtils::kDefaultMaxFileBytes, &outcome)) {
        const char* why = outcome == eng::FileUtils::ReadOutcome::Missing      ? "there is no such file"
                          : outcome == eng::FileUtils::ReadOutcome::NotRegular ? "not a regular file"
                          : outcome == eng::FileUtils::ReadOutcome::TooLarge   ? "too large"
                                                                               : "it cannot be read";
        result.error = "cannot read " + path + ": " + why;
        return result;
    }

    // A puzzle of its own, never the main one, so the open game is not disturbed.
    auto parameters = eng::Dictionary::create();
    parameters->setObject(eng::String::create(path).get(), PUZZLE_PARAM_CAF_XML);
    eng::RefPtr<QVGenPuzzle> probe = eng::makeRef<QVGenPuzzle>();
    probe->readRecordsOnly(parameters.get());
    if (!probe->getPuzzleCaf().first_child() || !probe->getPuzzleType()) {
        result.error = path + " is not a puzzle document";
        return result;
    }
    eng::RefPtr<eng::String> identity = probe->getPuzzleId();
    result.id = identity ? identity->getString() : std::string();
    if (result.id.empty()) {
        result.error = path + " gives no identity (family, variant, serial number)";
        return result;
    }
    // The host names puzzles by Java strings: an identity that is no UTF-8 text would come
    // back from it as another (its bytes replaced), naming a directory that does not exist.
    if (eng::utf16ToUtf8(eng::utf8ToUtf16(result.id)) != result.id) {
        result.error = path + " gives an identity that is not UTF-8 text, which this host cannot name";
        result.id.clear();
        return result;
    }
    result.name = puzzleName(probe.get());
    probe = nullptr;

    eng::RefPtr<eng::String> directory = QVAppUtils::getDataDir(result.id);
    if (!directory || directory->length() == 0) {
        result.error = "the identity " + result.id + " names no directory";
        return result;
    }
    result.directory = directory->getString();
    const std::string target = result.directory + "/caf.xml";
    // The same bytes are there already: leave the file (and its time) alone. A generated
    // puzzle kept from another day differs only in its date and is the same puzzle.
    std::string existing;
    const bool present = files->isFileExist(target) && files->getContents(target, &existing);
    if (present && existing == content) return result;
    if (present && keepOther && withoutCreationDate(existing) == withoutCreationDate(content)) return result;
    if (present && keepOther) {
        result.clash = true;
        result.error = "another puzzle is kept as " + result.id;
        return result;
    }
    if (!files->createDirectory(result.directory) || !files->writeFileAtomically(target, content)) {
        result.error = "cannot write " + target;
    }
    return result;
}

std::string importedJson(const ImportResult& imported) {
    return "{\"id\":" + jsonText(imported.id) + ",\"name\":" + jsonText(imported.name) + ",\"directory\":" +
           jsonText(imported.directory);
}

}  // namespace

std::string DesktopCore::importPuzzle(const std::string& path) {
    const ImportResult imported = importDocument(path, false);
    if (!imported.error.empty()) return errorJson(imported.error);
    return importedJson(imported) + "}";
}

namespace {

// A point of the scene (GL, y up) in the host's view pixels (y down).
void worldPointToViewPixels(const eng::Point& world, float* x, float* y) {
    eng::Director* director = eng::Director::getInstance();
    const eng::Point ui = director->convertToUI(world);
    const eng::GLView* glView = director->getOpenGLView();
    const eng::Point pixels = glView ? glView->convertDesignToView(ui) : ui;
    *x = pixels.x;
    *y = pixels.y;
}

// A rectangle of `node`'s space in view pixels, y down: {"x", "y", "w", "h"} of its
// upper-left corner and size, or null when it is empty.
std::string viewRectJson(const eng::Node* node, const eng::Rect& r) {
    if (!(r.size.width > 0) || !(r.size.height > 0)) return "null";
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    worldPointToViewPixels(node->convertToWorldSpace(eng::Point(r.getMinX(), r.getMaxY())), &x0, &y0);
    worldPointToViewPixels(node->convertToWorldSpace(eng::Point(r.getMaxX(), r.getMinY())), &x1, &y1);
    char text[128];
    std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}", static_cast<double>(x0),
                  static_cast<double>(y0), static_cast<double>(x1 - x0), static_cast<double>(y1 - y0));
    return text;
}

}  // namespace

bool DesktopCore::cellViewPoint(int row, int col, float* x, float* y) {
    const QVGenGuiBoard* view = runningGuiBoard();
    const QVGenModelBoard* board = view ? view->getModelBoard() : nullptr;
    if (!board) return false;
    const int rows = board->getRowsCount();
    const int cols = board->getColsCount();
    const bool besideGrid = (row == rows && col >= 0 && col < cols) || (col == cols && row >= 0 && row < rows);
    if (!besideGrid) {
        if (row < 0 || col < 0 || row >= rows || col >= cols) return false;
        const int index = board->getCellIndex(row, col);
        if (index == board->nullIndex() || index < 0 || index >= board->getCellsCount()) return false;
    }
    // The layout is the view's own: the centre it gives the position, taken to the window.
    eng::RefPtr<QVGenModelPosition> position = QVGenModelPosition::create(row, col);
    worldPointToViewPixels(view->convertToWorldSpace(view->getCellCenterByPosition(position.get())), x, y);
    return true;
}

bool DesktopCore::panelShipViewPoint(int length, float* x, float* y) {
    const auto* view = dynamic_cast<const QVNavGuiBoard*>(runningGuiBoard());
    eng::IntDictionary* panel = view ? view->getShipsPanel() : nullptr;
    auto* ships = panel ? dynamic_cast<eng::Array*>(panel->objectForKey(length)) : nullptr;
    auto* ship = ships && ships->count() > 0 ? dynamic_cast<eng::Array*>(ships->objectAtIndex(0)) : nullptr;
    if (!ship || ship->count() == 0) return false;
    // The middle part of the row's first ship, where a finger would take it.
    auto* sprite = dynamic_cast<eng::Node*>(ship->objectAtIndex(ship->count() / 2));
    if (!sprite || !sprite->getParent()) return false;
    const eng::Rect box = sprite->getBoundingBox();
    const eng::Point middle(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    worldPointToViewPixels(sprite->getParent()->convertToWorldSpace(middle), x, y);
    return true;
}

std::string DesktopCore::stateJson() {
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    if (!puzzle) return "{\"open\":false}";
    auto* board = dynamic_cast<QVNavModelBoard*>(puzzle->getBoard());
    std::string out = "{\"open\":true,\"id\":" + jsonText(puzzle->getPuzzleId().get()) +
                      ",\"name\":" + jsonText(puzzleName(puzzle));
    char number[64];
    std::snprintf(number, sizeof number, ",\"playTime\":%" PRId64, puzzle->getPlayTime());
    out += number;
    // Why the last write of the save and its history failed; empty when it did not.
    out += ",\"saveError\":" + jsonText(puzzle->getLastSaveError());
    // Why the puzzle did not open although it is there (another process has it open).
    out += ",\"openRefusal\":" + jsonText(puzzle->getOpenRefusal());
    if (!board) return out + ",\"board\":false}";
    const int rows = board->getRowsCount();
    const int cols = board->getColsCount();
    out += ",\"rows\":" + std::to_string(rows) + ",\"cols\":" + std::to_string(cols);
    // Row after row, one value per column; a hole in the board is null.
    std::string cells = "[", marks = "[";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int index = board->getCellIndex(r, c);
            const bool hole = index == board->nullIndex() || index < 0 || index >= board->getCellsCount();
            if (r || c) {
                cells += ",";
                marks += ",";
            }
            cells += hole ? "null" : std::to_string(board->getCellCurrent(index));
            marks += hole ? "null" : std::to_string(board->getCellPencilmark(index));
        }
    }
    out += ",\"cells\":" + cells + "],\"marks\":" + marks + "]";
    out += std::string(",\"hasUndo\":") + jsonBool(board->hasUndo()) + ",\"hasRedo\":" + jsonBool(board->hasRedo()) +
           ",\"solved\":" + jsonBool(board->getIsSolved()) + ",\"cleared\":" + jsonBool(board->getIsCleared()) +
           ",\"errors\":" + std::to_string(board->getErrorsInPuzzle());
    // The board view's zoom and offset, as its view-state document keeps them.
    if (const QVGenGuiBoard* view = runningGuiBoard()) {
        char viewState[160];
        std::snprintf(viewState, sizeof viewState, ",\"view\":{\"scale\":%.4f,\"x\":%.2f,\"y\":%.2f}",
                      static_cast<double>(view->getScale()), static_cast<double>(view->getPosition().x),
                      static_cast<double>(view->getPosition().y));
        out += viewState;
        // Where the board with its clues and the ships panel lie on the surface.
        if (const auto* shipView = dynamic_cast<const QVNavGuiBoard*>(view)) {
            out += ",\"frame\":" + viewRectJson(shipView, shipView->getClueBoardRect());
            const eng::Node* panel = shipView->getChildByTag(QVNavGuiBoard::kTagShipsPanel);
            out += ",\"panel\":" + (panel ? viewRectJson(panel, shipView->getShipsPanelRect()) : std::string("null"));
        }
    }
    // The surface the core draws on, in view pixels.
    if (const eng::GLView* glView = eng::Director::getInstance()->getOpenGLView()) {
        char surface[96];
        std::snprintf(surface, sizeof surface, ",\"surface\":{\"w\":%.0f,\"h\":%.0f}",
                      static_cast<double>(glView->getFrameSize().width),
                      static_cast<double>(glView->getFrameSize().height));
        out += surface;
    }
    return out + "}";
}

unsigned DesktopCore::drawCallsLastFrame() { return eng::Director::getInstance()->getDrawCallsLastFrame(); }

std::string DesktopCore::hintJson() {
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    const auto* board = puzzle ? dynamic_cast<const QVNavModelBoard*>(puzzle->getBoard()) : nullptr;
    if (!board) return errorJson("no puzzle is open");
    return asciiJson(QVNavHint::jsonForBoard(board));
}

namespace {

// The serial numbers a generated puzzle may take: one per seed and level (the size is in
// the identity's variant), and the next ones of the same level when that one is taken.
constexpr unsigned long long kSerialLevels = QVNavGenerator::kMaxLevel;
constexpr unsigned long long kSerials = 1000000;
constexpr int kSerialTries = 64;

std::string serialText(unsigned long long serial) {
    char text[16];
    std::snprintf(text, sizeof text, "%06llu", serial % kSerials);
    return text;
}

std::string fleetText(const std::vector<int>& fleet, const char* separator) {
    std::string text;
    for (int length : fleet) text += (text.empty() ? "" : separator) + std::to_string(length);
    return text;
}

// The puzzle's name: size, level and seed, and the ship lengths when they are not the size's
// default (so two puzzles of one seed and different fleets can be told apart).
std::string generatedName(const DesktopMadePuzzle& made) {
    static const char* const kLevelNames[] = {"", "very easy", "easy", "medium", "hard"};
    char text[96];
    std::snprintf(text, sizeof text, "Fleet %dx%d, %s", made.rows, made.cols, kLevelNames[made.grade]);
    std::string name = text;
    if (made.fleet != QVNavGenerator::defaultFleet(made.rows, made.cols)) name += ", ships " + fleetText(made.fleet, " ");
    return name + " (seed " + std::to_string(made.seed) + ")";
}

// Empty when `made` can be a document: what the generator makes, and nothing a caller of the
// entry point could have changed on the way (its cells are written into the data directory).
std::string madePuzzleProblem(const DesktopMadePuzzle& made) {
    if (made.rows < QVNavGenerator::kMinSide || made.rows > QVNavGenerator::kMaxSide ||
        made.cols < QVNavGenerator::kMinSide || made.cols > QVNavGenerator::kMaxSide) {
        return "the made puzzle's size " + std::to_string(made.rows) + "x" + std::to_string(made.cols) +
               " is not one the generator makes";
    }
    if (made.grade < 1 || made.grade > QVNavGenerator::kMaxLevel) {
        return "the made puzzle's level " + std::to_string(made.grade) + " is not one the generator makes";
    }
    if (made.source.size() != static_cast<size_t>(made.rows) * static_cast<size_t>(made.cols)) {
        return "the made puzzle has " + std::to_string(made.source.size()) + " cells, not " +
               std::to_string(made.rows * made.cols);
    }
    for (int value : made.source) {
        // A made puzzle is solved in full: water and ship parts, given or not.
        if (!qvnav::isWater(value) && !qvnav::isShip(value)) {
            return "the made puzzle holds the cell value " + std::to_string(value);
        }
    }
    return {};
}

}  // namespace

std::vector<int> DesktopCore::defaultFleet(int rows, int cols) {
    // Only sizes the generator makes have a fleet: anything else would be a fleet of cells
    // counted past any board (and past memory).
    if (rows < QVNavGenerator::kMinSide || rows > QVNavGenerator::kMaxSide || cols < QVNavGenerator::kMinSide ||
        cols > QVNavGenerator::kMaxSide)
        return {};
    return QVNavGenerator::defaultFleet(rows, cols);
}

DesktopMadePuzzle DesktopCore::makePuzzle(int rows, int cols, const std::vector<int>& fleet, int level,
                                          unsigned long long seed) {
    QVNavGeneratorOptions options;
    options.rows = rows;
    options.cols = cols;
    options.fleet = fleet;
    options.level = level;
    options.seed = seed;
    DesktopMadePuzzle made;
    made.rows = rows;
    made.cols = cols;
    made.seed = seed;
    // The generator checks the options first and says what is wrong with them.
    const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
    made.attempts = generated.attempts;
    if (!generated.ok) {
        made.error = generated.failure;
        return made;
    }
    made.grade = generated.grade;
    made.given = generated.givenCount;
    made.fleet = fleet.empty() ? QVNavGenerator::defaultFleet(rows, cols) : fleet;
    made.source = generated.source;
    return made;
}

std::string DesktopCore::madePuzzleJson(const DesktopMadePuzzle& made) {
    if (!made.error.empty()) return errorJson(made.error);
    return "{\"rows\":" + std::to_string(made.rows) + ",\"cols\":" + std::to_string(made.cols) +
           ",\"grade\":" + std::to_string(made.grade) + ",\"seed\":" + std::to_string(made.seed) +
           ",\"given\":" + std::to_string(made.given) + ",\"attempts\":" + std::to_string(made.attempts) +
           ",\"fleet\":[" + fleetText(made.fleet, ",") + "],\"source\":[" + fleetText(made.source, ",") + "]}";
}

std::string DesktopCore::keepMadePuzzle(const DesktopMadePuzzle& made) {
    if (!made.error.empty()) return errorJson(made.error);
    const std::string problem = madePuzzleProblem(made);
    if (!problem.empty()) return errorJson(problem);
    // What the generator's document is made of: the size, the cells, the level and the seed.
    QVNavGeneratedPuzzle generated;
    generated.ok = true;
    generated.puzzle.rows = made.rows;
    generated.puzzle.cols = made.cols;
    generated.puzzle.fleet = made.fleet;
    generated.source = made.source;
    generated.grade = made.grade;
    generated.seed = made.seed;
    int given = 0;
    for (int value : made.source) given += qvnav::isGiven(value) ? 1 : 0;
    generated.givenCount = given;

    // The document goes through the import rule from a file of the data directory's own,
    // removed afterwards. A serial held by another document is never written over (its
    // player's save belongs to that puzzle): the next serial of the level is taken.
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string staging = files->getWritablePath() + "generated-puzzle.xml";
    const std::string name = generatedName(made);
    const unsigned long long first = (made.seed % (kSerials / kSerialLevels)) * kSerialLevels +
                                     static_cast<unsigned long long>(made.grade - 1);
    ImportResult imported;
    for (int attempt = 0; attempt < kSerialTries; ++attempt) {
        const std::string serial = serialText(first + kSerialLevels * static_cast<unsigned long long>(attempt));
        if (!files->writeFileAtomically(staging, QVNavGenerator::documentXml(generated, serial, name))) {
            return errorJson("cannot write " + staging);
        }
        imported = importDocument(staging, true);
        if (!imported.clash) break;
    }
    files->removeFile(staging);
    if (!imported.error.empty()) return errorJson(imported.error);
    return importedJson(imported) + ",\"grade\":" + std::to_string(made.grade) +
           ",\"seed\":" + std::to_string(made.seed) + ",\"given\":" + std::to_string(given) + "}";
}

std::string DesktopCore::generatePuzzle(int rows, int cols, const std::vector<int>& fleet, int level,
                                        unsigned long long seed) {
    return keepMadePuzzle(makePuzzle(rows, cols, fleet, level, seed));
}

std::string DesktopCore::puzzleSummaryJson(const std::string& puzzlePath, const std::string& savePath) {
    return asciiJson(QVNavPuzzleSummary::json(puzzlePath, savePath));
}
