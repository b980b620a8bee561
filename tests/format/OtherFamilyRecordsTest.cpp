// Records of the other puzzle families: blocks, colours, colour hints, palettes, paths and
// path groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "generic/format/QVGenFormatBlock.h"
#include "generic/format/QVGenFormatColor.h"
#include "generic/format/QVGenFormatColorHint.h"
#include "generic/format/QVGenFormatPalette.h"
#include "generic/format/QVGenFormatPath.h"
#include "generic/format/QVGenFormatPathGroup.h"
#include "tests/support/FormatFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using eng_test::texts;

// Reads the text into a fresh record and turns the outcome into one string: "ok", the error text,
// or a fallback when the read failed without giving one. Each instantiation has the same
// signature, so the table below can hold readers for different record types in one column.
template <class Record>
std::string failure(const std::string& text) {
    pugi::xml_document doc;
    auto record = eng::makeRef<Record>();
    eng::RefPtr<eng::String> error;
    // The parsed node is a handle into `doc`, so `doc` has to live for as long as the read goes
    // on.
    if (record->fromXML(eng_test::parseDocument(doc, text), &error)) return "ok";
    return error ? error->getString() : "failed without a text";
}

TEST(OtherFamilyRecords, ErrorTextsInCheckingOrder) {
    const struct {
        std::string (*read)(const std::string&);
        const char* text;
        const char* result;
    } cases[] = {
        {failure<QVGenFormatBlock>, "<b sum=\"3\">1 2</b>", "generic/format/QVGenFormatBlock::fromXML: type empty"},
        {failure<QVGenFormatBlock>, "<b/>", "generic/format/QVGenFormatBlock::fromXML: type empty"},
        {failure<QVGenFormatBlock>, "<b type=\"sum\" sum=\"3\"/>", "generic/format/QVGenFormatBlock::fromXML: text() empty"},
        {failure<QVGenFormatBlock>, "<b type=\"sum\">4</b>", "ok"},
        {failure<QVGenFormatColor>, "<color rgb=\"ff\"/>", "generic/format/QVGenFormatColor::fromXML: id empty"},
        {failure<QVGenFormatColor>, "<color/>", "generic/format/QVGenFormatColor::fromXML: id empty"},
        {failure<QVGenFormatColor>, "<color id=\"1\"/>", "generic/format/QVGenFormatColor::fromXML: rgb empty"},
        {failure<QVGenFormatColorHint>, "<h y=\"1\" color=\"2\"/>", "generic/format/QVGenFormatColorHint::fromXML: x empty"},
        {failure<QVGenFormatColorHint>, "<h x=\"1\" color=\"2\"/>", "generic/format/QVGenFormatColorHint::fromXML: y empty"},
        {failure<QVGenFormatColorHint>, "<h x=\"1\" y=\"2\"/>", "generic/format/QVGenFormatColorHint::fromXML: color empty"},
        {failure<QVGenFormatColorHint>, "<h/>", "generic/format/QVGenFormatColorHint::fromXML: x empty"},
        {failure<QVGenFormatPalette>, "<p><color id=\"0\" rgb=\"0\"/></p>", "generic/format/QVGenFormatPalette::fromXML: size empty"},
        {failure<QVGenFormatPalette>, "<p size=\"1\"><color rgb=\"0\"/></p>", "generic/format/QVGenFormatColor::fromXML: id empty"},
        {failure<QVGenFormatPath>, "<path id=\"1\">3 4</path>", "generic/format/QVGenFormatPath::fromXML: color empty"},
        {failure<QVGenFormatPathGroup>, "<g><path color=\"1\"/><path id=\"2\"/></g>", "generic/format/QVGenFormatPath::fromXML: color empty"},
        {failure<QVGenFormatPathGroup>, "<g/>", "ok"},
    };
    // Rows that lack several items, such as `<b/>` and `<h/>`, fix the order of the checks,
    // because the text names the first item missing. A palette checks its size before its colours.
    // When a nested colour or path fails, its own text comes through unchanged, with the name of
    // the inner record.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.result) << c.text;
}

TEST(OtherFamilyRecords, BlockSumComesFromSumOrElseValue) {
    // `sum` wins when both attributes exist, `value` is taken when `sum` is missing, and with
    // neither the result is -1. A missing x or y also reads as -1 and is no error.
    const struct {
        const char* text;
        int sum, x, y;
    } cases[] = {
        {"<b type=\"cage\" value=\"9\">1</b>", 9, -1, -1},
        {"<b type=\"cage\" sum=\"4\" value=\"9\">1</b>", 4, -1, -1},
        {"<b type=\"cage\" x=\"2\" y=\"5\">1</b>", -1, 2, 5},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        auto block = eng::makeRef<QVGenFormatBlock>();
        ASSERT_TRUE(block->fromXML(eng_test::parseDocument(doc, c.text), nullptr)) << c.text;
        EXPECT_EQ(block->getType()->getString(), "cage");
        EXPECT_EQ(block->getSum(), c.sum) << c.text;
        EXPECT_EQ(block->getX(), c.x) << c.text;
        EXPECT_EQ(block->getY(), c.y) << c.text;
    }
    pugi::xml_document doc;
    auto block = eng::makeRef<QVGenFormatBlock>();
    ASSERT_TRUE(block->fromXML(eng_test::parseDocument(doc, "<b type=\"t\"> 3  4 5 </b>"), nullptr));
    // Runs of spaces, and those at either end, yield no empty cells.
    EXPECT_EQ(texts(block->getCells()), (std::vector<std::string>{"3", "4", "5"}));
}

TEST(OtherFamilyRecords, ColourReadsItsRgbInBase16) {
    const struct {
        const char* rgb;
        int value;
    } cases[] = {{"ff0000", 0xff0000}, {"FFFFFF", 0xffffff}, {"0x10", 16}, {"12zz", 0x12}, {"", 0},
                 {"FFFFFFFF", -1}};
    // Digits are read up to the first character that is not hexadecimal, so "12zz" gives 0x12, and
    // a leading "0x" is accepted. An attribute that is present but empty passes the check and
    // gives 0. "FFFFFFFF" is too big for a positive 32-bit int and comes back as -1.
    for (const auto& c : cases) {
        pugi::xml_document doc;
        auto color = eng::makeRef<QVGenFormatColor>();
        ASSERT_TRUE(color->fromXML(
            eng_test::parseDocument(doc, std::string("<color id=\"3\" rgb=\"") + c.rgb + "\"/>"), nullptr));
        EXPECT_EQ(color->getId(), 3);
        EXPECT_EQ(color->getRgb(), c.value) << c.rgb;
    }
}

TEST(OtherFamilyRecords, ColourHintStoresNothingUnlessComplete) {
    auto hint = eng::makeRef<QVGenFormatColorHint>();
    pugi::xml_document doc;
    // The colour is checked last, so x and y had already been found when the read failed; they
    // must still not be stored. The defaults differ: -1 for the coordinates, 0 for the colour.
    EXPECT_FALSE(hint->fromXML(eng_test::parseDocument(doc, "<h x=\"1\" y=\"2\"/>"), nullptr));
    EXPECT_EQ(hint->getX(), -1);
    EXPECT_EQ(hint->getY(), -1);
    EXPECT_EQ(hint->getColor(), 0);
    ASSERT_TRUE(hint->fromXML(eng_test::parseDocument(doc, "<h x=\"1\" y=\"2\" color=\"7\"/>"), nullptr));
    EXPECT_EQ(hint->getX(), 1);
    EXPECT_EQ(hint->getY(), 2);
    EXPECT_EQ(hint->getColor(), 7);
}

// Gives the ids in stored order, which can differ from document order. The entries are held as
// general objects and cast back, so the palette must contain nothing but colours.
std::vector<int> colourIds(const QVGenFormatPalette* palette) {
    std::vector<int> ids;
    for (const auto& object : *palette->getColors())
        ids.push_back(dynamic_cast<QVGenFormatColor*>(object.get())->getId());
    return ids;
}

TEST(OtherFamilyRecords, PaletteNeedsAsManyColoursAsItsSize) {
    const struct {
        const char* text;
        bool ok;
        std::vector<int> ids;
    } cases[] = {
        {"<p size=\"2\"><color id=\"0\" rgb=\"1\"/><color id=\"1\" rgb=\"2\"/></p>", true, {0, 1}},
        {"<p size=\"2\"><color id=\"1\" rgb=\"1\"/><color id=\"0\" rgb=\"2\"/></p>", true, {0, 1}},
        {"<p size=\"2\"><color id=\"0\" rgb=\"1\"/><color id=\"1\" rgb=\"2\"/><color id=\"2\" rgb=\"3\"/></p>",
         false, {0, 1, 2}},
        {"<p size=\"3\"><color id=\"0\" rgb=\"1\"/></p>", false, {0}},
        {"<p size=\"0\"/>", true, {}},
        {"<p size=\"-1\"/>", false, {}},
        // An id that names no place yet goes after the colours read.
        {"<p size=\"3\"><color id=\"-4\" rgb=\"1\"/><color id=\"9\" rgb=\"2\"/><color id=\"0\" rgb=\"3\"/></p>",
         true, {0, -4, 9}},
    };
    // An id is used as the place to insert at if that place exists by then. In the last row -4 and
    // 9 name no place and are appended, then 0 goes to the front, giving 0, -4, 9. The read
    // succeeds if the final count equals the size, so a size of -1 cannot be met. A failed read
    // still leaves the colours it has read.
    for (const auto& c : cases) {
        pugi::xml_document doc;
        auto palette = eng::makeRef<QVGenFormatPalette>();
        eng::RefPtr<eng::String> error;
        EXPECT_EQ(palette->fromXML(eng_test::parseDocument(doc, c.text), &error), c.ok) << c.text;
        EXPECT_EQ(error, nullptr) << c.text;  // a count that differs fails without a text
        EXPECT_EQ(colourIds(palette.get()), c.ids) << c.text;
    }
}

TEST(OtherFamilyRecords, PathWithoutIdKeepsMinusOneAndIsWrittenBack) {
    pugi::xml_document doc;
    auto path = eng::makeRef<QVGenFormatPath>();
    ASSERT_TRUE(path->fromXML(eng_test::parseDocument(doc, "<path color=\"3\">4 5  6</path>"), nullptr));
    EXPECT_EQ(path->getId(), -1);
    EXPECT_EQ(path->getColorId(), 3);
    EXPECT_EQ(texts(path->getCells()), (std::vector<std::string>{"4", "5", "6"}));

    pugi::xml_document out;
    EXPECT_TRUE(path->toXML(out.append_child("path")));
    // The default id is written out like any other, so a path read without an id gains `id="-1"`.
    // The double space of the input becomes a single one, because the text is joined again from
    // the cells.
    EXPECT_EQ(eng_test::documentText(out), "<?xml version=\"1.0\"?>\n<path color=\"3\" id=\"-1\">4 5 6</path>\n");

    auto empty = eng::makeRef<QVGenFormatPath>();
    // A path without text is accepted and has no cells, whereas a block without text is an error.
    ASSERT_TRUE(empty->fromXML(eng_test::parseDocument(doc, "<path color=\"1\" id=\"8\"/>"), nullptr));
    EXPECT_EQ(empty->getId(), 8);
    EXPECT_EQ(empty->getCells()->count(), 0u);

    auto cells = eng::Array::create();
    empty->setCells(cells.get());
    // The setter keeps the very array it is given, so later changes to that array show in the
    // path.
    EXPECT_EQ(empty->getCells(), cells.get());
    empty->setId(2);
    empty->setColorId(5);
    EXPECT_EQ(empty->getId(), 2);
    EXPECT_EQ(empty->getColorId(), 5);
}

TEST(OtherFamilyRecords, PathGroupReadsAndWritesItsPathsInOrder) {
    pugi::xml_document doc;
    auto group = eng::makeRef<QVGenFormatPathGroup>();
    ASSERT_TRUE(group->fromXML(
        eng_test::parseDocument(doc, "<g><path color=\"1\" id=\"0\">1 2</path><other/><path color=\"2\">3</path></g>"),
        nullptr));
    // The `<other/>` element between the paths is skipped without an error and does not count.
    ASSERT_EQ(group->getPaths()->count(), 2u);
    pugi::xml_document out;
    EXPECT_TRUE(group->toXML(out.append_child("paths")));
    // The second path had no id and is written with -1; the order is that of the document.
    EXPECT_EQ(eng_test::documentText(out),
              "<?xml version=\"1.0\"?>\n"
              "<paths>\n"
              "\t<path color=\"1\" id=\"0\">1 2</path>\n"
              "\t<path color=\"2\" id=\"-1\">3</path>\n"
              "</paths>\n");
}

}  // namespace
