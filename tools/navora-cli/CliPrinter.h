#pragma once
// Prints the open puzzle as a player sees it: a readable grid with the row and column
// numbers, or one JSON object. Sets are printed in ascending order, ship lists in the
// model's order.
#include <string>

class QVGenPuzzle;
class QVNavModelBoard;

class CliPrinter {
public:
    static std::string text(QVGenPuzzle* puzzle, QVNavModelBoard* board);
    static std::string json(QVGenPuzzle* puzzle, QVNavModelBoard* board);
};
