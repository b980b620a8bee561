/*
 * Reads a whole puzzle document: the generic part first, then the "data" child, which goes into
 * the ship game's own data object that the constructor puts in data_.
 */
#include "navora/QVNavFormatPuzzle.h"

#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "navora/QVNavFormatPuzzle";
}

QVNavFormatPuzzle::QVNavFormatPuzzle() { data_ = eng::makeRef<QVNavFormatData>(); }

QVNavFormatPuzzle::~QVNavFormatPuzzle() = default;

bool QVNavFormatPuzzle::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    // 1.
    if (!QVGenFormatPuzzle::fromXML(node, error)) return false;
    // 2.
    pugi::xml_node data = node.child("data");
    if (!data) {
        QVGenFormatSetError(error, kSource, "data");
        return false;
    }
    return data_->fromXML(data, error);
}
