#pragma once
// Ship boards written as small pictures, one character per cell, for the tests.
//
// A solution picture:   '.' water   '#' ship cell   'S' given ship part   'W' given water
// A player's picture:   '.' empty   '~' water       '#' ship part placed
//                       'S' and 'W' stand for the given cells (which show their given value
//                       whatever the picture says there).
// Cell indexes run row by row: the cell at (r, c) is r * columns + c.
//
// Boards are built the way a puzzle is opened: a puzzle document and a save document are
// written as XML, read by the records and handed to QVNavModelBoard::init.
#include <random>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "generic/model/QVGenModelIntSet.h"
#include "navora/model/QVNavModelBoard.h"

namespace ship_test {

using Picture = std::vector<std::string>;

struct SaveState {
    Picture current;          // empty: the save has no cell values
    std::vector<int> marks;   // pencil marks by cell index
    bool solved = false;
};

// The puzzle document ("caf.xml") of a solution picture.
std::string puzzleXml(const Picture& solution);
// The save document ("save.xml") of a player's picture.
std::string saveXml(const Picture& solution, const SaveState& state);
// Document values of the pictures, by cell index.
std::vector<int> solutionValues(const Picture& solution);
std::vector<int> currentValues(const Picture& solution, const Picture& current);

// A board opened from the two documents (no save when `current` is empty).
eng::RefPtr<QVNavModelBoard> makeBoard(const Picture& solution, const Picture& current = {});
eng::RefPtr<QVNavModelBoard> makeBoard(const Picture& solution, const SaveState& state);
// A board opened from document texts as they are (for damaged documents).
eng::RefPtr<QVNavModelBoard> makeBoardFromXml(const std::string& puzzle, const std::string& save);

// The player's grid as a picture, rows joined by '\n' ('.' empty, '~', '#', 'W', 'S'; '?' for
// any other value, ' ' for a position without a cell).
std::string currentPicture(const QVNavModelBoard* board);
// The cells of `set` marked 'x' on a board-sized picture of '.', rows joined by '\n'. The
// usual way to state an expected set of cells.
std::string cellsPicture(const QVNavModelBoard* board, const QVGenModelIntSet* set);
// The same from an expected picture: rows joined by '\n' ('x' marks a cell, anything else
// does not).
std::string picture(const Picture& rows);
// The cells marked 'x' in a picture.
eng::RefPtr<QVGenModelIntSet> cellsOf(const QVNavModelBoard* board, const Picture& marked);
// Cells of a row from column `fromCol` to `toCol`, or of a column, as a run for the search.
eng::RefPtr<QVGenModelIntSet> rowRun(const QVNavModelBoard* board, int row, int fromCol, int toCol);
eng::RefPtr<QVGenModelIntSet> colRun(const QVNavModelBoard* board, int col, int fromRow, int toRow);
// Each ship of a ship list as "[i,j,...]", in the list's order.
std::vector<std::string> shipsText(const eng::Array* ships);

// A random solved fleet on a rows x cols board (straight ships that never touch, lengths
// from `fleet`, as many as fit), with about one cell in `givenEvery` given.
Picture randomSolution(int rows, int cols, const std::vector<int>& fleet, unsigned seed,
                       int givenEvery = 12);
// A picture of random letters of `alphabet`: with a solution alphabet such as "##..S",
// dense long runs, bends, combs and given parts of every shape.
Picture randomPicture(std::mt19937* random, int rows, int cols, const char* alphabet);
// A mid-game grid for that solution: about `placedPercent` of the open cells placed, a few
// of them wrong.
Picture randomPlay(const Picture& solution, unsigned seed, int placedPercent = 50);

}  // namespace ship_test

#include "engine/event/NotificationCenter.h"
#include "generic/model/QVGenModelUpdateNotification.h"

namespace ship_test {

// Documents written from raw parts, for damaged-document tests.
std::string puzzleXmlFromParts(const std::string& sourceTokens, const std::vector<std::string>& rowTokens,
                               const std::string& width, const std::string& height);
std::string saveXmlFromParts(const std::string& sourceTokens, const std::string& markTokens, bool solved);
// The grid's cell indexes, rows joined by '|', "-" for a position without a cell:
// "0 1 2|3 - 5".
std::string layout(const QVNavModelBoard* board);

// Records the board notifications (and pencil-mark notifications) posted while it lives.
class Recorder {
public:
    struct Event {
        std::string name;
        int cellIndex;
        int oldValue;   // -999 when the notification carries none
        int newValue;
    };
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    std::vector<std::string> names() const;
    std::vector<Event> events;
};

}  // namespace ship_test
