/*
 * Keeps a path as an array of integer objects, head at position 0 and tail at the end. Searches
 * run from the head and compare values, and kNoCell stands for no answer. Joining and reversing
 * work on a new path and leave this one as it was.
 */
#include "generic/model/QVGenModelCellsPath.h"

#include "engine/base/Value.h"

QVGenModelCellsPath::QVGenModelCellsPath(uint32_t color) : color_(color), cells_(eng::Array::create()) {}

eng::RefPtr<QVGenModelCellsPath> QVGenModelCellsPath::create(uint32_t color) {
    return eng::makeRef<QVGenModelCellsPath>(color);
}

eng::RefPtr<QVGenModelCellsPath> QVGenModelCellsPath::create(uint32_t color, const eng::Array* cells) {
    auto path = create(color);
    if (!cells) return path;
    for (const auto& element : *cells) {
        // Integer objects are shared with the source array, while a string such as "12" becomes a
        // new integer 12 at the tail.
        if (eng::refCast<eng::Integer>(element))
            path->cells_->addObject(element.get());
        else if (auto* text = eng::refCast<eng::String>(element))
            path->insertTailCell(text->intValue());
    }
    return path;
}

// The position must be below the count; callers check this first.
int QVGenModelCellsPath::cellAt(size_t position) const {
    auto* number = eng::refCast<eng::Integer>(cells_->objectAtIndex(position));
    return number ? number->getValue() : kNoCell;
}

int QVGenModelCellsPath::getHead() const { return cells_->count() ? cellAt(0) : kNoCell; }

int QVGenModelCellsPath::getTail() const {
    return cells_->count() ? cellAt(cells_->count() - 1) : kNoCell;
}

void QVGenModelCellsPath::insertHeadCell(int index) {
    cells_->insertObject(eng::Integer::create(index).get(), 0);
}

void QVGenModelCellsPath::insertTailCell(int index) {
    cells_->addObject(eng::Integer::create(index).get());
}

int QVGenModelCellsPath::removeHeadCell() {
    if (!cells_->count()) return kNoCell;
    // The value is read before the removal, after which position 0 holds the next cell.
    const int head = cellAt(0);
    cells_->removeObjectAtIndex(0);
    return head;
}

int QVGenModelCellsPath::removeTailCell() {
    if (!cells_->count()) return kNoCell;
    const int tail = cellAt(cells_->count() - 1);
    cells_->removeLastObject();
    return tail;
}

int QVGenModelCellsPath::next(int index) const {
    for (size_t i = 0; i < cells_->count(); ++i) {
        if (cellAt(i) != index) continue;
        // The search ends at the first match, even if that is the tail: in 4, 7, 4, 9 the cell
        // after 4 is 7.
        return i + 1 < cells_->count() ? cellAt(i + 1) : kNoCell;
    }
    return kNoCell;
}

int QVGenModelCellsPath::prev(int index) const {
    // Position 0 has nothing before it, so the search starts at 1: in 4, 7, 4, 9 the cell before 4
    // is 7.
    for (size_t i = 1; i < cells_->count(); ++i)
        if (cellAt(i) == index) return cellAt(i - 1);
    return kNoCell;
}

eng::RefPtr<QVGenModelCellsPath> QVGenModelCellsPath::concat(const QVGenModelCellsPath* path) const {
    // The copy has its own array, so appending leaves this path alone, even when joined to itself.
    // Repeats stay: 1, 2 and 2, 3 give 1, 2, 2, 3.
    auto joined = create(color_, cells_.get());
    if (path)
        for (const auto& cell : *path->cells_) joined->cells_->addObject(cell.get());
    return joined;
}

eng::RefPtr<QVGenModelCellsPath> QVGenModelCellsPath::reverse() const {
    // The reversal is done in place, hence on a copy.
    auto reversed = create(color_, cells_.get());
    reversed->cells_->reverseObjects();
    return reversed;
}
