/*
 * Turns small text pictures into puzzle and save documents, opens boards from them, and turns a
 * board's state back into text that a test can compare. A picture becomes numbers in
 * solutionValues or currentValues, a document in puzzleXml or saveXml, and a board in
 * makeBoardFromXml. Picture, placement rows and board must agree on row-by-row indexes, with the
 * widest solution row setting the column count. The random builders depend on their arguments
 * alone, so a failing case can be made again.
 */
#include "tests/navora/ShipGrid.h"

#include <pugixml.hpp>

#include <algorithm>
#include <random>
#include <sstream>

#include "engine/base/Value.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/records/QVNavFormatPuzzle.h"
#include "navora/records/QVNavFormatSave.h"

namespace ship_test {

namespace {

// Shorter rows count as padded, because at() reads past their end as '.': {"#.", "S"} is 2 columns
// wide and its last cell is water. An empty picture gives 0.
int columnsOf(const Picture& rows) {
    size_t widest = 0;
    for (const auto& row : rows) widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}

// Positions off the picture, negative ones included, read as '.', so randomSolution can ask for
// the neighbours of border cells without checks of its own.
char at(const Picture& rows, int r, int c) {
    if (r < 0 || r >= static_cast<int>(rows.size())) return '.';
    const std::string& row = rows[static_cast<size_t>(r)];
    return c >= 0 && c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : '.';
}

int solutionValue(char ch) {
    switch (ch) {
        case '#': return qvnav::toInt(QVNavCellValue::Ship);
        case 'S': return qvnav::toInt(QVNavCellValue::GivenShip);
        case 'W': return qvnav::toInt(QVNavCellValue::GivenWater);
        default: return qvnav::toInt(QVNavCellValue::Water);
    }
}

std::string joined(const std::vector<int>& values) {
    std::ostringstream out;
    for (size_t i = 0; i < values.size(); ++i) out << (i ? " " : "") << values[i];
    return out.str();
}

}  // namespace

// The result holds rows times columns values even for ragged rows, which currentValues relies on
// when it indexes by r * cols + c. {"#.", "S"} becomes 2 1 -2 1.
std::vector<int> solutionValues(const Picture& solution) {
    std::vector<int> values;
    const int cols = columnsOf(solution);
    for (int r = 0; r < static_cast<int>(solution.size()); ++r)
        for (int c = 0; c < cols; ++c) values.push_back(solutionValue(at(solution, r, c)));
    return values;
}

// Starts from the solution's values so that given cells can be recognised, then overwrites the
// open ones. The solution sets the size: extra cells in `current` are ignored and lacking ones
// become Empty. Solution "#S." with current "~##" gives 1 -2 2.
std::vector<int> currentValues(const Picture& solution, const Picture& current) {
    std::vector<int> values = solutionValues(solution);
    const int cols = columnsOf(solution);
    for (int r = 0; r < static_cast<int>(solution.size()); ++r) {
        for (int c = 0; c < cols; ++c) {
            int& value = values[static_cast<size_t>(r * cols + c)];
            if (qvnav::isGiven(value)) continue;  // given cells keep their given value
            switch (at(current, r, c)) {
                case '#': value = qvnav::toInt(QVNavCellValue::Ship); break;
                case '~': value = qvnav::toInt(QVNavCellValue::Water); break;
                // '.' is water in a solution but Empty here, so the solution's value must be
                // replaced even where nothing was placed.
                default: value = qvnav::toInt(QVNavCellValue::Empty); break;
            }
        }
    }
    return values;
}

std::string puzzleXml(const Picture& solution) {
    const int rows = static_cast<int>(solution.size());
    const int cols = columnsOf(solution);
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<puzzle>\n<header>\n"
        << "<guid>test</guid><serialNumber>1</serialNumber>\n"
        << "<formatVersion major=\"1\" minor=\"0\"/>\n"
        << "<code family=\"NAV\" variant=\"T\" model=\"test\"/>\n"
        << "</header>\n<data>\n<source>" << joined(solutionValues(solution)) << "</source>\n"
        << "<placement>\n";
    // The placement holds indexes into the source, so they must follow the order in which
    // solutionValues pushes. With 3 columns, row 1 lists 3 4 5.
    for (int r = 0; r < rows; ++r) {
        std::vector<int> indexes;
        for (int c = 0; c < cols; ++c) indexes.push_back(r * cols + c);
        out << "<row y=\"" << r << "\">" << joined(indexes) << "</row>\n";
    }
    out << "</placement>\n<dimensions width=\"" << cols << "\" height=\"" << rows << "\"/>\n"
        << "</data>\n</puzzle>\n";
    return out.str();
}

// An empty `current` gives an empty source element rather than a grid of Empty cells, so a save
// can carry just marks or the solved flag. The number of marks is not compared with the grid.
std::string saveXml(const Picture& solution, const SaveState& state) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n"
        << "<ssavn:save xmlns:ssavn=\"test.invalid/xsd/puzzle/save\">\n<header>\n"
        << "<time firstSave=\"2026-12-23T10:00:00Z\" lastSave=\"2026-12-23T10:05:00Z\" total=\"300\"/>\n"
        << "<flags solved=\"" << (state.solved ? "true" : "false") << "\"/>\n"
        << "<code familyRef=\"NAV\" variantRef=\"T\" memberRef=\"\" serial=\"1\"/>\n"
        << "</header>\n<data>\n<source>"
        << (state.current.empty() ? std::string() : joined(currentValues(solution, state.current)))
        << "</source>\n<pencilMarks>" << joined(state.marks) << "</pencilMarks>\n</data>\n"
        << "</ssavn:save>\n";
    return out.str();
}

// Parse results and `error` are left unread, so a damaged document goes on to init as whatever the
// record took from it.
eng::RefPtr<QVNavModelBoard> makeBoardFromXml(const std::string& puzzle, const std::string& save) {
    auto puzzleRecord = eng::makeRef<QVNavFormatPuzzle>();
    pugi::xml_document puzzleDocument;
    puzzleDocument.load_string(puzzle.c_str());
    eng::RefPtr<eng::String> error;
    puzzleRecord->fromXML(puzzleDocument.document_element(), &error);

    auto saveRecord = eng::makeRef<QVNavFormatSave>();
    // Without save text the record stays as constructed, and init still gets a record rather than
    // null.
    if (!save.empty()) {
        pugi::xml_document saveDocument;
        saveDocument.load_string(save.c_str());
        saveRecord->fromXML(saveDocument.document_element(), &error);
    }
    auto board = QVNavModelBoard::create();
    board->init(puzzleRecord->getData(), saveRecord.get());
    return board;
}

eng::RefPtr<QVNavModelBoard> makeBoard(const Picture& solution, const SaveState& state) {
    // Any one part of the state is enough for a save to be written. A `current` of {""} has one
    // row and so counts as present: its save has Empty in all open cells.
    const bool hasSave = !state.current.empty() || !state.marks.empty() || state.solved;
    return makeBoardFromXml(puzzleXml(solution), hasSave ? saveXml(solution, state) : std::string());
}

eng::RefPtr<QVNavModelBoard> makeBoard(const Picture& solution, const Picture& current) {
    SaveState state;
    state.current = current;
    return makeBoard(solution, state);
}

std::string currentPicture(const QVNavModelBoard* board) {
    std::string out;
    for (int r = 0; r < board->getRowsCount(); ++r) {
        if (r) out += '\n';
        for (int c = 0; c < board->getColsCount(); ++c) {
            const int index = board->getCellIndex(r, c);
            // Tested before getCellCurrent, so a gap in the layout never reaches the cell lookup.
            // The blank keeps later columns in place.
            if (index < 0 || index >= board->getCellsCount()) {
                out += ' ';
                continue;
            }
            switch (board->getCellCurrent(index)) {
                case qvnav::toInt(QVNavCellValue::Empty): out += '.'; break;
                case qvnav::toInt(QVNavCellValue::Water): out += '~'; break;
                case qvnav::toInt(QVNavCellValue::Ship): out += '#'; break;
                case qvnav::toInt(QVNavCellValue::GivenWater): out += 'W'; break;
                case qvnav::toInt(QVNavCellValue::GivenShip): out += 'S'; break;
                default: out += '?'; break;
            }
        }
    }
    return out;
}

// A null set counts as empty, and a position with a negative index shows '.', so rows keep the
// board's full width.
std::string cellsPicture(const QVNavModelBoard* board, const QVGenModelIntSet* set) {
    std::string out;
    for (int r = 0; r < board->getRowsCount(); ++r) {
        if (r) out += '\n';
        for (int c = 0; c < board->getColsCount(); ++c) {
            const int index = board->getCellIndex(r, c);
            out += set && index >= 0 && set->containsValue(index) ? 'x' : '.';
        }
    }
    return out;
}

// Rows are not padded here, so an expected picture must be spelled out at the board's full width
// to equal the text of cellsPicture.
std::string picture(const Picture& rows) {
    std::string out;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r) out += '\n';
        for (char ch : rows[r]) out += ch == 'x' ? 'x' : '.';
    }
    return out;
}

// Walks the picture's own shape, so short or missing rows mark nothing. An 'x' should stand on a
// position that has a cell, since its index is added as the board returns it.
eng::RefPtr<QVGenModelIntSet> cellsOf(const QVNavModelBoard* board, const Picture& marked) {
    auto set = QVGenModelIntSet::create();
    for (int r = 0; r < static_cast<int>(marked.size()); ++r)
        for (int c = 0; c < static_cast<int>(marked[static_cast<size_t>(r)].size()); ++c)
            if (marked[static_cast<size_t>(r)][static_cast<size_t>(c)] == 'x')
                set->addValue(board->getCellIndex(r, c));
    return set;
}

// Both ends are included: columns 1 to 3 add three cells. With fromCol past toCol the set stays
// empty.
eng::RefPtr<QVGenModelIntSet> rowRun(const QVNavModelBoard* board, int row, int fromCol, int toCol) {
    auto set = QVGenModelIntSet::create();
    for (int c = fromCol; c <= toCol; ++c) set->addValue(board->getCellIndex(row, c));
    return set;
}

eng::RefPtr<QVGenModelIntSet> colRun(const QVNavModelBoard* board, int col, int fromRow, int toRow) {
    auto set = QVGenModelIntSet::create();
    for (int r = fromRow; r <= toRow; ++r) set->addValue(board->getCellIndex(r, col));
    return set;
}

// An entry that is null or of another type is written out instead of skipped, so positions still
// match the list's. A null list gives no texts.
std::vector<std::string> shipsText(const eng::Array* ships) {
    std::vector<std::string> out;
    if (!ships) return out;
    for (const auto& ship : *ships) {
        auto* set = dynamic_cast<QVGenModelIntSet*>(ship.get());
        out.push_back(set ? set->description()->getString() : "null");
    }
    return out;
}

// Takes remainders of mt19937 output rather than a library distribution, whose results may differ
// between standard libraries, so a seed gives the same grid with any of them. Each length must fit
// both sides of the board, because the direction is drawn before the start.
Picture randomSolution(int rows, int cols, const std::vector<int>& fleet, unsigned seed,
                       int givenEvery) {
    std::mt19937 random(seed);
    Picture grid(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.'));
    // Looks at the cell and its eight neighbours, so ships cannot touch even at corners. '#' is
    // the one mark tested, which is why givens are added after all ships are placed.
    auto free = [&](int r, int c) {
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (at(grid, r + dr, c + dc) == '#') return false;
        return true;
    };
    for (int length : fleet) {
        // A ship that finds no room in 200 tries is left out and the next length is tried. Long
        // ships placed first in `fleet` get the emptier board.
        for (int attempt = 0; attempt < 200; ++attempt) {
            const bool vertical = random() % 2 == 0;
            // rows - length + 1 counts the starts that keep the ship on the board: 10 rows and
            // length 4 give 7, so r0 is 0 to 6 and the last part lies at row 9 at most.
            const int r0 = static_cast<int>(random() % static_cast<unsigned>(vertical ? rows - length + 1 : rows));
            const int c0 = static_cast<int>(random() % static_cast<unsigned>(vertical ? cols : cols - length + 1));
            bool fits = true;
            for (int k = 0; k < length && fits; ++k)
                fits = free(vertical ? r0 + k : r0, vertical ? c0 : c0 + k);
            if (!fits) continue;
            // Written after the whole run has been tested, so a rejected try leaves no parts
            // behind and a ship's own cells do not block it.
            for (int k = 0; k < length; ++k)
                grid[static_cast<size_t>(vertical ? r0 + k : r0)][static_cast<size_t>(vertical ? c0 : c0 + k)] = '#';
            break;
        }
    }
    if (givenEvery > 0)
        for (auto& row : grid)
            for (char& ch : row)
                if (random() % static_cast<unsigned>(givenEvery) == 0) ch = ch == '#' ? 'S' : 'W';
    return grid;
}

// The generator is the caller's and moves on by one draw per cell, so successive calls go on with
// its sequence. `alphabet` needs at least one letter, as its length is the divisor. Repeated
// letters raise their share: "##..S" gives ship 2 times in 5.
Picture randomPicture(std::mt19937* random, int rows, int cols, const char* alphabet) {
    const std::string letters(alphabet);
    Picture picture(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.'));
    for (auto& row : picture)
        for (char& ch : row) ch = letters[(*random)() % letters.size()];
    return picture;
}

Picture randomPlay(const Picture& solution, unsigned seed, int placedPercent) {
    std::mt19937 random(seed);
    Picture play = solution;
    for (auto& row : play) {
        for (char& ch : row) {
            if (ch == 'S' || ch == 'W') continue;
            const bool ship = ch == '#';
            ch = '.';
            // The draw is 0 to 99, so a placedPercent of 0 leaves all open cells empty and 100
            // fills them all.
            if (static_cast<int>(random() % 100) >= placedPercent) continue;
            const bool right = random() % 100 < 85;
            // Equality picks the true mark when `right` holds and the opposite one otherwise:
            // water (ship false) with right false gives '#'. About 15 in 100 placed cells come out
            // wrong.
            ch = (ship == right) ? '#' : '~';
        }
    }
    return play;
}

}  // namespace ship_test

namespace ship_test {

// Texts go in unescaped and unchecked, so a test can pass a width that is no number or too few
// tokens.
std::string puzzleXmlFromParts(const std::string& sourceTokens, const std::vector<std::string>& rowTokens,
                               const std::string& width, const std::string& height) {
    std::ostringstream out;
    out << "<puzzle><header><formatVersion major=\"1\" minor=\"0\"/>"
        << "<code family=\"NAV\" variant=\"T\" model=\"test\"/></header><data>"
        << "<source>" << sourceTokens << "</source><placement>";
    for (size_t r = 0; r < rowTokens.size(); ++r)
        out << "<row y=\"" << r << "\">" << rowTokens[r] << "</row>";
    out << "</placement><dimensions width=\"" << width << "\" height=\"" << height << "\"/>"
        << "</data></puzzle>";
    return out.str();
}

std::string saveXmlFromParts(const std::string& sourceTokens, const std::string& markTokens, bool solved) {
    std::ostringstream out;
    out << "<ssavn:save xmlns:ssavn=\"test.invalid/xsd/puzzle/save\"><header>"
        << "<time firstSave=\"\" lastSave=\"\" total=\"60\"/>"
        << "<flags solved=\"" << (solved ? "true" : "false") << "\"/>"
        << "<code familyRef=\"NAV\" variantRef=\"T\" memberRef=\"\" serial=\"1\"/></header>"
        << "<data><source>" << sourceTokens << "</source><pencilMarks>" << markTokens
        << "</pencilMarks></data></ssavn:save>";
    return out.str();
}

// The space is written before the gap test, so a gap still takes up a column.
std::string layout(const QVNavModelBoard* board) {
    std::ostringstream out;
    for (int r = 0; r < board->getRowsCount(); ++r) {
        if (r) out << '|';
        for (int c = 0; c < board->getColsCount(); ++c) {
            const int index = board->getCellIndex(r, c);
            if (c) out << ' ';
            if (index < 0 || index >= board->getCellsCount()) out << '-';
            else out << index;
        }
    }
    return out.str();
}

// `this` is both the observer key and the callback's target, so the subscriptions are tied to this
// object's address and the destructor must remove them under the same key.
Recorder::Recorder() {
    for (const char* name : {NOTIFY_SOLVED, NOTIFY_CLEARED, NOTIFY_CELL_CHANGED, NOTIFY_PENCILMARKS,
                             NOTIFY_GROUP_START, NOTIFY_GROUP_END, NOTIFY_UNDO_START, NOTIFY_UNDO_END,
                             NOTIFY_REDO_START, NOTIFY_REDO_END}) {
        eng::NotificationCenter::getInstance()->addObserver(this, name, [this](eng::Ref* object) {
            auto* update = dynamic_cast<QVGenModelUpdateNotification*>(object);
            // A notification posted with another kind of object, or with none, leaves no event.
            if (!update) return;
            auto value = [](eng::Ref* v) {
                auto* number = dynamic_cast<eng::Integer*>(v);
                return number ? number->getValue() : -999;
            };
            // Name and numbers are copied, so events stay readable after the notification is gone.
            events.push_back({update->getName()->getString(), update->getCellIndex(),
                              value(update->getOldValue()), value(update->getNewValue())});
        });
    }
}

Recorder::~Recorder() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

// Keeps order of arrival and repeats, so a test can compare a whole sequence.
std::vector<std::string> Recorder::names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
}

}  // namespace ship_test
