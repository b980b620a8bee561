/*
 * Hands the "dimensions" child to a record made in the constructor, so getDimensions() is not null
 * even before a read.
 */
#include "generic/format/QVGenFormatData.h"

#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatData";
}

QVGenFormatData::QVGenFormatData() : dimensions_(eng::makeRef<QVGenFormatDimensions>()) {}

QVGenFormatData::~QVGenFormatData() = default;

bool QVGenFormatData::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_node dimensions = node.child("dimensions");
    if (!dimensions) {
        QVGenFormatSetError(error, kSource, "dimensions");
        return false;
    }
    // An error from here carries the source path of the dimensions record.
    return dimensions_->fromXML(dimensions, error);
}
