/*
 * Reads and writes the ship game's saved position: the generic header, then the cell values and
 * pencil marks as text.
 */
#include "navora/QVNavFormatSave.h"

#include "generic/base/QVAppBaseUtils.h"
#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "navora/QVNavFormatSave";
}

QVNavFormatSave::QVNavFormatSave() = default;

QVNavFormatSave::~QVNavFormatSave() = default;

bool QVNavFormatSave::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    if (!node) return true;
    if (!QVGenFormatSave::fromXML(node, error)) return false;
    pugi::xml_node data = node.child("data");
    // In pugixml a child of an empty node is again an empty node, so a missing "data" needs no
    // test of its own: it is reported as a missing "source".
    pugi::xml_node source = data.child("source");
    if (!source) {
        QVGenFormatSetError(error, kSource, "source");
        return false;
    }
    source_.readText(source.text().get());
    pugi::xml_node marks = data.child("pencilMarks");
    if (!marks) {
        QVGenFormatSetError(error, kSource, "pencilMarks");
        return false;
    }
    marks_.readText(marks.text().get());
    return true;
}

bool QVNavFormatSave::toXML(pugi::xml_node node) {
    if (!QVGenFormatSave::toXML(node)) return false;
    pugi::xml_node data = node.child("data");
    // The same holds for writing: set_value on an empty node answers false, so one test covers the
    // whole chain.
    if (!data.append_child("source").append_child(pugi::node_pcdata).set_value(source_.joinedText().c_str()))
        return false;
    if (getSolved() || marks_.count() == 0) return true;
    return data.append_child("pencilMarks").append_child(pugi::node_pcdata).set_value(marks_.joinedText().c_str());
}
