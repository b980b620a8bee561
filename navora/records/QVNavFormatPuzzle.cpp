/*
 * Reads a puzzle in two steps, the inherited header and then the data child, stopping at the first
 * failure. The constructor sets data_ to a QVNavFormatData, so the ship game's reader handles that
 * child.
 */
#include "navora/records/QVNavFormatPuzzle.h"

#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "navora/QVNavFormatPuzzle";
}

QVNavFormatPuzzle::QVNavFormatPuzzle() { data_ = eng::makeRef<QVNavFormatData>(); }

QVNavFormatPuzzle::~QVNavFormatPuzzle() = default;

bool QVNavFormatPuzzle::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    if (!QVGenFormatPuzzle::fromXML(node, error)) return false;
    pugi::xml_node data = node.child("data");
    if (!data) {
        QVGenFormatSetError(error, kSource, "data");
        return false;
    }
    return data_->fromXML(data, error);
}
