/*
 * Reads a row's position and cells, cutting the text at the token limit if one is set, and writes
 * them back.
 */
#include "generic/format/QVGenFormatRow.h"

#include "generic/base/QVAppBaseUtils.h"
#include "generic/format/QVGenFormatErrorText.h"
#include "generic/format/QVGenFormatTokenText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatRow";
}

QVGenFormatRow::QVGenFormatRow() = default;

QVGenFormatRow::QVGenFormatRow(const eng::Array* cells) {
    // The row gets its own array, an empty one for null.
    cells_.setArray(cells ? cells->copy().get() : eng::Array::create().get());
}

QVGenFormatRow::~QVGenFormatRow() = default;

bool QVGenFormatRow::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_attribute y = node.attribute("y");
    if (y) y_ = y.as_int(0);
    // Named rather than temporary, because text is used until the end of the method.
    const QVGenFormatTokenText tokens(node.text().get());
    const char* text = tokens.get();
    if (*text == '\0') {
        QVGenFormatSetError(error, kSource, "text()");
        return false;
    }
    // Reached only with some text; a failed row keeps its earlier count, 0 if new, which the grid
    // still adds.
    cellsLeftOut_ = 0;
    if (limited_) {
        const size_t length = QVAppBaseUtils::leadingTokensLength(text, maxCells_, &cellsLeftOut_);
        cells_.readText(text, length);
    } else {
        cells_.readText(text);
    }
    return true;
}

bool QVGenFormatRow::toXML(pugi::xml_node node) {
    node.append_attribute("y").set_value(y_);
    node.append_child(pugi::node_pcdata).set_value(cells_.joinedText().c_str());
    return true;
}
