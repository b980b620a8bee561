/*
 * Reads a palette from XML, putting each colour where its id asks. fromXML() parses the "color"
 * children in document order while noting an insertion index for each, turns the indexes into
 * final places in one step and then fills colors_ in that order.
 */
#include "generic/format/QVGenFormatPalette.h"

#include <vector>

#include "generic/format/QVGenFormatColor.h"
#include "generic/format/QVGenFormatErrorText.h"
#include "generic/format/QVGenFormatInsertionOrder.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatPalette";
}

QVGenFormatPalette::QVGenFormatPalette() : colors_(eng::Array::create()) {}

QVGenFormatPalette::~QVGenFormatPalette() = default;

bool QVGenFormatPalette::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_attribute size = node.attribute("size");
    if (!size) {
        QVGenFormatSetError(error, kSource, "size");
        return false;
    }
    size_ = size.as_int(0);

    std::vector<eng::RefPtr<QVGenFormatColor>> read;
    std::vector<size_t> positions;
    bool ok = true;
    for (pugi::xml_node element = node.child("color"); element;
         element = element.next_sibling("color")) {
        auto color = eng::makeRef<QVGenFormatColor>();
        if (!color->fromXML(element, error)) {
            ok = false;
            break;
        }
        const int id = color->getId();
        const size_t count = read.size();
        // QVGenFormatInsertionOrder() expects each index to be at most the count so far, so an id
        // outside that range becomes an append: ids 0, 0, 5 give positions 0, 0, 2 and the final
        // order second, first, third.
        positions.push_back(id >= 0 && static_cast<size_t>(id) <= count ? static_cast<size_t>(id) : count);
        read.push_back(color);
    }
    const std::vector<size_t> places = QVGenFormatInsertionOrder(positions);
    std::vector<eng::RefPtr<QVGenFormatColor>> ordered(read.size());
    for (size_t i = 0; i < read.size(); ++i) ordered[places[i]] = read[i];
    colors_ = eng::Array::createWithCapacity(ordered.size());
    for (auto& color : ordered) colors_->addObject(color.get());
    // Checked this late so that the colours read before a bad one are still stored.
    if (!ok) return false;
    // A count that differs from "size" fails without an error text of its own.
    return size_ >= 0 && colors_->count() == static_cast<size_t>(size_);
}
