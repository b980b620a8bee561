/*
 * Holds the installed factory in a function-local static, so the slot is built on first use,
 * whatever order other files' statics initialise in.
 */
#include "generic/app/QVGenPuzzleFactory.h"

namespace {
// Lives until the process ends.
eng::RefPtr<QVGenPuzzleFactory>& sharedFactorySlot() {
    static eng::RefPtr<QVGenPuzzleFactory> slot;
    return slot;
}
}  // namespace

QVGenPuzzleFactory::~QVGenPuzzleFactory() = default;

void QVGenPuzzleFactory::setSharedFactory(QVGenPuzzleFactory* factory) {
    sharedFactorySlot() = factory;
}

QVGenPuzzleFactory* QVGenPuzzleFactory::getSharedFactory() { return sharedFactorySlot().get(); }
