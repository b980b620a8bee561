/*
 * Reads the ship puzzle's data element: the cell values, the placement grid, which is filled in
 * the object made by the constructor, and the generic data. The first failure ends the reading, so
 * what was read before it stays filled in.
 */
#include "navora/QVNavFormatData.h"

#include "generic/base/QVAppBaseUtils.h"
#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "navora/QVNavFormatData";
}

QVNavFormatData::QVNavFormatData()
    : placement_(eng::makeRef<QVGenFormatGrid>()) {}

QVNavFormatData::~QVNavFormatData() = default;

bool QVNavFormatData::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_node source = node.child("source");
    if (!source) {
        QVGenFormatSetError(error, kSource, "source");
        return false;
    }
    source_.readText(source.text().get());
    pugi::xml_node placement = node.child("placement");
    if (!placement) {
        QVGenFormatSetError(error, kSource, "placement");
        return false;
    }
    if (!placement_->fromXML(placement, error)) return false;
    // The generic data last.
    return QVGenFormatData::fromXML(node, error);
}
