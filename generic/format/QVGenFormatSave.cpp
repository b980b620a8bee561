/*
 * Reads and writes the header that all saves share. fromXML goes through time, flags and code in
 * turn, filling the fields as it goes and stopping with an error at the first missing element.
 * toXML writes the same elements and attribute names from those fields, so its output can be read
 * back.
 */
#include "generic/format/QVGenFormatSave.h"

#include "generic/format/QVGenFormatErrorText.h"

namespace {
const char* const kSource = "generic/format/QVGenFormatSave";

// The setters allow null, and a null string is written as an empty attribute.
const char* textOf(const eng::String* value) { return value ? value->getCString() : ""; }
}  // namespace

QVGenFormatSave::~QVGenFormatSave() = default;

bool QVGenFormatSave::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    // The header, with its time, flags and code children, each one required.
    pugi::xml_node header = node.child("header");
    if (!header) {
        QVGenFormatSetError(error, kSource, "header");
        return false;
    }
    pugi::xml_node time = header.child("time");
    if (!time) {
        QVGenFormatSetError(error, kSource, "time");
        return false;
    }
    // Stored at once, so a read that fails later at flags or code has already replaced both times
    // and the total.
    firstSave_ = eng::String::create(time.attribute("firstSave").as_string(""));
    lastSave_ = eng::String::create(time.attribute("lastSave").as_string(""));
    total_ = time.attribute("total").as_int(0);
    pugi::xml_node flags = header.child("flags");
    if (!flags) {
        QVGenFormatSetError(error, kSource, "flags");
        return false;
    }
    // pugixml takes a value starting with 1, t, T, y or Y as true; a missing attribute means not
    // solved.
    solved_ = flags.attribute("solved").as_bool(false);
    pugi::xml_node code = header.child("code");
    if (!code) {
        QVGenFormatSetError(error, kSource, "code");
        return false;
    }
    familyRef_ = eng::String::create(code.attribute("familyRef").as_string(""));
    variantRef_ = eng::String::create(code.attribute("variantRef").as_string(""));
    memberRef_ = eng::String::create(code.attribute("memberRef").as_string(""));
    serial_ = eng::String::create(code.attribute("serial").as_string(""));
    return true;
}

bool QVGenFormatSave::toXML(pugi::xml_node node) {
    pugi::xml_node header = node.append_child("header");
    pugi::xml_node time = header.append_child("time");
    time.append_attribute("firstSave").set_value(textOf(firstSave_.get()));
    time.append_attribute("lastSave").set_value(textOf(lastSave_.get()));
    time.append_attribute("total").set_value(total_);
    header.append_child("flags").append_attribute("solved").set_value(solved_);
    pugi::xml_node code = header.append_child("code");
    code.append_attribute("familyRef").set_value(textOf(familyRef_.get()));
    code.append_attribute("variantRef").set_value(textOf(variantRef_.get()));
    code.append_attribute("memberRef").set_value(textOf(memberRef_.get()));
    code.append_attribute("serial").set_value(textOf(serial_.get()));
    // Written without content, and fromXML above does not look for it.
    node.append_child("data");
    return true;
}

bool QVGenFormatSave::isCompleteDespite(pugi::xml_node /*node*/, const eng::String* /*error*/) const { return false; }
