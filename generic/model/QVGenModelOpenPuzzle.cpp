/*
 * Keeps one unowned pointer, null at first, in a function-local static that install overwrites and
 * current reads.
 */
#include "generic/model/QVGenModelOpenPuzzle.h"

namespace {

QVGenModelOpenPuzzle*& installedPuzzle() {
    static QVGenModelOpenPuzzle* puzzle = nullptr;
    return puzzle;
}

}  // namespace

QVGenModelOpenPuzzle* QVGenModelOpenPuzzle::current() { return installedPuzzle(); }

void QVGenModelOpenPuzzle::install(QVGenModelOpenPuzzle* puzzle) { installedPuzzle() = puzzle; }
