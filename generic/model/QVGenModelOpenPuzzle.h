#pragma once
// What the model needs to know of the open puzzle: its identity (the header the save record
// refers to and the identifier its files are kept under) and its play time. The application
// layer's puzzle implements it and installs the main puzzle here while it is open, so the
// model asks without depending on the layer above it.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "generic/format/QVGenFormatHeader.h"

class QVGenModelOpenPuzzle {
public:
    // The puzzle record's header; null when there is no puzzle record.
    virtual QVGenFormatHeader* getHeader() const = 0;
    // The name the host knows the puzzle by; the empty text when it has none.
    virtual eng::RefPtr<eng::String> getPuzzleId() const = 0;
    // Seconds played so far.
    virtual int64_t getPlayTime() const = 0;

    // The open puzzle, or null while none is open.
    static QVGenModelOpenPuzzle* current();
    // Makes `puzzle` the open puzzle (null: none). The caller keeps it alive while installed
    // and removes it before it goes away.
    static void install(QVGenModelOpenPuzzle* puzzle);

protected:
    ~QVGenModelOpenPuzzle() = default;
};
