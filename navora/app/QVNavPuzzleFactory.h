#pragma once
// The ship game's factory: its board model and its puzzle and save records.
#include "generic/app/QVGenPuzzleFactory.h"
#include "generic/gui/QVGenGuiBoard.h"

class QVNavPuzzleFactory : public QVGenPuzzleFactory {
public:
    QVNavPuzzleFactory() = default;
    ~QVNavPuzzleFactory() override;

    // Makes a ship-game factory the shared one; the shared slot holds its only reference.
    static void initSharedFactory();

    // A QVNavModelBoard, not yet initialised.
    eng::RefPtr<QVGenModelBoard> createModelBoard() override;
    // A QVNavFormatPuzzle.
    eng::RefPtr<QVGenFormatPuzzle> createFormatPuzzle() override;
    // A QVNavFormatSave.
    eng::RefPtr<QVGenFormatSave> createFormatSave() override;
    // A QVNavGuiBoard, constructed only: the caller initialises it (init()) before use, or
    // makes the view with QVNavGuiBoard::create() instead.
    virtual eng::RefPtr<QVGenGuiBoard> createGuiBoard();
};
