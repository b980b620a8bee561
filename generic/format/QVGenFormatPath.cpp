/*
 * Turns one path element into a record and back: fromXML takes the colour and id from attributes
 * and splits the text at spaces into cells, and toXML joins those cells into one text child.
 */
#include "generic/format/QVGenFormatPath.h"

#include "generic/base/QVAppBaseUtils.h"
#include "generic/format/QVGenFormatErrorText.h"
#include "generic/format/QVGenFormatTokenText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatPath";
}

QVGenFormatPath::QVGenFormatPath() : cells_(eng::Array::create()) {}

QVGenFormatPath::~QVGenFormatPath() = default;

bool QVGenFormatPath::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    // Checked before any field changes, so a failed read leaves the path as it was.
    pugi::xml_attribute color = node.attribute("color");
    if (!color) {
        QVGenFormatSetError(error, kSource, "color");
        return false;
    }
    colorId_ = color.as_int(0);
    // Without "id" the earlier value stays, which is -1 in a new path.
    if (pugi::xml_attribute id = node.attribute("id")) id_ = id.as_int(0);
    cells_ = QVAppBaseUtils::stringComponentsSeparatedByString(QVGenFormatTokenText(node.text().get()).get(), " ");
    return true;
}

bool QVGenFormatPath::toXML(pugi::xml_node node) {
    node.append_attribute("color").set_value(colorId_);
    node.append_attribute("id").set_value(id_);
    eng::RefPtr<eng::String> joined = QVAppBaseUtils::arrayComponentsJoinedByString(cells_.get(), " ");
    node.append_child(pugi::node_pcdata).set_value(joined->getCString());
    return true;
}
