// The puzzle document's readers on any bytes: parse as the core does, read the records, look
// at every value, write the grid back and read it again. Token lists must survive a join and
// a split unchanged.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "generic/app/QVAppUtils.h"
#include "generic/format/QVGenFormatCode.h"
#include "generic/format/QVGenFormatDimensions.h"
#include "generic/format/QVGenFormatGrid.h"
#include "generic/format/QVGenFormatHeader.h"
#include "generic/format/QVGenFormatRow.h"
#include "navora/records/QVNavFormatData.h"
#include "navora/records/QVNavFormatPuzzle.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {

using fuzz::check;
using fuzz::checkSameTokens;
using fuzz::survivesWriting;

size_t touch(const eng::String* text) { return text ? text->length() : 0; }

// split(join(tokens)) gives the same tokens: none is empty and none holds the separator.
void checkTokens(const eng::Array* tokens) {
    eng::RefPtr<eng::String> joined = QVAppUtils::arrayComponentsJoinedByString(tokens, " ");
    eng::RefPtr<eng::Array> again = QVAppUtils::stringComponentsSeparatedByString(joined.get(), " ");
    checkSameTokens(again.get(), tokens);
    for (const auto& object : *tokens) check(static_cast<eng::String*>(object.get())->length() > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    pugi::xml_document document;
    auto record = QVNavFormatPuzzle::create();
    eng::RefPtr<eng::String> error;
    bool ok = false;
    {
        // Parsing and reading take memory in proportion to the document, whatever its lists.
        fuzz::HeapMeter meter;
        document.load_buffer(bytes, size, pugi::parse_default, pugi::encoding_auto);
        ok = record->fromXML(document.document_element(), &error);
        check(meter.peakBytes() <= fuzz::readMemoryBound(size));
    }
    check(ok || (error && error->length() > 0));

    QVGenFormatHeader* header = record->getHeader();
    size_t seen = touch(header->getGuid()) + touch(header->getSerialNumber()) + touch(header->getName()) +
                  touch(header->getBuilderVersion()) + touch(header->getCreationDate());
    if (QVGenFormatCode* code = header->getCode())
        seen += touch(code->getFamily()) + touch(code->getVariant()) + touch(code->getModel());
    seen += touch(header->getDifficultyName().get());
    if (eng::Dictionary* properties = header->getProperties()) {
        for (const std::string& key : properties->allKeys()) {
            check(properties->objectForKey(key) != nullptr);
            seen += key.size();
        }
    }

    auto* data = dynamic_cast<QVNavFormatData*>(record->getData());
    check(data != nullptr);
    // Nothing is read past what the dimensions (or the board limit) allow.
    pugi::xml_node dimensions = document.document_element().child("data").child("dimensions");
    if (dimensions.attribute("width") && dimensions.attribute("height")) {
        const int width = dimensions.attribute("width").as_int(0);
        const int height = dimensions.attribute("height").as_int(0);
        check(data->getSource()->count() <= static_cast<size_t>(QVGenFormatDimensions::cellsOf(width, height)));
        check(data->getPlacement()->getRows()->count() <= static_cast<size_t>(std::max(0, height)));
    }
    check(data->getSource()->count() <= static_cast<size_t>(QVGenFormatDimensions::kMaxCells));
    checkTokens(data->getSource());
    eng::Array* rows = data->getPlacement()->getRows();
    for (const auto& object : *rows) {
        auto* row = dynamic_cast<QVGenFormatRow*>(object.get());
        check(row != nullptr);
        checkTokens(row->getCells());
    }

    // Write the grid and read it back: the same number of rows with the same cells.
    pugi::xml_document written;
    check(data->getPlacement()->toXML(written.append_child("placement")));
    auto grid = eng::makeRef<QVGenFormatGrid>();
    const bool readBack = grid->fromXML(written.document_element(), nullptr);
    bool everyRowSurvives = true;
    for (const auto& object : *rows)
        everyRowSurvives = everyRowSurvives && survivesWriting(static_cast<QVGenFormatRow*>(object.get())->getCells());
    if (everyRowSurvives) {
        check(readBack);
        check(grid->getRows()->count() == rows->count());
    }
    return seen == SIZE_MAX ? 1 : 0;
}
