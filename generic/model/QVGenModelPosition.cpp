#include "generic/model/QVGenModelPosition.h"

#include <climits>

#include "generic/model/QVGenModelUtils.h"

eng::RefPtr<QVGenModelPosition> QVGenModelPosition::create() {
    return eng::makeRef<QVGenModelPosition>();
}

eng::RefPtr<QVGenModelPosition> QVGenModelPosition::create(int row, int col) {
    return eng::makeRef<QVGenModelPosition>(row, col);
}

QVGenModelPosition* QVGenModelPosition::nullPosition() {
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
    return isEqualToPosition(dynamic_cast<const QVGenModelPosition*>(other));
}

eng::RefPtr<QVGenModelPosition> QVGenModelPosition::offset(int dRow, int dCol) const {
    return create(row_ + dRow, col_ + dCol);
}

void QVGenModelPosition::add(int dRow, int dCol) {
    row_ += dRow;
    col_ += dCol;
}
