// The save document's reader on any bytes, then the writer: what is read is written, read
// again, and must come back the same.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "navora/records/QVNavFormatSave.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {

using fuzz::check;
using fuzz::checkSameTokens;
using fuzz::survivesWriting;

// Null becomes an empty string, so the comparisons below count an absent text and an empty one as
// equal.
std::string textOf(const eng::String* value) { return value ? value->getString() : std::string(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    pugi::xml_document document;
    // The parse result is not checked: after a syntax error the reader still gets whatever tree
    // was built, or a null element if there is none.
    document.load_buffer(bytes, size, pugi::parse_default, pugi::encoding_auto);

    auto record = QVNavFormatSave::create();
    eng::RefPtr<eng::String> error;
    const bool ok = record->fromXML(document.document_element(), &error);
    // A refused document is a normal outcome, but the refusal must come with a message.
    check(ok || (error && error->length() > 0));

    // Written as the open puzzle writes it, with the bytes save_file would give.
    pugi::xml_document written;
    pugi::xml_node root = written.append_child("ssavn:save");
    root.append_attribute("xmlns:ssavn").set_value("quovelle.com/xsd/puzzle/save");
    // Runs even when the read failed, so a partly filled record must be writable too.
    check(record->toXML(root));
    std::ostringstream out;
    written.save(out, "\t", pugi::format_default, pugi::encoding_auto);
    const std::string text = out.str();

    pugi::xml_document reread;
    check(static_cast<bool>(reread.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto)));
    auto back = QVNavFormatSave::create();
    // The result is ignored because the first read may have failed as well; the comparisons below
    // decide.
    back->fromXML(reread.document_element(), nullptr);
    check(back->getTotal() == record->getTotal());
    check(back->getSolved() == record->getSolved());
    check(textOf(back->getSerial()) == textOf(record->getSerial()));
    check(textOf(back->getFamilyRef()) == textOf(record->getFamilyRef()));
    // An empty list does not count as surviving, so it skips this comparison, as does an empty
    // marks list below.
    if (survivesWriting(record->getSource())) checkSameTokens(back->getSource(), record->getSource());
    if (!record->getSolved() && survivesWriting(record->getMarks()))
        checkSameTokens(back->getMarks(), record->getMarks());
    return 0;
}
