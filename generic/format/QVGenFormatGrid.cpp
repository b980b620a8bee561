#include "generic/format/QVGenFormatGrid.h"

#include <vector>

#include "generic/format/QVGenFormatInsertionOrder.h"
#include "generic/format/QVGenFormatRow.h"

QVGenFormatGrid::QVGenFormatGrid() : rows_(eng::Array::create()) {}

QVGenFormatGrid::~QVGenFormatGrid() = default;

bool QVGenFormatGrid::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    // A second read replaces the rows of the first instead of mixing into them.
    std::vector<eng::RefPtr<QVGenFormatRow>> read;
    std::vector<size_t> positions;
    bool ok = true;
    rowsLeftOut_ = 0;
    cellsLeftOut_ = 0;
    for (pugi::xml_node element = node.child("row"); element; element = element.next_sibling("row")) {
        if (maxRows_ >= 0 && read.size() >= static_cast<size_t>(maxRows_)) {
            ++rowsLeftOut_;
            continue;
        }
        auto row = eng::makeRef<QVGenFormatRow>();
        if (maxCells_ >= 0) row->setMaxCells(static_cast<size_t>(maxCells_));
        const bool rowRead = row->fromXML(element, error);
        cellsLeftOut_ += row->getCellsLeftOut();
        if (!rowRead) {
            ok = false;
            break;
        }
        // Row i goes to index "y"; a "y" that is missing, negative or beyond the rows read so
        // far cannot name a place, and the row goes after them.
        const int y = row->getY();
        const size_t count = read.size();
        positions.push_back(y >= 0 && static_cast<size_t>(y) <= count ? static_cast<size_t>(y) : count);
        read.push_back(row);
    }
    // The rows read before a failing one stay, as with every other record.
    const std::vector<size_t> places = QVGenFormatInsertionOrder(positions);
    std::vector<eng::RefPtr<QVGenFormatRow>> ordered(read.size());
    for (size_t i = 0; i < read.size(); ++i) ordered[places[i]] = read[i];
    rows_ = eng::Array::createWithCapacity(ordered.size());
    for (auto& row : ordered) rows_->addObject(row.get());
    return ok;
}

bool QVGenFormatGrid::toXML(pugi::xml_node node) {
    for (size_t i = 0; i < rows_->count(); ++i) {
        auto* row = dynamic_cast<QVGenFormatRow*>(rows_->objectAtIndex(i));
        if (!row) continue;
        row->setY(static_cast<int>(i));
        row->toXML(node.append_child("row"));
    }
    return true;
}
