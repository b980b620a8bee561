/*
 * Checks that the root element has a "header" child and passes it to the header record made in the
 * constructor; data_ is left untouched for subclasses to fill.
 */
#include "generic/format/QVGenFormatPuzzle.h"

#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatPuzzle";
}

QVGenFormatPuzzle::QVGenFormatPuzzle() : header_(eng::makeRef<QVGenFormatHeader>()) {}

QVGenFormatPuzzle::~QVGenFormatPuzzle() = default;

bool QVGenFormatPuzzle::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    pugi::xml_node header = node.child("header");
    if (!header) {
        QVGenFormatSetError(error, kSource, "header");
        return false;
    }
    return header_->fromXML(header, error);
}
