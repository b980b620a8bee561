#pragma once
// Helpers shared by the files of QVNavModelBoard (QVNavModelBoard*.cpp) and by nothing else.
#include <cstdarg>
#include <string>

#include "engine/base/StringFormat.h"
#include "engine/base/Value.h"
#include "engine/platform/Log.h"
#include "generic/base/QVAppBaseUtils.h"

namespace qvnav_board {

// The data types of the history entries the board records.
inline const char* const kMarkDataType = "mark";
inline const char* const kDefaultDataType = "default";

// A rejected or disagreeing part of a document: a warning, and the board goes on without it.
__attribute__((format(printf, 1, 2))) inline void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = eng::formatText(format, args);
    va_end(args);
    eng::logText(eng::LOG_WARN, QVAppBaseUtils::getLogTag(), text);
}

// A token of a document list (string object) or a stored value (integer object) as a number;
// malformed text reads as 0.
inline int tokenValue(const eng::Ref* token) {
    if (auto* text = dynamic_cast<const eng::String*>(token)) return text->intValue();
    if (auto* number = eng::asInteger(token)) return number->getValue();
    return 0;
}

// Neighbour offsets (row, column) in the orders the rules try them.
struct Offset {
    int dRow, dCol;
};
// up-left, down-left, down-right, up-right
inline constexpr Offset kDiagonals[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
// up, down, left, right
inline constexpr Offset kUpDownLeftRight[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// left, right, up, down
inline constexpr Offset kLeftRightUpDown[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// The order of a ship's cells: row ascending, then column ascending.
inline bool cellComesBefore(int row1, int col1, int row2, int col2) {
    if (row1 != row2) return row1 < row2;
    return col1 < col2;
}

}  // namespace qvnav_board
