/*
 * Moves one pencil-mark record between XML and memory, with the index as an attribute and the
 * marks as space-separated text that fromXML splits and toXML joins.
 */
#include "generic/format/QVGenFormatPencilMark.h"

#include "generic/base/QVAppBaseUtils.h"
#include "generic/format/QVGenFormatErrorText.h"
#include "generic/format/QVGenFormatTokenText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatPencilMark";
}

QVGenFormatPencilMark::QVGenFormatPencilMark() : marks_(eng::Array::create()) {}

QVGenFormatPencilMark::~QVGenFormatPencilMark() = default;

bool QVGenFormatPencilMark::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    // A missing index ends the read before index_ or marks_ is touched.
    pugi::xml_attribute index = node.attribute("index");
    if (!index) {
        QVGenFormatSetError(error, kSource, "index");
        return false;
    }
    index_ = index.as_int(0);
    marks_ = QVAppBaseUtils::stringComponentsSeparatedByString(QVGenFormatTokenText(node.text().get()).get(), " ");
    return true;
}

bool QVGenFormatPencilMark::toXML(pugi::xml_node node) {
    node.append_attribute("index").set_value(index_);
    eng::RefPtr<eng::String> joined = QVAppBaseUtils::arrayComponentsJoinedByString(marks_.get(), " ");
    // The result is that of set_value, so false means the text child could not be added or filled.
    return node.append_child(pugi::node_pcdata).set_value(joined->getCString());
}
