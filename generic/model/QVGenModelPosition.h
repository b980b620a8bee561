#pragma once
// A row/column pair as a reference-counted object.
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenModelPosition : public eng::Ref {
public:
    QVGenModelPosition() = default;
    QVGenModelPosition(int row, int col) : row_(row), col_(col) {}
    ~QVGenModelPosition() override = default;

    // At row -1, col -1.
    static eng::RefPtr<QVGenModelPosition> create();
    static eng::RefPtr<QVGenModelPosition> create(int row, int col);
    // One shared position at row = col = the smallest 32-bit integer, standing for "no cell".
    static QVGenModelPosition* nullPosition();

    eng::RefPtr<QVGenModelPosition> copy() const;

    virtual int getRow() const { return row_; }
    virtual void setRow(int row) { row_ = row; }
    virtual int getCol() const { return col_; }
    virtual void setCol(int col) { col_ = col; }
    // "row,col", the key of this position in text-keyed maps.
    virtual eng::RefPtr<eng::String> mapKey() const;
    static eng::RefPtr<eng::String> mapKey(int row, int col);

    bool isEqualToPosition(const QVGenModelPosition* position) const;
    bool isEqualToPosition(int row, int col) const { return row_ == row && col_ == col; }
    // Object equality: any position with the same row and column.
    bool isEqual(const eng::Ref* other) const;

    // A new position moved by (dRow, dCol); this one stays where it is.
    eng::RefPtr<QVGenModelPosition> offset(int dRow, int dCol) const;
    // Moves this position in place.
    void add(int dRow, int dCol);

private:
    int row_ = -1;
    int col_ = -1;
};
