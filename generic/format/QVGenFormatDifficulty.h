#pragma once
// Difficulty levels of the puzzle header: 1 (ultra easy) to 7 (very hard); 0 means the level
// is not known.
#include "engine/base/Array.h"

class QVGenFormatDifficulty {
public:
    QVGenFormatDifficulty() = delete;

    static int getMinValue() { return 1; }
    static int getMaxValue() { return 7; }
    // The eight level names, index 0 ("Not available") to 7, as string objects; made on first
    // use and kept for the life of the process.
    static eng::Array* getNames();
};
