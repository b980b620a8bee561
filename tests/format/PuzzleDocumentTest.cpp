// The puzzle document's records: required and optional items, the error texts and their
// checking order, defaults, the grid's row order and the grid writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/platform/Log.h"
#include "generic/format/QVGenFormatCode.h"
#include "generic/format/QVGenFormatDifficulty.h"
#include "generic/format/QVGenFormatDimensions.h"
#include "generic/format/QVGenFormatGrid.h"
#include "generic/format/QVGenFormatHeader.h"
#include "generic/format/QVGenFormatRow.h"
#include "generic/format/QVGenFormatVersion.h"
#include "navora/records/QVNavFormatData.h"
#include "navora/records/QVNavFormatPuzzle.h"
#include "tests/support/FormatFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// A complete header. The failing cases are made by cutting exact pieces out of this text, so its
// spacing, quotes and attribute order are part of what they rely on: change them here and the
// pieces named in the cases must change too.
const char* const kHeader =
    "<header>"
    "<guid>g-1</guid><serialNumber>000123</serialNumber><builderVersion>b7</builderVersion>"
    "<creationDate>2025-03-01 09:30</creationDate>"
    "<formatVersion major=\"2\" minor=\"1\"/>"
    "<code family=\"ABC\" variant=\"01\" model=\"m\"/>"
    "<properties><text name=\"name\">Harbour</text><numeric name=\"difficulty\" value=\"4\"/>"
    "</properties>"
    "</header>";
// The matching data for a 2 x 2 board: four source values and two rows of two cells. Cases cut or
// swap pieces of it in the same way as the header.
const char* const kData =
    "<data><source>2 1 1 -2</source>"
    "<placement><row y=\"0\">0 1</row><row y=\"1\">2 3</row></placement>"
    "<dimensions width=\"2\" height=\"2\"/></data>";

// An empty header or data leaves that element out altogether, which is how the cases for missing
// parts are built.
std::string document(const std::string& header = kHeader, const std::string& data = kData,
                     const std::string& root = "puzzle") {
    return "<?xml version=\"1.0\"?><" + root + ">" + header + data + "</" + root + ">";
}

// Replaces the first occurrence only. A piece that is not found leaves the text as it was, so a
// case whose piece no longer matches reads a complete document, and one that expects a failure
// then fails on the result.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

using eng_test::texts;

struct ReadCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits without spaces.
    const char* name;
    std::string text;
    bool ok;
    const char* error;  // the whole error text when the read fails
};

class PuzzleReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PuzzleReadTest, ResultAndErrorText) {
    const ReadCase& c = GetParam();
    // Declared outside the call because a pugixml node is only a handle into its document, which
    // must live as long as the node is read.
    pugi::xml_document doc;
    auto record = QVNavFormatPuzzle::create();
    eng::RefPtr<eng::String> error;
    EXPECT_EQ(record->fromXML(eng_test::parseDocument(doc, c.text), &error), c.ok);
    if (c.ok) {
        // Success must leave the error untouched, so a caller may pass a null reference and look
        // at it only after a failure.
        EXPECT_EQ(error, nullptr);
    } else {
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->getString(), c.error);
    }
}

// Each failing text starts with the record that noticed the fault; a missing formatVersion or code
// element is reported by that element's own reader, as its first missing attribute. Cases lacking
// two items fix the order: version before code, source before placement, placement before
// dimensions. An empty source passes but an empty row does not. For the limits, 1025x1 breaks the
// side alone with 1025 cells, 1000x1001 breaks the cell count alone with 1001000, and 1000x1000 is
// exactly 1000000 and passes.
INSTANTIATE_TEST_SUITE_P(
    Items, PuzzleReadTest,
    ::testing::Values(
        ReadCase{"Complete", document(), true, ""},
        ReadCase{"OtherRootName", document(kHeader, kData, "anything"), true, ""},
        ReadCase{"NoRootElement", "", false, "generic/format/QVGenFormatPuzzle::fromXML: header empty"},
        ReadCase{"NoHeader", document("", kData), false,
                 "generic/format/QVGenFormatPuzzle::fromXML: header empty"},
        ReadCase{"NoHeaderNoData", document("", ""), false,
                 "generic/format/QVGenFormatPuzzle::fromXML: header empty"},
        ReadCase{"NoFormatVersion", document(replaced(kHeader, "<formatVersion major=\"2\" minor=\"1\"/>", "")),
                 false, "generic/format/QVGenFormatVersion::fromXML: major empty"},
        ReadCase{"VersionWithoutMinor", document(replaced(kHeader, " minor=\"1\"", "")), false,
                 "generic/format/QVGenFormatVersion::fromXML: minor empty"},
        ReadCase{"VersionWithoutEither", document(replaced(kHeader, " major=\"2\" minor=\"1\"", "")),
                 false, "generic/format/QVGenFormatVersion::fromXML: major empty"},
        ReadCase{"NoCode", document(replaced(kHeader, "<code family=\"ABC\" variant=\"01\" model=\"m\"/>", "")),
                 false, "generic/format/QVGenFormatCode::fromXML: family empty"},
        ReadCase{"CodeWithoutVariant", document(replaced(kHeader, " variant=\"01\"", "")), false,
                 "generic/format/QVGenFormatCode::fromXML: variant empty"},
        ReadCase{"CodeWithoutModel", document(replaced(kHeader, " model=\"m\"", "")), false,
                 "generic/format/QVGenFormatCode::fromXML: model empty"},
        ReadCase{"VersionCheckedBeforeCode",
                 document(replaced(replaced(kHeader, " minor=\"1\"", ""), " family=\"ABC\"", "")), false,
                 "generic/format/QVGenFormatVersion::fromXML: minor empty"},
        ReadCase{"NoData", document(kHeader, ""), false, "navora/QVNavFormatPuzzle::fromXML: data empty"},
        ReadCase{"NoSource", document(kHeader, replaced(kData, "<source>2 1 1 -2</source>", "")), false,
                 "navora/QVNavFormatData::fromXML: source empty"},
        ReadCase{"EmptySourceIsPresent", document(kHeader, replaced(kData, "2 1 1 -2", "")), true, ""},
        ReadCase{"NoPlacement",
                 document(kHeader, replaced(kData, "<placement><row y=\"0\">0 1</row><row y=\"1\">2 3</row></placement>", "")),
                 false, "navora/QVNavFormatData::fromXML: placement empty"},
        ReadCase{"SourceCheckedBeforePlacement", document(kHeader, "<data/>"), false,
                 "navora/QVNavFormatData::fromXML: source empty"},
        ReadCase{"RowWithoutText", document(kHeader, replaced(kData, "<row y=\"1\">2 3</row>", "<row y=\"1\"/>")),
                 false, "generic/format/QVGenFormatRow::fromXML: text() empty"},
        ReadCase{"RowWithOnlySpaces", document(kHeader, replaced(kData, ">2 3<", ">   <")), false,
                 "generic/format/QVGenFormatRow::fromXML: text() empty"},
        ReadCase{"RowWithoutY", document(kHeader, replaced(kData, " y=\"1\"", "")), true, ""},
        ReadCase{"NoDimensions", document(kHeader, replaced(kData, "<dimensions width=\"2\" height=\"2\"/>", "")),
                 false, "generic/format/QVGenFormatData::fromXML: dimensions empty"},
        ReadCase{"DimensionsWithoutWidth", document(kHeader, replaced(kData, " width=\"2\"", "")), false,
                 "generic/format/QVGenFormatDimensions::fromXML: width empty"},
        ReadCase{"DimensionsWithoutHeight", document(kHeader, replaced(kData, " height=\"2\"", "")), false,
                 "generic/format/QVGenFormatDimensions::fromXML: height empty"},
        ReadCase{"BoardWiderThanTheLimit", document(kHeader, replaced(kData, "width=\"2\" height=\"2\"", "width=\"1025\" height=\"1\"")),
                 false, "navora/QVNavFormatData::fromXML: board of 1025x1 is larger than the limit of 1024 per side and 1000000 cells"},
        ReadCase{"BoardWithMoreCellsThanTheLimit",
                 document(kHeader, replaced(kData, "width=\"2\" height=\"2\"", "width=\"1000\" height=\"1001\"")), false,
                 "navora/QVNavFormatData::fromXML: board of 1000x1001 is larger than the limit of 1024 per side and 1000000 cells"},
        ReadCase{"BoardAtTheLimit", document(kHeader, replaced(kData, "width=\"2\" height=\"2\"", "width=\"1000\" height=\"1000\"")),
                 true, ""},
        ReadCase{"PlacementCheckedBeforeDimensions",
                 document(kHeader, "<data><source>1</source><dimensions width=\"1\" height=\"1\"/></data>"), false,
                 "navora/QVNavFormatData::fromXML: placement empty"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(PuzzleDocument, ListsAreReadNoFurtherThanTheDimensionsAllow) {
    // A 2 x 2 board whose lists run on: the rest is never made into anything, with a warning.
    std::string longSource = "2 1 1 -2";
    std::string longRow = "2 3";
    // Makes 1004 source values for 4 cells and 1002 entries for a row of width 2, so both lists
    // run over by exactly 1000.
    for (int i = 0; i < 1000; ++i) {
        longSource += " 1";
        longRow += " 9";
    }
    const std::string data = "<data><source>" + longSource + "</source><placement><row y=\"0\">0 1</row><row y=\"1\">" +
                             longRow + "</row><row y=\"2\">4 5</row></placement><dimensions width=\"2\" height=\"2\"/></data>";
    pugi::xml_document doc;
    auto record = QVNavFormatPuzzle::create();
    eng::RefPtr<eng::String> error;
    eng::LogCapture log;
    // Excess values do not fail the read: the result is true, and the log is the only sign that
    // something was left out.
    ASSERT_TRUE(record->fromXML(eng_test::parseDocument(doc, document(kHeader, data)), &error));
    auto* shipData = static_cast<QVNavFormatData*>(record->getData());
    EXPECT_EQ(eng_test::texts(shipData->getSource()), (std::vector<std::string>{"2", "1", "1", "-2"}));
    ASSERT_EQ(shipData->getPlacement()->getRows()->count(), 2u);
    EXPECT_EQ(eng_test::texts(static_cast<QVGenFormatRow*>(shipData->getPlacement()->getRows()->objectAtIndex(1))->getCells()),
              (std::vector<std::string>{"2", "3"}));
    std::vector<std::string> warnings;
    // Lines of other priorities are left out, so the comparison below covers every warning but
    // does not depend on what else is logged.
    for (const auto& line : log.lines())
        if (line.priority == eng::LOG_WARN) warnings.push_back(line.text);
    // The third row counts once, as a row beyond the height; its own two entries are not added to
    // the 1000 that overran the second row.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "QVNavFormatData::fromXML: source lists 1000 values beyond the 4 cells of 2x2, ignored",
                            "QVNavFormatData::fromXML: placement lists 1 rows and 1000 entries beyond 2x2, ignored"}));
}

// The source text also starts and ends with white space, so this shows too that no empty value
// appears at either end of the list.
TEST(PuzzleDocument, ListsBrokenOverLinesOrIndentedWithTabsReadEveryValue) {
    // XML reads line breaks and tabs as white space like a space; a list written by hand or by
    // another tool may use them. Read as part of a token, a value and the next would run
    // together into one (read as the first alone), and every later value would shift a cell.
    const std::string data =
        "<data><source>\n\t\t\t2 1\n\t\t\t1\t-2\r\n\t\t</source>"
        "<placement><row y=\"0\">0\t1</row><row y=\"1\">\n2\n3\n</row></placement>"
        "<dimensions width=\"2\" height=\"2\"/></data>";
    pugi::xml_document doc;
    auto record = QVNavFormatPuzzle::create();
    eng::RefPtr<eng::String> error;
    ASSERT_TRUE(record->fromXML(eng_test::parseDocument(doc, document(kHeader, data)), &error));
    auto* shipData = static_cast<QVNavFormatData*>(record->getData());
    EXPECT_EQ(texts(shipData->getSource()), (std::vector<std::string>{"2", "1", "1", "-2"}));
    // The same list as numbers. It has to agree with the texts value for value, since the place in
    // the list decides the cell.
    EXPECT_EQ(shipData->getSourceValues(), (std::vector<int>{2, 1, 1, -2}));
    eng::Array* rows = shipData->getPlacement()->getRows();
    ASSERT_EQ(rows->count(), 2u);
    EXPECT_EQ(static_cast<QVGenFormatRow*>(rows->objectAtIndex(0))->getCellValues(), (std::vector<int>{0, 1}));
    EXPECT_EQ(texts(static_cast<QVGenFormatRow*>(rows->objectAtIndex(1))->getCells()),
              (std::vector<std::string>{"2", "3"}));
}

TEST(PuzzleDocument, CompleteDocumentGivesEveryValue) {
    pugi::xml_document doc;
    auto record = QVNavFormatPuzzle::create();
    eng::RefPtr<eng::String> error;
    ASSERT_TRUE(record->fromXML(eng_test::parseDocument(doc, document()), &error));

    QVGenFormatHeader* header = record->getHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getGuid()->getString(), "g-1");
    // Kept as text, not as a number, so the leading zeros survive.
    EXPECT_EQ(header->getSerialNumber()->getString(), "000123");
    EXPECT_EQ(header->getBuilderVersion()->getString(), "b7");
    EXPECT_EQ(header->getCreationDate()->getString(), "2025-03-01 09:30");  // as written
    EXPECT_EQ(header->getFormatVersion()->getMajor(), 2);
    EXPECT_EQ(header->getFormatVersion()->getMinor(), 1);
    EXPECT_EQ(header->getCode()->getFamily()->getString(), "ABC");
    EXPECT_EQ(header->getCode()->getVariant()->getString(), "01");
    EXPECT_EQ(header->getCode()->getModel()->getString(), "m");
    EXPECT_EQ(header->getName()->getString(), "Harbour");
    EXPECT_EQ(header->getDifficulty(), 4);
    // The name is looked up by the number: 4 is the entry "Medium" in the table, where entry 0 is
    // a placeholder. The number itself comes from the properties, not from an element of its own.
    EXPECT_EQ(header->getDifficultyName()->getString(), "Medium");

    auto* data = dynamic_cast<QVNavFormatData*>(record->getData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(texts(data->getSource()), (std::vector<std::string>{"2", "1", "1", "-2"}));
    EXPECT_EQ(data->getDimensions()->getWidth(), 2);
    EXPECT_EQ(data->getDimensions()->getHeight(), 2);
    eng::Array* rows = data->getPlacement()->getRows();
    ASSERT_EQ(rows->count(), 2u);
    auto* second = dynamic_cast<QVGenFormatRow*>(rows->objectAtIndex(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getY(), 1);
    EXPECT_EQ(texts(second->getCells()), (std::vector<std::string>{"2", "3"}));
}

TEST(PuzzleDocument, GenericPuzzleRecordHasNoData) {
    auto record = eng::makeRef<QVGenFormatPuzzle>();
    EXPECT_EQ(record->getData(), nullptr);
    EXPECT_NE(record->getHeader(), nullptr);
    // The derived puzzle creates its data record at once, before any read, while the generic one
    // has a header only. Code that handles both must expect null data.
    EXPECT_NE(QVNavFormatPuzzle::create()->getData(), nullptr);
}

TEST(PuzzleHeader, OptionalTextsAndPropertiesDefaultToEmpty) {
    pugi::xml_document doc;
    auto header = eng::makeRef<QVGenFormatHeader>();
    // Before any read everything is null or 0.
    EXPECT_EQ(header->getGuid(), nullptr);
    EXPECT_EQ(header->getProperties(), nullptr);
    EXPECT_EQ(header->getDifficulty(), 0);

    eng::RefPtr<eng::String> error;
    // Four of the five texts have no source in this document and serialNumber is present but
    // empty. Both kinds read as an empty string, so after a good read callers need not tell them
    // apart or check for null.
    ASSERT_TRUE(header->fromXML(
        eng_test::parseDocument(doc, "<header><formatVersion major=\"1\" minor=\"0\"/>"
                                     "<code family=\"F\" variant=\"V\" model=\"M\"/><serialNumber/></header>"),
        &error));
    for (eng::String* text : {header->getGuid(), header->getSerialNumber(), header->getBuilderVersion(),
                              header->getCreationDate(), header->getName()}) {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "");
    }
    EXPECT_EQ(header->getDifficulty(), 0);
    // Without a properties element the read still replaces the null of a new record with an empty
    // dictionary.
    ASSERT_NE(header->getProperties(), nullptr);
    EXPECT_EQ(header->getProperties()->count(), 0u);
    // 0 is below the lowest difficulty, so the name is empty and not the table's "Not available".
    EXPECT_EQ(header->getDifficultyName()->getString(), "");
}

TEST(PuzzleHeader, PropertiesInDocumentOrderTextWinsOverNumeric) {
    pugi::xml_document doc;
    auto header = eng::makeRef<QVGenFormatHeader>();
    eng::RefPtr<eng::String> error;
    // Built to collide: level is both numeric and text, name occurs in two properties blocks, one
    // numeric has no name and another no value.
    ASSERT_TRUE(header->fromXML(
        eng_test::parseDocument(
            doc, "<header><formatVersion major=\"1\" minor=\"0\"/><code family=\"F\" variant=\"V\" model=\"M\"/>"
                 "<properties>"
                 "<numeric name=\"difficulty\" value=\"7\"/><numeric name=\"level\" value=\"12\"/>"
                 "<text name=\"level\">twelve</text><text name=\"name\">First</text>"
                 "<numeric value=\"3\"/>"
                 "</properties>"
                 "<properties><text name=\"name\">Second</text><numeric name=\"size\"/></properties>"
                 "</header>"),
        &error));
    // The getter and the dictionary answer differently for the same name: getName takes the first
    // matching element, "First", while the dictionary below ends with "Second".
    EXPECT_EQ(header->getName()->getString(), "First");  // the first selected element
    EXPECT_EQ(header->getDifficulty(), 7);
    EXPECT_EQ(header->getDifficultyName()->getString(), "Very hard");

    eng::Dictionary* properties = header->getProperties();
    // All numeric entries come first, over both blocks, and then the texts; document order holds
    // only within each kind. So size, from the second block, precedes name from the first. level
    // keeps the place its numeric entry gave it although its value is now the text.
    EXPECT_EQ(properties->allKeys(), (std::vector<std::string>{"difficulty", "level", "", "size", "name"}));
    auto* difficulty = dynamic_cast<eng::Integer*>(properties->objectForKey("difficulty"));
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(difficulty->getValue(), 7);
    EXPECT_EQ(properties->valueForKey("level"), "twelve");
    // A numeric without a name is not skipped: it is stored under the empty key.
    auto* unnamed = dynamic_cast<eng::Integer*>(properties->objectForKey(""));
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->getValue(), 3);
    auto* size = dynamic_cast<eng::Integer*>(properties->objectForKey("size"));
    ASSERT_NE(size, nullptr);
    // A missing value attribute reads as 0, so the entry exists and cannot be told from one
    // written as 0.
    EXPECT_EQ(size->getValue(), 0);
    EXPECT_EQ(properties->valueForKey("name"), "Second");  // the later entry replaces
}

TEST(PuzzleHeader, DifficultyNames) {
    // The range starts at 1 although the table has eight entries: entry 0 is no valid difficulty,
    // and the valid numbers 1 to 7 index the table directly.
    EXPECT_EQ(QVGenFormatDifficulty::getMinValue(), 1);
    EXPECT_EQ(QVGenFormatDifficulty::getMaxValue(), 7);
    eng::Array* names = QVGenFormatDifficulty::getNames();
    // Compares pointers, not contents: callers share this array, so a change made through one of
    // them would be seen by all.
    EXPECT_EQ(names, QVGenFormatDifficulty::getNames());  // one table for the process
    EXPECT_EQ(texts(names), (std::vector<std::string>{"Not available", "Ultra easy", "Very easy", "Easy",
                                                      "Medium", "Medium plus", "Hard", "Very hard"}));
    const struct {
        int difficulty;
        // The empty names at -1, 0 and 8 show that the lookup checks the range of 1 to 7 and not
        // just the table's bounds, as 0 would otherwise give "Not available".
        const char* name;
    } cases[] = {{-1, ""}, {0, ""}, {1, "Ultra easy"}, {5, "Medium plus"}, {7, "Very hard"}, {8, ""}};
    for (const auto& c : cases) {
        pugi::xml_document doc;
        auto header = eng::makeRef<QVGenFormatHeader>();
        ASSERT_TRUE(header->fromXML(
            eng_test::parseDocument(doc, "<header><formatVersion major=\"1\" minor=\"0\"/>"
                                         "<code family=\"F\" variant=\"V\" model=\"M\"/><properties>"
                                         "<numeric name=\"difficulty\" value=\"" +
                                             std::to_string(c.difficulty) + "\"/></properties></header>"),
            nullptr));
        // The number is kept as read even outside the range; only its name is left empty. Code
        // that uses it as an index has to check it first.
        EXPECT_EQ(header->getDifficulty(), c.difficulty);
        EXPECT_EQ(header->getDifficultyName()->getString(), c.name) << c.difficulty;
    }
}

TEST(PuzzleCode, FailedReadLeavesTheFieldsAsTheyWere) {
    auto code = eng::makeRef<QVGenFormatCode>();
    pugi::xml_document good, bad;
    ASSERT_TRUE(code->fromXML(eng_test::parseDocument(good, "<code family=\"A\" variant=\"B\" model=\"C\"/>"),
                              nullptr));
    eng::RefPtr<eng::String> error;
    // Family is present and comes before the missing variant. It must still not be stored, or the
    // record would mix X with the old B and C; all three are checked before one is set.
    EXPECT_FALSE(code->fromXML(eng_test::parseDocument(bad, "<code family=\"X\" model=\"Z\"/>"), &error));
    EXPECT_EQ(error->getString(), "generic/format/QVGenFormatCode::fromXML: variant empty");
    EXPECT_EQ(code->getFamily()->getString(), "A");
    EXPECT_EQ(code->getVariant()->getString(), "B");
    EXPECT_EQ(code->getModel()->getString(), "C");

    auto fresh = eng::makeRef<QVGenFormatCode>();
    // The node belongs to the document parsed above, which is still alive, so it can be read a
    // second time.
    EXPECT_FALSE(fresh->fromXML(bad.document_element(), nullptr));  // no error wanted: no crash
    EXPECT_EQ(fresh->getFamily(), nullptr);
}

TEST(PuzzleDimensions, StoredOnlyWhenBothExist) {
    auto dimensions = eng::makeRef<QVGenFormatDimensions>();
    pugi::xml_document doc;
    // The width is valid but must not be kept alone: half a size would look like a board of 9 by
    // 0.
    EXPECT_FALSE(dimensions->fromXML(eng_test::parseDocument(doc, "<dimensions width=\"9\"/>"), nullptr));
    EXPECT_EQ(dimensions->getWidth(), 0);
    EXPECT_EQ(dimensions->getHeight(), 0);
    // Only the presence of an attribute is checked, not its content, so "x" passes and the read
    // succeeds with a height of 0. Callers cannot take success to mean a usable size.
    ASSERT_TRUE(dimensions->fromXML(eng_test::parseDocument(doc, "<dimensions width=\"9\" height=\"x\"/>"),
                                    nullptr));
    EXPECT_EQ(dimensions->getWidth(), 9);
    EXPECT_EQ(dimensions->getHeight(), 0);  // not a number: the integer default
}

// Unlike the code and dimensions records, this one is not all or nothing. Source and placement are
// read before the dimensions are looked at and stay filled when those are missing, so after a
// failed read the record holds a partial result and should not be taken for a board.
TEST(PuzzleData, MissingDimensionsFailAfterSourceAndGridWereFilled) {
    pugi::xml_document doc;
    auto data = eng::makeRef<QVNavFormatData>();
    eng::RefPtr<eng::String> error;
    EXPECT_FALSE(data->fromXML(
        eng_test::parseDocument(doc, "<data><source>1  2 </source><placement><row y=\"0\">5 6</row></placement></data>"),
        &error));
    EXPECT_EQ(error->getString(), "generic/format/QVGenFormatData::fromXML: dimensions empty");
    EXPECT_EQ(texts(data->getSource()), (std::vector<std::string>{"1", "2"}));  // no empty tokens
    ASSERT_EQ(data->getPlacement()->getRows()->count(), 1u);
}

// The parts exist from the start, empty but not null, so they can be filled or asked for a count
// without a read. The header's texts differ: they are null until read.
TEST(PuzzleData, NewDataRecordHasEmptyParts) {
    auto data = eng::makeRef<QVNavFormatData>();
    ASSERT_NE(data->getSource(), nullptr);
    EXPECT_EQ(data->getSource()->count(), 0u);
    ASSERT_NE(data->getPlacement(), nullptr);
    EXPECT_EQ(data->getPlacement()->getRows()->count(), 0u);
    ASSERT_NE(data->getDimensions(), nullptr);
    EXPECT_EQ(data->getDimensions()->getWidth(), 0);
}

// Gives each row as its y and its cells, such as "0: a". The y is the one stored in the row, not
// its place in the list, so the tests can see where the two disagree.
std::vector<std::string> rowTexts(const QVGenFormatGrid* grid) {
    std::vector<std::string> out;
    for (const auto& object : *grid->getRows()) {
        auto* row = dynamic_cast<QVGenFormatRow*>(object.get());
        std::string line = std::to_string(row->getY()) + ":";
        for (const std::string& cell : texts(row->getCells())) line += " " + cell;
        out.push_back(line);
    }
    return out;
}

// A row is inserted at place y when y lies between 0 and the number of rows read so far;
// otherwise, or with no y, it goes to the end. The stored y is never renumbered. For "y missing":
// a at 0, b appended with -1, then c at place 1 pushes b back, giving a, c, b. For "many at the
// front": a, then b a, then c b a, and d at place 2 gives c, b, d, a.
TEST(PuzzleGrid, RowsGoWhereTheirYSaysOrAfterTheRowsRead) {
    const struct {
        const char* name;
        const char* placement;
        std::vector<std::string> rows;
    } cases[] = {
        {"in order", "<p><row y=\"0\">a</row><row y=\"1\">b</row><row y=\"2\">c</row></p>", {"0: a", "1: b", "2: c"}},
        {"empty", "<p/>", {}},
        {"other children skipped", "<p><x/><row y=\"0\">a</row><col>z</col><row y=\"1\">b</row></p>", {"0: a", "1: b"}},
        {"y names an earlier place", "<p><row y=\"0\">a</row><row y=\"1\">b</row><row y=\"0\">c</row></p>",
         {"0: c", "0: a", "1: b"}},
        {"y missing is appended", "<p><row y=\"0\">a</row><row>b</row><row y=\"1\">c</row></p>",
         {"0: a", "1: c", "-1: b"}},
        {"y too large is appended", "<p><row y=\"5\">a</row><row y=\"0\">b</row><row y=\"9\">c</row></p>",
         {"0: b", "5: a", "9: c"}},
        {"negative y is appended", "<p><row y=\"-3\">a</row><row y=\"0\">b</row></p>", {"0: b", "-3: a"}},
        {"many at the front", "<p><row y=\"0\">a</row><row y=\"0\">b</row><row y=\"0\">c</row><row y=\"2\">d</row></p>",
         {"0: c", "0: b", "2: d", "0: a"}},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        auto grid = eng::makeRef<QVGenFormatGrid>();
        // The element is named p here, not placement: the grid reads whatever node it is given and
        // looks only at its row children.
        EXPECT_TRUE(grid->fromXML(eng_test::parseDocument(doc, c.placement), nullptr)) << c.name;
        EXPECT_EQ(rowTexts(grid.get()), c.rows) << c.name;
    }
}

TEST(PuzzleGrid, RowsBeforeAFailingRowStayAndASecondReadReplacesTheFirst) {
    pugi::xml_document first, second;
    auto grid = eng::makeRef<QVGenFormatGrid>();
    eng::RefPtr<eng::String> error;
    // The read stops at the empty second row: a, read before it, stays, and c is never reached.
    EXPECT_FALSE(grid->fromXML(
        eng_test::parseDocument(first, "<p><row y=\"0\">a</row><row y=\"1\"/><row y=\"2\">c</row></p>"), &error));
    EXPECT_EQ(error->getString(), "generic/format/QVGenFormatRow::fromXML: text() empty");
    EXPECT_EQ(rowTexts(grid.get()), (std::vector<std::string>{"0: a"}));
    // A read starts from an empty list. Were the old row kept, z would be inserted at place 0 with
    // a behind it and two rows would be listed.
    ASSERT_TRUE(grid->fromXML(eng_test::parseDocument(second, "<p><row y=\"0\">z</row></p>"), nullptr));
    EXPECT_EQ(rowTexts(grid.get()), (std::vector<std::string>{"0: z"}));
}

TEST(PuzzleGrid, ManyRowsInsertedAtTheFrontKeepTheirOrder) {
    // Each row names place 0, so the last one read comes first.
    std::string text = "<p>";
    // With this many rows the cost of the method shows: inserting one by one at the front of a
    // vector would move about 20000 * 20000 / 2 = 200 million elements.
    const int count = 20000;
    for (int i = 0; i < count; ++i) text += "<row y=\"0\">" + std::to_string(i) + "</row>";
    text += "</p>";
    pugi::xml_document doc;
    auto grid = eng::makeRef<QVGenFormatGrid>();
    ASSERT_TRUE(grid->fromXML(eng_test::parseDocument(doc, text), nullptr));
    ASSERT_EQ(grid->getRows()->count(), static_cast<size_t>(count));
    // Checks 21 places, 997 apart, instead of all 20000. Place i holds the row read as number
    // 19999 - i: place 0 has 19999 and place 997 has 19002.
    for (int i = 0; i < count; i += 997) {
        auto* row = dynamic_cast<QVGenFormatRow*>(grid->getRows()->objectAtIndex(static_cast<size_t>(i)));
        EXPECT_EQ(texts(row->getCells()), std::vector<std::string>{std::to_string(count - 1 - i)});
    }
}

TEST(PuzzleGrid, WriterNumbersTheRowsAndJoinsTheCells) {
    auto grid = eng::makeRef<QVGenFormatGrid>();
    auto first = eng::Array::create();
    first->addObject(eng::String::create("7").get());
    // A cell may be a String or an Integer; the writer puts the text of either, so the two kinds
    // mix in one row.
    first->addObject(eng::Integer::create(-2).get());
    auto row0 = QVGenFormatRow::createWithArray(first.get());
    // A y that does not match the row's place, to show that the writer overwrites it.
    row0->setY(4);
    auto row1 = QVGenFormatRow::create();
    grid->getRows()->addObject(row0.get());
    grid->getRows()->addObject(row1.get());

    pugi::xml_document doc;
    // Writing changes the records: each row's y is set to its place in the list, 4 to 0 and the
    // unset -1 to 1. A caller that needs the old values must take them before.
    EXPECT_TRUE(grid->toXML(doc.append_child("placement")));
    EXPECT_EQ(row0->getY(), 0);
    EXPECT_EQ(row1->getY(), 1);
    EXPECT_EQ(eng_test::documentText(doc),
              "<?xml version=\"1.0\"?>\n"
              "<placement>\n"
              "\t<row y=\"0\">7 -2</row>\n"
              "\t<row y=\"1\"></row>\n"
              "</placement>\n");

    // What the writer gives, the reader takes back.
    auto back = eng::makeRef<QVGenFormatGrid>();
    pugi::xml_document again;
    eng::RefPtr<eng::String> error;
    // A row without cells can be written but not read, so a grid with an empty row does not
    // survive the round trip. The read fails there with the first row already in place.
    EXPECT_FALSE(back->fromXML(eng_test::parseDocument(again, eng_test::documentText(doc)), &error));
    EXPECT_EQ(rowTexts(back.get()), (std::vector<std::string>{"0: 7 -2"}));  // the empty row has no text
}

TEST(PuzzleRow, MadeFromAnArrayCopiesItSetCellsKeepsIt) {
    auto cells = eng::Array::create();
    cells->addObject(eng::String::create("1").get());
    auto row = QVGenFormatRow::createWithArray(cells.get());
    EXPECT_NE(row->getCells(), cells.get());
    // The copy is shallow: the row has its own list, but the cell objects in it are the same ones.
    EXPECT_EQ(row->getCells()->objectAtIndex(0), cells->objectAtIndex(0));
    // -1 stands for a row whose y was never given, which a grid reader appends at the end.
    EXPECT_EQ(row->getY(), -1);
    row->setCells(cells.get());
    // From here the row and the caller hold the same array, so a cell added through one appears in
    // the other; createWithArray is the way to avoid that.
    EXPECT_EQ(row->getCells(), cells.get());
    EXPECT_EQ(QVGenFormatRow::create()->getCells()->count(), 0u);
}

// y is stored before the text is checked, so a row that failed to read has already lost its old y.
// The record for the code, in contrast, leaves its fields alone on failure.
TEST(PuzzleRow, YIsReadBeforeTheTextIsChecked) {
    pugi::xml_document doc;
    auto row = QVGenFormatRow::create();
    eng::RefPtr<eng::String> error;
    EXPECT_FALSE(row->fromXML(eng_test::parseDocument(doc, "<row y=\"3\"></row>"), &error));
    EXPECT_EQ(error->getString(), "generic/format/QVGenFormatRow::fromXML: text() empty");
    EXPECT_EQ(row->getY(), 3);
}

}  // namespace
