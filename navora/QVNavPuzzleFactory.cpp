/*
 * Supplies the ship game's board model, record formats and board view through the generic base
 * types, and can install an instance of itself as the shared factory.
 */
#include "navora/QVNavPuzzleFactory.h"

#include "navora/QVNavFormatPuzzle.h"
#include "navora/QVNavFormatSave.h"
#include "navora/QVNavGuiBoard.h"
#include "navora/QVNavModelBoard.h"

QVNavPuzzleFactory::~QVNavPuzzleFactory() = default;

void QVNavPuzzleFactory::initSharedFactory() {
    // The creator's handle goes out of scope here, leaving the slot the only owner.
    eng::RefPtr<QVNavPuzzleFactory> factory = eng::makeRef<QVNavPuzzleFactory>();
    // Only a raw pointer is passed, so the slot has to take its own reference before the local
    // handle ends.
    setSharedFactory(factory.get());
}

eng::RefPtr<QVGenModelBoard> QVNavPuzzleFactory::createModelBoard() {
    return QVNavModelBoard::create();
}

eng::RefPtr<QVGenFormatPuzzle> QVNavPuzzleFactory::createFormatPuzzle() {
    return QVNavFormatPuzzle::create();
}

eng::RefPtr<QVGenFormatSave> QVNavPuzzleFactory::createFormatSave() {
    return QVNavFormatSave::create();
}

eng::RefPtr<QVGenGuiBoard> QVNavPuzzleFactory::createGuiBoard() {
    return eng::makeRef<QVNavGuiBoard>();
}
