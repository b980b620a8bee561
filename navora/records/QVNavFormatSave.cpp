/*
 * Reads and writes a saved board as two token lists, cell values and pencil marks, after the
 * inherited header. Reading demands both lists, yet writing leaves out the marks when there are
 * none or the board is solved. Such a save therefore fails to read, and isCompleteDespite tells
 * that expected failure from a real one.
 */
#include "navora/records/QVNavFormatSave.h"

#include <string>

#include "generic/base/QVAppBaseUtils.h"
#include "generic/format/QVGenFormatErrorText.h"
#include "generic/format/QVGenFormatTokenText.h"

namespace {
const char* const kSource = "navora/QVNavFormatSave";

// Reads the tokens of `text` up to one past `limit` into `list`: enough to tell that a list
// is too long for the board, without making anything of the rest.
void readBoundedTokens(QVAppTokenList* list, const char* text, int limit) {
    list->readText(text, QVAppBaseUtils::leadingTokensLength(text, static_cast<size_t>(limit) + 1, nullptr));
}
}  // namespace

QVNavFormatSave::QVNavFormatSave() = default;

QVNavFormatSave::~QVNavFormatSave() = default;

bool QVNavFormatSave::fromXML(pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    if (!node) return true;
    if (!QVGenFormatSave::fromXML(node, error)) return false;
    // Without data, the lookup on the null handle gives a null source, so this case is reported as
    // a missing source.
    pugi::xml_node data = node.child("data");
    pugi::xml_node source = data.child("source");
    if (!source) {
        QVGenFormatSetError(error, kSource, "source");
        return false;
    }
    // The temporary token text lives until the end of this statement, so its pointer stays valid
    // throughout the call.
    readBoundedTokens(&source_, QVGenFormatTokenText(source.text().get()).get(), getCellLimit());
    pugi::xml_node marks = data.child("pencilMarks");
    if (!marks) {
        QVGenFormatSetError(error, kSource, "pencilMarks");
        return false;
    }
    readBoundedTokens(&marks_, QVGenFormatTokenText(marks.text().get()).get(), getCellLimit());
    return true;
}

bool QVNavFormatSave::isCompleteDespite(pugi::xml_node node, const eng::String* error) const {
    if (!error) return false;
    // The error is recognised by its exact text, so rewording the messages for missing items would
    // make these saves count as incomplete.
    const std::string text = error->getString();
    const std::string prefix = std::string(kSource) + "::fromXML: ";
    pugi::xml_node data = node.child("data");
    if (text == prefix + "pencilMarks empty") return data.child("source") && !data.child("pencilMarks");
    if (text == prefix + "source empty") return data.child("empty") && !data.child("source");
    return false;
}

bool QVNavFormatSave::toXML(pugi::xml_node node) {
    if (!QVGenFormatSave::toXML(node)) return false;
    pugi::xml_node data = node.child("data");
    if (!data.append_child("source").append_child(pugi::node_pcdata).set_value(source_.joinedText().c_str()))
        return false;
    if (getSolved() || marks_.count() == 0) return true;
    return data.append_child("pencilMarks").append_child(pugi::node_pcdata).set_value(marks_.joinedText().c_str());
}
