#include "generic/format/QVGenFormatRow.h"

#include "generic/base/QVAppBaseUtils.h"
#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatRow";
}

QVGenFormatRow::QVGenFormatRow() : cells_(eng::Array::create()) {}

QVGenFormatRow::QVGenFormatRow(const eng::Array* cells)
    : cells_(cells ? cells->copy() : eng::Array::create()) {}

QVGenFormatRow::~QVGenFormatRow() = default;

bool QVGenFormatRow::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_attribute y = node.attribute("y");
    if (y) y_ = y.as_int(0);
    const char* text = node.text().get();
    if (*text == '\0') {
        QVGenFormatSetError(error, kSource, "text()");
        return false;
    }
    cells_ = QVAppBaseUtils::stringComponentsSeparatedByString(text, " ");
    return true;
}

bool QVGenFormatRow::toXML(pugi::xml_node node) {
    node.append_attribute("y").set_value(y_);
    eng::RefPtr<eng::String> joined = QVAppBaseUtils::arrayComponentsJoinedByString(cells_.get(), " ");
    node.append_child(pugi::node_pcdata).set_value(joined->getCString());
    return true;
}
