#pragma once
// A coloured path of cells, head to tail, for line-drawing puzzles.
#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

class QVGenModelCellsPath : public eng::Ref {
public:
    explicit QVGenModelCellsPath(uint32_t color = 0);
    ~QVGenModelCellsPath() override = default;

    static eng::RefPtr<QVGenModelCellsPath> create(uint32_t color);
    // Integer elements as they are, string elements converted, anything else skipped.
    static eng::RefPtr<QVGenModelCellsPath> create(uint32_t color, const eng::Array* cells);

    virtual uint32_t getColor() const { return color_; }
    virtual void setColor(uint32_t color) { color_ = color; }
    // Integer objects, head first.
    virtual eng::Array* getCells() const { return cells_.get(); }

    // The end cells, or the smallest 32-bit integer for an empty path (as every cell query).
    int getHead() const;
    int getTail() const;
    int getCount() const { return static_cast<int>(cells_->count()); }
    void insertHeadCell(int index);
    void insertTailCell(int index);
    int removeHeadCell();
    int removeTailCell();
    // The cell after the first occurrence of `index`.
    int next(int index) const;
    // The cell before the first occurrence of `index` at position 1 or later.
    int prev(int index) const;
    // A new path of this colour: these cells, then those of `path`.
    eng::RefPtr<QVGenModelCellsPath> concat(const QVGenModelCellsPath* path) const;
    // A new path of this colour with the cells in reverse order.
    eng::RefPtr<QVGenModelCellsPath> reverse() const;

    static constexpr int kNoCell = -2147483647 - 1;

private:
    int cellAt(size_t position) const;

    uint32_t color_;
    eng::RefPtr<eng::Array> cells_;
};
