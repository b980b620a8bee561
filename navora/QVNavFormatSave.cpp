#include "navora/QVNavFormatSave.h"

#include "generic/base/QVAppBaseUtils.h"
#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "navora/QVNavFormatSave";
}

QVNavFormatSave::QVNavFormatSave() : source_(eng::Array::create()), marks_(eng::Array::create()) {}

QVNavFormatSave::~QVNavFormatSave() = default;

bool QVNavFormatSave::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    // 1.
    if (!node) return true;
    // 2., 3.
    if (!QVGenFormatSave::fromXML(node, error)) return false;
    // 4.
    pugi::xml_node data = node.child("data");
    pugi::xml_node source = data.child("source");
    if (!source) {
        QVGenFormatSetError(error, kSource, "source");
        return false;
    }
    source_ = QVAppBaseUtils::stringComponentsSeparatedByString(source.text().get(), " ");
    // 5.
    pugi::xml_node marks = data.child("pencilMarks");
    if (!marks) {
        QVGenFormatSetError(error, kSource, "pencilMarks");
        return false;
    }
    marks_ = QVAppBaseUtils::stringComponentsSeparatedByString(marks.text().get(), " ");
    // 6.
    return true;
}

bool QVNavFormatSave::toXML(pugi::xml_node node) {
    // 1.
    if (!QVGenFormatSave::toXML(node)) return false;
    // 2.
    pugi::xml_node data = node.child("data");
    eng::RefPtr<eng::String> source = QVAppBaseUtils::arrayComponentsJoinedByString(source_.get(), " ");
    if (!data.append_child("source").append_child(pugi::node_pcdata).set_value(source->getCString()))
        return false;
    // 3.
    if (getSolved() || !marks_ || marks_->count() == 0) return true;
    // 4.
    eng::RefPtr<eng::String> marks = QVAppBaseUtils::arrayComponentsJoinedByString(marks_.get(), " ");
    return data.append_child("pencilMarks").append_child(pugi::node_pcdata).set_value(marks->getCString());
}
