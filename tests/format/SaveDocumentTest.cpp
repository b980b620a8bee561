// The save document's records: reading (required items in order, defaults, booleans), the
// writer's exact bytes, and a save written to a file and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "generic/format/QVGenFormatPencilMark.h"
#include "generic/format/QVGenFormatSave.h"
#include "navora/records/QVNavFormatSave.h"
#include "tests/support/FormatFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using eng_test::texts;

// Each Integer is held only by a temporary reference that ends with its statement, so from then on
// it is the array's hold that keeps it alive. An empty vector gives an empty array, not null.
eng::RefPtr<eng::Array> integers(const std::vector<int>& values) {
    auto array = eng::Array::create();
    for (int v : values) array->addObject(eng::Integer::create(v).get());
    return array;
}

// These four pieces are the default arguments of save(). A test replaces one with another element
// to change it, or with an empty string to drop it. The expected values further down, such as the
// total 95 and the serial "000123", come from here.
const char* const kTime = "<time firstSave=\"2025-03-01T09:30:00Z\" lastSave=\"2025-03-02T10:00:00Z\" total=\"95\"/>";
const char* const kFlags = "<flags solved=\"false\"/>";
const char* const kCode = "<code familyRef=\"ABC\" variantRef=\"01\" memberRef=\"m\" serial=\"000123\"/>";
// The source list holds a negative value, so the tests using this default also cover the minus
// sign.
const char* const kData = "<data><source>0 1 2 -1</source><pencilMarks>0 2 0 1</pencilMarks></data>";

// Joins the pieces as plain text with no checks of its own, which is what lets a test build an
// incomplete document. Passing false for withHeader drops the time, flags and code pieces along
// with the header element, whatever was given for them; the data piece is still written.
std::string save(const std::string& time = kTime, const std::string& flags = kFlags,
                 const std::string& code = kCode, const std::string& data = kData,
                 bool withHeader = true) {
    return "<ssavn:save xmlns:ssavn=\"example.org/xsd/puzzle/save\">" +
           (withHeader ? "<header>" + time + flags + code + "</header>" : std::string()) + data +
           "</ssavn:save>";
}

// The name becomes the suffix of the generated test name, so it must be unique in the list and use
// only letters, digits and underscores. The error is compared only when ok is false; the
// successful rows carry an empty text that is never looked at.
struct ReadCase {
    const char* name;
    std::string text;
    bool ok;
    const char* error;
};

class SaveReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SaveReadTest, ResultAndErrorText) {
    const ReadCase& c = GetParam();
    // The node passed to fromXML is only a handle into this document, so the document is declared
    // outside the call and outlives the read.
    pugi::xml_document doc;
    auto record = QVNavFormatSave::create();
    eng::RefPtr<eng::String> error;
    EXPECT_EQ(record->fromXML(eng_test::parseDocument(doc, c.text), &error), c.ok);
    if (c.ok) {
        // A successful read must leave the caller's error reference as it was, which is null here.
        EXPECT_EQ(error, nullptr);
    } else {
        // ASSERT rather than EXPECT, because the next line dereferences the error.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->getString(), c.error);
    }
}

// Most rows take away one item, and the message names the first one found missing. The header
// items are reported with the generic record's prefix and the lists with the derived record's, so
// the header is checked before the data. A missing "data" is reported as a missing "source". An
// element that is present but has no text counts as present, as the last row shows.
INSTANTIATE_TEST_SUITE_P(
    Items, SaveReadTest,
    ::testing::Values(
        ReadCase{"Complete", save(), true, ""},
        ReadCase{"NoRootElement", "", true, ""},
        ReadCase{"NoHeader", save(kTime, kFlags, kCode, kData, false), false,
                 "generic/format/QVGenFormatSave::fromXML: header empty"},
        ReadCase{"NoTime", save("", kFlags, kCode), false, "generic/format/QVGenFormatSave::fromXML: time empty"},
        ReadCase{"NoFlags", save(kTime, "", kCode), false, "generic/format/QVGenFormatSave::fromXML: flags empty"},
        ReadCase{"NoCode", save(kTime, kFlags, ""), false, "generic/format/QVGenFormatSave::fromXML: code empty"},
        ReadCase{"TimeCheckedBeforeFlagsAndCode", save("", "", ""), false,
                 "generic/format/QVGenFormatSave::fromXML: time empty"},
        ReadCase{"NoData", save(kTime, kFlags, kCode, ""), false, "navora/QVNavFormatSave::fromXML: source empty"},
        ReadCase{"NoSource", save(kTime, kFlags, kCode, "<data><pencilMarks>1</pencilMarks></data>"), false,
                 "navora/QVNavFormatSave::fromXML: source empty"},
        ReadCase{"NoPencilMarks", save(kTime, kFlags, kCode, "<data><source>1 2</source></data>"), false,
                 "navora/QVNavFormatSave::fromXML: pencilMarks empty"},
        ReadCase{"ClearedBoardForm", save(kTime, kFlags, kCode, "<data><empty/></data>"), false,
                 "navora/QVNavFormatSave::fromXML: source empty"},
        ReadCase{"EmptyTexts", save(kTime, kFlags, kCode, "<data><source/><pencilMarks/></data>"), true, ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Reads the default document and follows every value to its getter. The total arrives as a number,
// while the serial and the variant stay text: "000123" and "01" would lose their leading zeros as
// integers. The null error argument shows that a caller may decline the message.
TEST(SaveDocument, CompleteDocumentGivesEveryValue) {
    pugi::xml_document doc;
    auto record = QVNavFormatSave::create();
    ASSERT_TRUE(record->fromXML(eng_test::parseDocument(doc, save()), nullptr));
    EXPECT_EQ(record->getFirstSave()->getString(), "2025-03-01T09:30:00Z");
    EXPECT_EQ(record->getLastSave()->getString(), "2025-03-02T10:00:00Z");
    EXPECT_EQ(record->getTotal(), 95);
    EXPECT_FALSE(record->getSolved());
    EXPECT_EQ(record->getFamilyRef()->getString(), "ABC");
    EXPECT_EQ(record->getVariantRef()->getString(), "01");
    EXPECT_EQ(record->getMemberRef()->getString(), "m");
    EXPECT_EQ(record->getSerial()->getString(), "000123");
    EXPECT_EQ(texts(record->getSource()), (std::vector<std::string>{"0", "1", "2", "-1"}));
    EXPECT_EQ(texts(record->getMarks()), (std::vector<std::string>{"0", "2", "0", "1"}));
}

// An empty document has a null root node, and reading that counts as success without setting
// anything. Texts are then null, but the two lists are existing empty arrays, so callers need a
// null check for the former and not for the latter.
TEST(SaveDocument, NoRootElementLeavesTheDefaults) {
    pugi::xml_document doc;
    auto record = QVNavFormatSave::create();
    ASSERT_TRUE(record->fromXML(doc.document_element(), nullptr));
    EXPECT_EQ(record->getTotal(), 0);
    EXPECT_FALSE(record->getSolved());
    EXPECT_EQ(record->getFirstSave(), nullptr);
    EXPECT_EQ(record->getSerial(), nullptr);
    EXPECT_EQ(record->getSource()->count(), 0u);
    EXPECT_EQ(record->getMarks()->count(), 0u);
}

// The header's elements are required but their attributes are not. A missing attribute gives an
// empty string object, unlike the null left when the element was never read, and a missing total
// reads as 0.
TEST(SaveDocument, AttributesAreOptional) {
    pugi::xml_document doc;
    auto record = QVNavFormatSave::create();
    ASSERT_TRUE(record->fromXML(
        eng_test::parseDocument(doc, save("<time/>", "<flags/>", "<code/>")), nullptr));
    for (eng::String* text : {record->getFirstSave(), record->getLastSave(), record->getFamilyRef(),
                              record->getVariantRef(), record->getMemberRef(), record->getSerial()}) {
        // Stops before the dereference below if a getter still returns null.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "");
    }
    EXPECT_EQ(record->getTotal(), 0);
    EXPECT_FALSE(record->getSolved());
}

// pugixml decides by the first character alone: "1", "t", "T", "y" and "Y" mean true, and anything
// else, including an empty or missing value, means false. That is why "yes" and "True" pass
// although the writer itself produces only "true" and "false".
TEST(SaveDocument, SolvedFlagIsPugixmlsBoolean) {
    const struct {
        const char* flags;
        bool solved;
    } cases[] = {{"<flags solved=\"true\"/>", true},  {"<flags solved=\"True\"/>", true},
                 {"<flags solved=\"yes\"/>", true},   {"<flags solved=\"Y\"/>", true},
                 {"<flags solved=\"1\"/>", true},     {"<flags solved=\"false\"/>", false},
                 {"<flags solved=\"no\"/>", false},   {"<flags solved=\"0\"/>", false},
                 {"<flags solved=\"\"/>", false},     {"<flags/>", false}};
    for (const auto& c : cases) {
        pugi::xml_document doc;
        // A new record for each row, so that a true from an earlier row can't be mistaken for the
        // result of this one.
        auto record = QVNavFormatSave::create();
        record->fromXML(eng_test::parseDocument(doc, save(kTime, c.flags)), nullptr);
        EXPECT_EQ(record->getSolved(), c.solved) << c.flags;
    }
}

TEST(SaveDocument, ListsAreReadOneValuePastTheBoardsCellsAndNoFurther) {
    // Four values plus the thousand added by the loop make 1004 in each list, far more than the
    // limit set below.
    std::string values = "0 1 2 1";
    for (int i = 0; i < 1000; ++i) values += " 2";
    pugi::xml_document doc;
    auto record = QVNavFormatSave::create();
    // The limit has to be set before fromXML, the call that applies it. With 4 cells, reading
    // stops after the fifth value, so an oversized list costs little yet still differs in length
    // from the board.
    record->setCellLimit(4);
    eng::RefPtr<eng::String> error;
    ASSERT_TRUE(record->fromXML(eng_test::parseDocument(doc, save(kTime, kFlags, kCode,
                                                                  "<data><source>" + values + "</source><pencilMarks>" +
                                                                      values + "</pencilMarks></data>")),
                                &error));
    // One past the board: the board still sees a save of another size and ignores it.
    EXPECT_EQ(texts(record->getSource()), (std::vector<std::string>{"0", "1", "2", "1", "2"}));
    // The same limit holds for the marks: 5 of the 1004 values are kept.
    EXPECT_EQ(record->getMarks()->count(), 5u);
}

TEST(SaveDocument, ListsBrokenOverLinesOrIndentedWithTabsReadEveryValue) {
    // A save edited by hand or rewritten by another tool keeps its values: white space of any
    // kind separates them (a value run into the next would make the list too short for the
    // board, which then drops the whole save).
    pugi::xml_document doc;
    auto record = QVNavFormatSave::create();
    record->setCellLimit(4);
    eng::RefPtr<eng::String> error;
    // The source text starts and ends with white space and mixes line breaks with tabs, and still
    // gives exactly four values: runs of separators and those at either end add no empty entries.
    // Four is also the cell limit, so nothing is cut here.
    ASSERT_TRUE(record->fromXML(
        eng_test::parseDocument(doc, save(kTime, kFlags, kCode,
                                          "<data><source>\n\t0 1\n\t2\t1\n</source>"
                                          "<pencilMarks>0\t2\r\n1 0</pencilMarks></data>")),
        &error));
    // The same list is checked in both forms the record offers, as plain integers and as an array
    // of objects.
    EXPECT_EQ(record->getSourceValues(), (std::vector<int>{0, 1, 2, 1}));
    EXPECT_EQ(texts(record->getSource()), (std::vector<std::string>{"0", "1", "2", "1"}));
    EXPECT_EQ(record->getMarksValues(), (std::vector<int>{0, 2, 1, 0}));
}

TEST(SaveDocument, ValuesReadBeforeAFailureStay) {
    // A solved save has no "pencilMarks": the header and the cells are still taken.
    pugi::xml_document doc;
    auto record = QVNavFormatSave::create();
    eng::RefPtr<eng::String> error;
    // A false result does not mean an untouched record: nothing is rolled back, so whatever was
    // read before the missing item can still be used. A caller has to look at the values as well
    // as the result.
    EXPECT_FALSE(record->fromXML(
        eng_test::parseDocument(doc, save(kTime, "<flags solved=\"true\"/>", kCode, "<data><source>2 1</source></data>")),
        &error));
    EXPECT_EQ(error->getString(), "navora/QVNavFormatSave::fromXML: pencilMarks empty");
    EXPECT_EQ(record->getTotal(), 95);
    EXPECT_TRUE(record->getSolved());
    EXPECT_EQ(texts(record->getSource()), (std::vector<std::string>{"2", "1"}));
    // The marks list is still an existing empty array after the failure, not null.
    EXPECT_EQ(record->getMarks()->count(), 0u);

    // A missing "code" fails after the times and the flag were read.
    auto partial = QVNavFormatSave::create();
    pugi::xml_document other;
    // The error reference still holds the message of the first read, and its new text is not
    // checked here; only the values kept by the second record matter.
    EXPECT_FALSE(partial->fromXML(eng_test::parseDocument(other, save(kTime, "<flags solved=\"1\"/>", "")), &error));
    EXPECT_EQ(partial->getTotal(), 95);
    EXPECT_TRUE(partial->getSolved());
    // Null rather than empty, because the "code" element that would have supplied it was never
    // there.
    EXPECT_EQ(partial->getSerial(), nullptr);
}

TEST(SaveDocument, StringSettersKeepTheObjectGiven) {
    auto record = QVNavFormatSave::create();
    auto text = eng::String::create("x");
    record->setSerial(text.get());
    record->setSerial(text.get());  // the object already held: nothing changes
    EXPECT_EQ(record->getSerial(), text.get());
    // One reference is held by the local variable and one by the record. Setting the same object a
    // second time must leave the count at 2; a setter that retained it again would leak, and one
    // that released it first could free an object nobody else holds.
    EXPECT_EQ(text->getReferenceCount(), 2);
    record->setSerial(nullptr);
    // Setting null gives up the record's reference, leaving only the local one.
    EXPECT_EQ(text->getReferenceCount(), 1);
    auto source = eng::Array::create();
    record->setSource(source.get());
    // The array is kept as the same object and not copied, so later changes to it show through the
    // record.
    EXPECT_EQ(record->getSource(), source.get());
}

// Builds the document as the open puzzle does: the root and its namespace, then the record.
std::string written(QVGenFormatSave* record, bool* ok = nullptr) {
    // toXML only fills the node it is given, so the root element and its namespace attribute must
    // be made first, by the caller. The result of toXML goes to ok when the caller passes one.
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("ssavn:save");
    root.append_attribute("xmlns:ssavn").set_value("example.org/xsd/puzzle/save");
    bool result = record->toXML(root);
    if (ok) *ok = result;
    return eng_test::documentText(doc);
}

TEST(SaveWriter, WholeDocuments) {
    // The start shared by all four expected texts, up to the opening header tag. The comparisons
    // are exact, so indentation, attribute order and the space before "/>" all count.
    const std::string head =
        "<?xml version=\"1.0\"?>\n"
        "<ssavn:save xmlns:ssavn=\"example.org/xsd/puzzle/save\">\n"
        "\t<header>\n";

    // Unsolved, with marks.
    auto playing = QVNavFormatSave::create();
    // The member reference is deliberately left unset, and shows up in the expected text as an
    // empty attribute.
    playing->setFirstSave(eng::String::create("2025-03-01T09:30:00Z").get());
    playing->setLastSave(eng::String::create("2025-03-01T10:00:00Z").get());
    playing->setTotal(1800);
    playing->setFamilyRef(eng::String::create("ABC").get());
    playing->setVariantRef(eng::String::create("01").get());
    playing->setSerial(eng::String::create("000123").get());
    playing->setSource(integers({0, 1, 2, -1, -2}).get());
    playing->setMarks(integers({0, 0, 1, 0, 2}).get());
    // Starts as false, so the check below passes only if toXML really reported success.
    bool ok = false;
    EXPECT_EQ(written(playing.get(), &ok),
              head +
                  "\t\t<time firstSave=\"2025-03-01T09:30:00Z\" lastSave=\"2025-03-01T10:00:00Z\" total=\"1800\" />\n"
                  "\t\t<flags solved=\"false\" />\n"
                  "\t\t<code familyRef=\"ABC\" variantRef=\"01\" memberRef=\"\" serial=\"000123\" />\n"
                  "\t</header>\n"
                  "\t<data>\n"
                  "\t\t<source>0 1 2 -1 -2</source>\n"
                  "\t\t<pencilMarks>0 0 1 0 2</pencilMarks>\n"
                  "\t</data>\n"
                  "</ssavn:save>\n");
    EXPECT_TRUE(ok);

    // Solved: no pencil marks even when the board has some.
    playing->setSolved(true);
    EXPECT_EQ(written(playing.get()),
              head +
                  "\t\t<time firstSave=\"2025-03-01T09:30:00Z\" lastSave=\"2025-03-01T10:00:00Z\" total=\"1800\" />\n"
                  "\t\t<flags solved=\"true\" />\n"
                  "\t\t<code familyRef=\"ABC\" variantRef=\"01\" memberRef=\"\" serial=\"000123\" />\n"
                  "\t</header>\n"
                  "\t<data>\n"
                  "\t\t<source>0 1 2 -1 -2</source>\n"
                  "\t</data>\n"
                  "</ssavn:save>\n");

    // A new record: null texts are written empty, the empty source as an empty element.
    auto fresh = QVNavFormatSave::create();
    // "pencilMarks" is also left out of an unsolved save when there are no marks. An empty source,
    // in contrast, keeps its element, which the reader requires.
    EXPECT_EQ(written(fresh.get()),
              head +
                  "\t\t<time firstSave=\"\" lastSave=\"\" total=\"0\" />\n"
                  "\t\t<flags solved=\"false\" />\n"
                  "\t\t<code familyRef=\"\" variantRef=\"\" memberRef=\"\" serial=\"\" />\n"
                  "\t</header>\n"
                  "\t<data>\n"
                  "\t\t<source></source>\n"
                  "\t</data>\n"
                  "</ssavn:save>\n");

    // The generic record writes the header and an empty "data".
    auto generic = eng::makeRef<QVGenFormatSave>();
    // A negative total is written as it stands, without being clamped to 0.
    generic->setTotal(-5);
    EXPECT_EQ(written(generic.get()),
              head +
                  "\t\t<time firstSave=\"\" lastSave=\"\" total=\"-5\" />\n"
                  "\t\t<flags solved=\"false\" />\n"
                  "\t\t<code familyRef=\"\" variantRef=\"\" memberRef=\"\" serial=\"\" />\n"
                  "\t</header>\n"
                  "\t<data />\n"
                  "</ssavn:save>\n");
}

TEST(SaveWriter, AtomicWriteGivesTheBytesOfSaveFile) {
    auto record = QVNavFormatSave::create();
    // The text holds "<", "&" and quotes, the characters that need escaping inside an attribute,
    // so the two files are also compared where escaping matters.
    record->setFirstSave(eng::String::create("a<b&\"c\"").get());  // escaped by the writer
    record->setSource(integers({1, 2}).get());
    record->setMarks(integers({2}).get());
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("ssavn:save");
    root.append_attribute("xmlns:ssavn").set_value("example.org/xsd/puzzle/save");
    // The document is built here and not through written(), because save_file below needs the
    // document itself and written() returns only its text.
    ASSERT_TRUE(record->toXML(root));

    eng_test::TempDir dir;
    // The reference file comes from pugixml's own writer. Both writes are asserted, so the
    // comparison runs only when both files were made.
    ASSERT_TRUE(doc.save_file(dir.file("reference.xml").c_str(), "\t", pugi::format_indent, pugi::encoding_auto));
    ASSERT_TRUE(eng::FileUtils::getInstance()->writeFileAtomically(dir.file("save.xml"), eng_test::documentText(doc)));
    EXPECT_EQ(eng_test::readFile(dir.file("save.xml")), eng_test::readFile(dir.file("reference.xml")));
}

TEST(SaveWriter, SavedAndReadBack) {
    auto record = QVNavFormatSave::create();
    record->setFirstSave(eng::String::create("2025-03-01T09:30:00Z").get());
    record->setLastSave(eng::String::create("2025-03-01T10:00:00Z").get());
    record->setTotal(61);
    // The variant and member references stay null, to show below that a round trip turns null into
    // an empty text.
    record->setFamilyRef(eng::String::create("ABC").get());
    record->setSerial(eng::String::create("000123").get());
    record->setSource(integers({0, 2, 1}).get());
    record->setMarks(integers({1, 0, 2}).get());

    eng_test::TempDir dir;
    const std::string path = dir.file("save.xml");
    ASSERT_TRUE(eng::FileUtils::getInstance()->writeFileAtomically(path, written(record.get())));

    pugi::xml_document doc;
    auto back = QVNavFormatSave::create();
    eng::RefPtr<eng::String> error;
    ASSERT_TRUE(back->fromXML(eng_test::parseDocument(doc, eng_test::readFile(path)), &error));
    EXPECT_EQ(back->getFirstSave()->getString(), "2025-03-01T09:30:00Z");
    EXPECT_EQ(back->getLastSave()->getString(), "2025-03-01T10:00:00Z");
    EXPECT_EQ(back->getTotal(), 61);
    EXPECT_FALSE(back->getSolved());
    EXPECT_EQ(back->getFamilyRef()->getString(), "ABC");
    EXPECT_EQ(back->getVariantRef()->getString(), "");  // null was written as the empty text
    EXPECT_EQ(back->getMemberRef()->getString(), "");
    EXPECT_EQ(back->getSerial()->getString(), "000123");
    EXPECT_EQ(texts(back->getSource()), (std::vector<std::string>{"0", "2", "1"}));
    EXPECT_EQ(texts(back->getMarks()), (std::vector<std::string>{"1", "0", "2"}));

    // Without marks there is no "pencilMarks": reading it back keeps time and cells.
    record->setMarks(eng::Array::create().get());
    pugi::xml_document again;
    auto noMarks = QVNavFormatSave::create();
    EXPECT_FALSE(noMarks->fromXML(eng_test::parseDocument(again, written(record.get())), &error));
    EXPECT_EQ(error->getString(), "navora/QVNavFormatSave::fromXML: pencilMarks empty");
    EXPECT_EQ(noMarks->getTotal(), 61);
    EXPECT_EQ(texts(noMarks->getSource()), (std::vector<std::string>{"0", "2", "1"}));
}

// Follows one record through a failed read, two good reads and a write, so each step starts from
// what the previous one left.
TEST(PencilMarkRecord, ReadsIndexAndMarksAndWritesThemBack) {
    auto mark = eng::makeRef<QVGenFormatPencilMark>();
    EXPECT_EQ(mark->getIndex(), -1);
    EXPECT_EQ(mark->getMarks()->count(), 0u);

    pugi::xml_document doc;
    eng::RefPtr<eng::String> error;
    // The index attribute is required, unlike the attributes of the save header, and its absence
    // fails the read even though the marks are there.
    EXPECT_FALSE(mark->fromXML(eng_test::parseDocument(doc, "<mark>1 2</mark>"), &error));
    EXPECT_EQ(error->getString(), "generic/format/QVGenFormatPencilMark::fromXML: index empty");

    // Leading, trailing and doubled spaces give no empty entries: " 3  9 " is two marks.
    ASSERT_TRUE(mark->fromXML(eng_test::parseDocument(doc, "<mark index=\"12\"> 3  9 </mark>"), nullptr));
    EXPECT_EQ(mark->getIndex(), 12);
    EXPECT_EQ(texts(mark->getMarks()), (std::vector<std::string>{"3", "9"}));
    ASSERT_TRUE(mark->fromXML(eng_test::parseDocument(doc, "<mark index=\"4\"/>"), nullptr));
    // Each read replaces the list: the 3 and 9 of the previous read are gone, not kept beside the
    // new, empty one.
    EXPECT_EQ(mark->getMarks()->count(), 0u);

    mark->setIndex(7);
    // getMarks hands out the record's own array, so adding to it changes what toXML writes. The
    // two objects differ in type, an Integer and a String, and both are written by their text,
    // giving "5 6".
    mark->getMarks()->addObject(eng::Integer::create(5).get());
    mark->getMarks()->addObject(eng::String::create("6").get());
    pugi::xml_document out;
    EXPECT_TRUE(mark->toXML(out.append_child("mark")));
    EXPECT_EQ(eng_test::documentText(out), "<?xml version=\"1.0\"?>\n<mark index=\"7\">5 6</mark>\n");
}

}  // namespace
