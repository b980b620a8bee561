#pragma once
// A grid of rows ("placement" in the ship game's puzzle document), in row order.
#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenFormatGrid : public eng::Ref {
public:
    QVGenFormatGrid();
    ~QVGenFormatGrid() override;

    // QVGenFormatRow objects.
    virtual eng::Array* getRows() const { return rows_.get(); }
    // Reads every child "row" in document order. A row goes to the index its "y" names;
    // one whose "y" is missing, negative or beyond the rows read so far goes after them.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);
    // Bounds for the next fromXML: rows after the first `maxRows` row elements and tokens of a
    // row after its first `maxCells` are not read (negative: no bound). What was left out is
    // counted.
    void setBounds(int maxRows, int maxCells) {
        maxRows_ = maxRows;
        maxCells_ = maxCells;
    }
    size_t getRowsLeftOut() const { return rowsLeftOut_; }
    size_t getCellsLeftOut() const { return cellsLeftOut_; }

    // Appends one "row" per row, numbering them 0, 1, 2, ... as it goes.
    virtual bool toXML(pugi::xml_node node);

private:
    eng::RefPtr<eng::Array> rows_;
    int maxRows_ = -1;
    int maxCells_ = -1;
    size_t rowsLeftOut_ = 0;
    size_t cellsLeftOut_ = 0;
};
