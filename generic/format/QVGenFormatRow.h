#pragma once
// One "row" of a grid: its position "y" and its cells, the row's text split into tokens.
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "generic/base/QVAppTokenList.h"

class QVGenFormatRow : public eng::Ref {
public:
    QVGenFormatRow();
    // Copies the elements of `cells` (may be null) into the row's own array.
    explicit QVGenFormatRow(const eng::Array* cells);
    ~QVGenFormatRow() override;

    static eng::RefPtr<QVGenFormatRow> create() { return eng::makeRef<QVGenFormatRow>(); }
    static eng::RefPtr<QVGenFormatRow> createWithArray(const eng::Array* cells) {
        return eng::makeRef<QVGenFormatRow>(cells);
    }

    virtual int getY() const { return y_; }
    virtual void setY(int y) { y_ = y; }
    // String tokens after reading (made on first call).
    virtual eng::Array* getCells() const { return cells_.getArray(); }
    // Keeps the array itself (no copy).
    virtual void setCells(eng::Array* cells) { cells_.setArray(cells); }
    // The cells as integers, what the board reads.
    const std::vector<int>& getCellValues() const { return cells_.getValues(); }
    // "y" is optional (-1 stays); the text is required.
    virtual bool fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error);
    // Writes the attribute "y" and one text child with the cells joined by single spaces.
    virtual bool toXML(pugi::xml_node node);

    // Tokens after the first `maxCells` are not read by the next fromXML, only counted.
    void setMaxCells(size_t maxCells) {
        maxCells_ = maxCells;
        limited_ = true;
    }
    size_t getCellsLeftOut() const { return cellsLeftOut_; }

private:
    int y_ = -1;
    QVAppTokenList cells_;
    bool limited_ = false;
    size_t maxCells_ = 0;
    size_t cellsLeftOut_ = 0;
};
