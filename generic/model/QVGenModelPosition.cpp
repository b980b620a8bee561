/*
 * Creates, compares and moves row/column pairs. Both ways of moving, offset on a new object and
 * add in place, go through the same wrapping addition. Text keys come from QVGenModelUtils, so a
 * position and a bare row/column pair give the same key.
 */
#include "generic/model/QVGenModelPosition.h"

#include <climits>

#include "generic/model/QVGenModelUtils.h"

namespace {
// Coordinates move with two's-complement wrap-around: the null position (both fields the
// smallest integer) moved by a negative step must not be undefined behaviour.
int movedBy(int value, int step) {
    // Unsigned addition wraps modulo 2^32: INT_MIN moved by -1 becomes INT_MAX.
    return static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(step));
}
}  // namespace

eng::RefPtr<QVGenModelPosition> QVGenModelPosition::create() {
    return eng::makeRef<QVGenModelPosition>();
}

eng::RefPtr<QVGenModelPosition> QVGenModelPosition::create(int row, int col) {
    return eng::makeRef<QVGenModelPosition>(row, col);
}

QVGenModelPosition* QVGenModelPosition::nullPosition() {
    // Callers receive the shared object itself, so a setter or add on it would change "no cell"
    // for everyone.
    static const eng::RefPtr<QVGenModelPosition> shared = create(INT_MIN, INT_MIN);
    return shared.get();
}

eng::RefPtr<QVGenModelPosition> QVGenModelPosition::copy() const { return create(row_, col_); }

eng::RefPtr<eng::String> QVGenModelPosition::mapKey() const { return mapKey(row_, col_); }

eng::RefPtr<eng::String> QVGenModelPosition::mapKey(int row, int col) {
    return QVGenModelUtils::generateMapKey(row, col);
}

bool QVGenModelPosition::isEqualToPosition(const QVGenModelPosition* position) const {
    return position && position->row_ == row_ && position->col_ == col_;
}

bool QVGenModelPosition::isEqual(const eng::Ref* other) const {
    // The cast yields null for null or another type, which then compares as unequal.
    return isEqualToPosition(dynamic_cast<const QVGenModelPosition*>(other));
}

eng::RefPtr<QVGenModelPosition> QVGenModelPosition::offset(int dRow, int dCol) const {
    return create(movedBy(row_, dRow), movedBy(col_, dCol));
}

void QVGenModelPosition::add(int dRow, int dCol) {
    row_ = movedBy(row_, dRow);
    col_ = movedBy(col_, dCol);
}
