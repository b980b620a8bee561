/*
 * Supplies the ship game's own model, view and document records through the generic factory's
 * interface, so generic code can build a puzzle without naming these types. initSharedFactory()
 * has to run before anything asks the shared factory for one of them.
 */
#include "navora/app/QVNavPuzzleFactory.h"

#include "navora/records/QVNavFormatPuzzle.h"
#include "navora/records/QVNavFormatSave.h"
#include "navora/view/QVNavGuiBoard.h"
#include "navora/model/QVNavModelBoard.h"

QVNavPuzzleFactory::~QVNavPuzzleFactory() = default;

void QVNavPuzzleFactory::initSharedFactory() {
    // The creator's handle goes out of scope here, leaving the slot the only owner.
    eng::RefPtr<QVNavPuzzleFactory> factory = eng::makeRef<QVNavPuzzleFactory>();
    // get() passes a bare pointer, so the slot must hold its own reference before `factory` is
    // dropped.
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
