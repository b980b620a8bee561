// Opening a puzzle: the documents read and matched, the identity, the records made through the
// shared factory, and the log line of every failure.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/app/QVGenPuzzleFactory.h"
#include "generic/format/QVGenFormatCode.h"
#include "generic/format/QVGenFormatHeader.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/records/QVNavFormatData.h"
#include "navora/records/QVNavFormatPuzzle.h"
#include "navora/records/QVNavFormatSave.h"
#include "navora/app/QVNavPuzzleFactory.h"
#include "tests/support/TestSupport.h"

namespace eng {
// Readable failures for log lines (this file only).
static void PrintTo(const LogLine& line, std::ostream* out) {
    *out << line.priority << "/" << line.tag << ": " << line.text;
}
}  // namespace eng

namespace {

// Joins the default family "ABC", variant "01" and serial "000123" of puzzleDocument(). The
// fixture derives its directory from this text, so the two have to change together.
const char* const kId = "ABC01000123";

// Each argument stands for a whole element, so passing an empty string leaves that element out
// rather than emptying it. The board itself is fixed: four source values for the 2 by 2
// dimensions, and a placement that numbers the four cells.
std::string puzzleDocument(const std::string& code = "<code family=\"ABC\" variant=\"01\" model=\"anything\"/>",
                           const std::string& serial = "<serialNumber>000123</serialNumber>",
                           const std::string& dimensions = "<dimensions width=\"2\" height=\"2\"/>",
                           const std::string& root = "puzzle") {
    return "<?xml version=\"1.0\"?>\n<" + root + "><header>" + serial +
           "<formatVersion major=\"1\" minor=\"0\"/>" + code +
           "</header><data><source>2 1 1 -2</source>"
           "<placement><row y=\"0\">0 1</row><row y=\"1\">2 3</row></placement>" +
           dimensions + "</data></" + root + ">\n";
}

// Builds a save that fits the default puzzle: the serial is the same "000123". With withHeader
// false the time, the flags and the code all go, so the code argument then has no effect.
std::string saveDocument(const std::string& code = "<code familyRef=\"ABC\" variantRef=\"01\" memberRef=\"\" serial=\"000123\" />",
                         const std::string& data = "<data><source>0 1 2 -2</source><pencilMarks>1 0 0 0</pencilMarks></data>",
                         bool withHeader = true) {
    // The total of 95 is the marker the tests look for: a save record that was read reports 95,
    // one that was not reports 0.
    return "<?xml version=\"1.0\"?>\n<ssavn:save xmlns:ssavn=\"example.org/xsd/puzzle/save\">" +
           (withHeader ? "<header><time firstSave=\"2025-03-01T09:30:00Z\" lastSave=\"2025-03-01T10:00:00Z\" "
                         "total=\"95\" /><flags solved=\"false\" />" + code + "</header>"
                       : std::string()) +
           data + "</ssavn:save>\n";
}

// The lines the loading steps log (the board made afterwards may log its own).
std::vector<eng::LogLine> loadingLines(const eng::LogCapture& log) {
    // Lines are picked by how their text begins. A loading message with a new beginning has to be
    // added here, or the tests that expect no lines would not notice it.
    static const char* const prefixes[] = {"File not found ", "QVGenPuzzle::injectParams -> ", "Save + Caf mismatch",
                                           "Puzzle CAF XML parse failed: ", "Puzzle Save XML parse failed: "};
    std::vector<eng::LogLine> lines;
    for (const auto& line : log.lines())
        for (const char* prefix : prefixes)
            if (line.text.rfind(prefix, 0) == 0) {
                lines.push_back(line);
                // Stops at the first prefix that fits, so a log line is listed once at most and
                // the order of logging is kept.
                break;
            }
    return lines;
}

// The document's root element, given the document node.
pugi::xml_node rootElement(pugi::xml_node document) {
    // Picks the first child that is an element, whatever its name. When there is none, the result
    // is a null node, which counts as false; the tests use that to ask whether a document was
    // kept.
    return document.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; });
}

// A null string becomes "<null>", so a missing value compares as different from an empty one and a
// failed expectation prints instead of crashing.
std::string text(const eng::String* value) { return value ? value->getString() : "<null>"; }

// Gives each test its own temporary directory, an in-process host, a manual clock and a newly made
// shared factory. Tests write the documents first and then call open(), because the files are read
// during the opening.
class PuzzleLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        QVAppUtils::resetHostAnswers();
        // The tests expect this answer as the first directory below the writable path, as in
        // "navora/puzzles/ABC010001/ABC01000123".
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName", "()Ljava/lang/String;",
                             [](const eng::HostArgs&) { return eng::HostValue::ofText("navora"); });
        // Has to come before getDataDir() below, whose result starts with this path; otherwise the
        // documents would not land in the temporary directory.
        eng::FileUtils::getInstance()->setWritablePath(dir_.path());
        QVNavPuzzleFactory::initSharedFactory();
        directory_ = QVAppUtils::getDataDir(kId)->getString();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // directory. TearDown still runs.
        ASSERT_TRUE(eng::FileUtils::getInstance()->createDirectory(directory_));
    }
    void TearDown() override {
        // The main-puzzle slot holds a reference that outlasts the test body, so the puzzle has to
        // be closed explicitly or it would still be there for the next test.
        QVGenPuzzle::closeMainPuzzle();
        QVAppUtils::resetHostAnswers();
    }

    std::string cafPath() const { return directory_ + "/caf.xml"; }
    std::string savePath() const { return directory_ + "/save.xml"; }
    // Replaces any earlier document, which lets one test open several in turn. ASSERT_TRUE needs a
    // function returning void and leaves only this helper when it fails; the test is marked as
    // failed but carries on.
    void writePuzzle(const std::string& content) { ASSERT_TRUE(eng_test::writeFile(cafPath(), content)); }
    void writeSave(const std::string& content) { ASSERT_TRUE(eng_test::writeFile(savePath(), content)); }

    // The parameters the application delegate builds for the host's identifier.
    eng::RefPtr<eng::Dictionary> parameters(bool withId = true) const {
        auto p = eng::Dictionary::create();
        if (withId) p->setObject(eng::String::create(kId).get(), PUZZLE_PARAM_CAF_ID);
        p->setObject(eng::String::create(cafPath()).get(), PUZZLE_PARAM_CAF_XML);
        p->setObject(eng::String::create(savePath()).get(), PUZZLE_PARAM_SAVE_XML);
        return p;
    }
    // Returns a borrowed pointer: the main-puzzle slot owns the puzzle. The next open() or
    // closeMainPuzzle() drops that reference, so a test that needs the puzzle for longer must hold
    // it in a RefPtr.
    QVGenPuzzle* open(bool withId = true) { return QVGenPuzzle::loadPuzzle(parameters(withId).get()); }

    // These members are destroyed only after TearDown has closed the puzzle, so the clock, the
    // host and the directory are still in place while it goes away.
    eng::ScopedManualClock clock_{1700000000.0};
    eng::ScopedInProcessHost host_;
    eng_test::TempDir dir_;
    std::string directory_;
};

TEST_F(PuzzleLoadTest, IdentityAndDirectoryOfThePuzzle) {
    writePuzzle(puzzleDocument());
    // Created before open(), since the lines of interest are logged during the opening.
    eng::LogCapture log;
    QVGenPuzzle* puzzle = open();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(QVGenPuzzle::mainPuzzle(), puzzle);
    EXPECT_EQ(loadingLines(log), std::vector<eng::LogLine>{});
    EXPECT_EQ(text(puzzle->getFamily()), "ABC");
    EXPECT_EQ(text(puzzle->getVariant()), "01");
    EXPECT_EQ(text(puzzle->getModel()), "anything");
    EXPECT_EQ(text(puzzle->getSerialNumber()), "000123");
    // This value comes from the parameters, not from the document. It equals the identity only
    // because the fixture passes the same text.
    EXPECT_EQ(text(puzzle->getCafID()), kId);
    // Family, variant and serial joined without separators: "ABC" + "01" + "000123". The model
    // "anything" is left out.
    EXPECT_EQ(puzzle->getPuzzleId()->getString(), "ABC01000123");
    const std::string directory = QVAppUtils::getDataDir(puzzle->getPuzzleId().get())->getString();
    // In this example the middle directory is the identifier without its last two characters:
    // ABC01000123 lies in ABC010001.
    EXPECT_EQ(directory, dir_.path() + "navora/puzzles/ABC010001/ABC01000123");
    EXPECT_EQ(directory, directory_);

    // The records come from the game's factory.
    EXPECT_NE(dynamic_cast<QVNavFormatPuzzle*>(puzzle->getPuzzleType()), nullptr);
    EXPECT_NE(dynamic_cast<QVNavFormatSave*>(puzzle->getSaveType()), nullptr);
    ASSERT_NE(puzzle->getHeader(), nullptr);
    // Compares pointers: the puzzle hands out the header of its puzzle record, not a second one.
    EXPECT_EQ(puzzle->getHeader(), puzzle->getPuzzleType()->getHeader());
    EXPECT_EQ(text(puzzle->getHeader()->getCode()->getFamily()), "ABC");
    auto* data = dynamic_cast<QVNavFormatData*>(puzzle->getData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getSource()->count(), 4u);
    EXPECT_EQ(rootElement(puzzle->getPuzzleCaf()).name(), std::string("puzzle"));
    EXPECT_FALSE(rootElement(puzzle->getPuzzleSave()));  // no save yet
}

TEST_F(PuzzleLoadTest, ModelTakesNoPartInTheIdentity) {
    writePuzzle(puzzleDocument("<code family=\"ABC\" variant=\"01\" model=\"other\"/>"));
    EXPECT_EQ(open()->getPuzzleId()->getString(), "ABC01000123");
}

// The limit holds for each part by itself, not for the joined text: three parts of 100 characters
// give an identity of 300, while a single part of 101 makes the whole identity empty.
TEST_F(PuzzleLoadTest, PartsLongerThan100CharactersGiveNoIdentity) {
    const std::string p100(100, 'p'), p101(101, 'p');
    const struct {
        std::string family, variant, serial;
        bool identity;
    } cases[] = {
        {p100, "01", "7", true},  {p101, "01", "7", false}, {"F", p100, "7", true},
        {"F", p101, "7", false},  {"F", "01", p100, true},  {"F", "01", p101, false},
        {p100, p100, p100, true},
    };
    for (const auto& c : cases) {
        writePuzzle(puzzleDocument("<code family=\"" + c.family + "\" variant=\"" + c.variant + "\" model=\"m\"/>",
                                   "<serialNumber>" + c.serial + "</serialNumber>"));
        // Each round replaces the main puzzle, so the pointer from the round before must not be
        // used any more.
        QVGenPuzzle* puzzle = open();
        EXPECT_EQ(puzzle->getPuzzleId()->getString(), c.identity ? c.family + c.variant + c.serial : "")
            << c.family.size() << "/" << c.variant.size() << "/" << c.serial.size();
    }
}

TEST_F(PuzzleLoadTest, MissingIdentityParts) {
    // No serial number element: no identity; an empty one is an empty serial number.
    writePuzzle(puzzleDocument("<code family=\"ABC\" variant=\"01\" model=\"m\"/>", ""));
    QVGenPuzzle* puzzle = open();
    EXPECT_EQ(puzzle->getSerialNumber(), nullptr);
    EXPECT_EQ(puzzle->getPuzzleId()->getString(), "");

    writePuzzle(puzzleDocument("<code family=\"ABC\" variant=\"01\" model=\"m\"/>", "<serialNumber/>"));
    puzzle = open();
    EXPECT_EQ(text(puzzle->getSerialNumber()), "");
    // An empty part adds nothing to the joined text, "ABC" + "01" + "", whereas a null part
    // empties the whole identity.
    EXPECT_EQ(puzzle->getPuzzleId()->getString(), "ABC01");

    // A code without a variant: the attributes present are still taken.
    writePuzzle(puzzleDocument("<code family=\"ABC\" model=\"m\"/>"));
    puzzle = open();
    EXPECT_EQ(text(puzzle->getFamily()), "ABC");
    EXPECT_EQ(puzzle->getVariant(), nullptr);
    EXPECT_EQ(text(puzzle->getModel()), "m");
    // The serial number is present here, so the missing variant alone is what empties the
    // identity.
    EXPECT_EQ(puzzle->getPuzzleId()->getString(), "");
}

TEST_F(PuzzleLoadTest, PuzzleWithoutIdentityKeepsNoHistoryInThePuzzlesDirectory) {
    // Without a serial number the identity is empty; it must not make the puzzles directory
    // the home of a history that every nameless puzzle would then share.
    writePuzzle(puzzleDocument("<code family=\"ABC\" variant=\"01\" model=\"m\"/>", ""));
    // The directory above all the puzzle directories. An empty identifier simply appended to a
    // path would end up here.
    const std::string puzzles = dir_.path() + "navora/puzzles/";
    ASSERT_TRUE(eng_test::writeFile(puzzles + "queue.xml", "<history position=\"0\"/>"));
    QVGenPuzzle* puzzle = open();
    ASSERT_EQ(puzzle->getPuzzleId()->getString(), "");
    // Started after the opening, so the line found below comes from the direct getDataDir() call
    // and not from loading.
    eng::LogCapture log;
    EXPECT_EQ(QVAppUtils::getDataDir(puzzle->getPuzzleId().get())->getString(), "");
    // The two spaces in the expected text are intended: the empty identifier stands between them.
    EXPECT_TRUE(log.contains(6, "navora", "QVAppUtils::getDataDir -> puzzle identifier  names no directory"));
    puzzle->getBoard()->setCellCurrent(0, 2, true, nullptr);
    // Posting this makes the open puzzle save itself. The files are checked straight afterwards,
    // so the save has to be finished when postNotification() returns. No save was written earlier
    // in this test, so the one found is new.
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
    // The save goes where the parameters said; the stray history file is neither read nor
    // overwritten.
    EXPECT_TRUE(eng_test::fileExists(savePath()));
    EXPECT_EQ(eng_test::readFile(puzzles + "queue.xml"), "<history position=\"0\"/>");
    EXPECT_FALSE(eng_test::fileExists(puzzles + "save.xml"));
}

// The check has to look at the joined text: "a", "/" and "b" become "a/b" only when put together.
// The first case gives "..011", which is refused although it has no separator, and the last one
// uses backslashes.
TEST_F(PuzzleLoadTest, UnsafeIdentityNamesNoDirectory) {
    // A document can name itself anything; its identity must not lead out of "puzzles".
    const struct {
        const char* family;
        const char* variant;
        const char* serial;
    } cases[] = {{"..", "01", "1"}, {"a", "/", "b"}, {"..", "/", "x"}, {"ABC", "01", "\\..\\"}};
    for (const auto& c : cases) {
        writePuzzle(puzzleDocument(std::string("<code family=\"") + c.family + "\" variant=\"" + c.variant +
                                       "\" model=\"m\"/>",
                                   std::string("<serialNumber>") + c.serial + "</serialNumber>"));
        QVGenPuzzle* puzzle = open();
        // Capturing begins after open(), so the count of one line below covers getDataDir() alone:
        // one refusal, one line.
        eng::LogCapture log;
        EXPECT_EQ(QVAppUtils::getDataDir(puzzle->getPuzzleId().get())->getString(), "")
            << puzzle->getPuzzleId()->getString();
        EXPECT_EQ(log.lines().size(), 1u);
    }
    for (const char* id : {"../x", "a/b", ".."}) EXPECT_EQ(QVAppUtils::getDataDir(id)->getString(), "") << id;
}

TEST_F(PuzzleLoadTest, WithoutAnIdentifierTheCafIdIsCafXml) {
    writePuzzle(puzzleDocument());
    // Without the identifier, the name falls back to the last part of cafPath().
    EXPECT_EQ(text(open(false)->getCafID()), "caf.xml");
}

TEST_F(PuzzleLoadTest, OtherRootNameIsStillRead) {
    writePuzzle(puzzleDocument("<code family=\"ABC\" variant=\"01\" model=\"m\"/>", "<serialNumber>000123</serialNumber>",
                               "<dimensions width=\"2\" height=\"2\"/>", "somethingElse"));
    eng::LogCapture log;
    QVGenPuzzle* puzzle = open();
    EXPECT_EQ(loadingLines(log), std::vector<eng::LogLine>{});
    EXPECT_EQ(puzzle->getPuzzleId()->getString(), "ABC01000123");
    // Reading the width shows that the data below the oddly named root was taken too, not just the
    // header.
    EXPECT_EQ(puzzle->getData()->getDimensions()->getWidth(), 2);
}

TEST_F(PuzzleLoadTest, MatchingSaveIsRead) {
    writePuzzle(puzzleDocument());
    writeSave(saveDocument());
    eng::LogCapture log;
    QVGenPuzzle* puzzle = open();
    EXPECT_EQ(loadingLines(log), std::vector<eng::LogLine>{});
    ASSERT_TRUE(rootElement(puzzle->getPuzzleSave()));
    auto* save = dynamic_cast<QVNavFormatSave*>(puzzle->getSaveType());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->getTotal(), 95);
    EXPECT_EQ(text(save->getSerial()), "000123");
    EXPECT_EQ(save->getSource()->count(), 4u);
    // One mark entry per cell: the text "1 0 0 0" gives four, zeros included.
    EXPECT_EQ(save->getMarks()->count(), 4u);
}

// Serials are compared character by character, so "000123" and "123" differ. A puzzle without a
// serial and a save with an empty one do match, while a serial on one side only is a mismatch. A
// mismatch drops the save from memory, leaving an empty document and a total of 0.
TEST_F(PuzzleLoadTest, SerialNumberMatch) {
    const std::string mismatch = "Save + Caf mismatch. Removing saved data";
    const struct {
        const char* name;
        std::string puzzle;
        std::string save;
        bool kept;
    } cases[] = {
        {"same serial", puzzleDocument(), saveDocument(), true},
        {"other serial", puzzleDocument(),
         saveDocument("<code familyRef=\"ABC\" variantRef=\"01\" memberRef=\"\" serial=\"000124\" />"), false},
        {"serials compared as texts", puzzleDocument(),
         saveDocument("<code familyRef=\"ABC\" variantRef=\"01\" memberRef=\"\" serial=\"123\" />"), false},
        {"no serial attribute", puzzleDocument(), saveDocument("<code familyRef=\"ABC\" variantRef=\"01\" />"), false},
        {"no header in the save", puzzleDocument(), saveDocument("", "<data/>", false), false},
        {"neither has a serial", puzzleDocument("<code family=\"ABC\" variant=\"01\" model=\"m\"/>", ""),
         saveDocument("<code familyRef=\"ABC\" variantRef=\"01\" memberRef=\"\" serial=\"\" />"), true},
        {"puzzle without a serial, save with one",
         puzzleDocument("<code family=\"ABC\" variant=\"01\" model=\"m\"/>", ""), saveDocument(), false},
    };
    for (const auto& c : cases) {
        writePuzzle(c.puzzle);
        writeSave(c.save);
        // Declared inside the loop, so each case sees only its own lines.
        eng::LogCapture log;
        QVGenPuzzle* puzzle = open();
        const std::vector<eng::LogLine> expected =
            c.kept ? std::vector<eng::LogLine>{} : std::vector<eng::LogLine>{{5, "navora", mismatch}};
        EXPECT_EQ(loadingLines(log), expected) << c.name;
        EXPECT_EQ(static_cast<bool>(rootElement(puzzle->getPuzzleSave())), c.kept) << c.name;
        EXPECT_EQ(puzzle->getSaveType()->getTotal(), c.kept ? 95 : 0) << c.name;
        // The file itself is left alone.
        EXPECT_EQ(eng_test::readFile(savePath()), c.save) << c.name;
    }
}


// The expected lines also fix the order of the steps: reading the puzzle file, matching the save,
// reading the puzzle record, then reading the save record. Without a puzzle document there is no
// serial to match "000123", so the valid save is dropped as a mismatch as well.
TEST_F(PuzzleLoadTest, EveryFailureIsLoggedAndTheOpeningGoesOn) {
    const std::string validPuzzle = puzzleDocument();
    const std::string noDimensions = puzzleDocument("<code family=\"ABC\" variant=\"01\" model=\"m\"/>",
                                                    "<serialNumber>000123</serialNumber>", "");
    const std::string validSave = saveDocument();
    const std::string saveWithoutMarks =
        saveDocument("<code familyRef=\"ABC\" variantRef=\"01\" memberRef=\"\" serial=\"000123\" />",
                     "<data><source>0 1 2 -2</source></data>");
    const std::string clearedSave =
        saveDocument("<code familyRef=\"ABC\" variantRef=\"01\" memberRef=\"\" serial=\"000123\" />",
                     "<data><empty/></data>");
    const std::string saveWithoutSource =
        saveDocument("<code familyRef=\"ABC\" variantRef=\"01\" memberRef=\"\" serial=\"000123\" />",
                     "<data><pencilMarks>0 1</pencilMarks></data>");
    // Cut just before the data element, so the header is complete but the root is never closed.
    // The whole document is then rejected, and the identity with it.
    const std::string truncated = validPuzzle.substr(0, validPuzzle.find("<data>"));
    const struct {
        const char* name;
        // A null pointer means that the file is not written at all. The texts live above the table
        // and have to outlive it.
        const std::string* puzzle;
        const std::string* save;
        std::vector<eng::LogLine> lines;
        // The last case expects 95 although its save record fails: the total is already taken when
        // the missing source is found. It is 0 where the save record is not read at all.
        int total;
        // Depends only on whether the puzzle document could be parsed. A record that fails later,
        // as with the missing dimensions, keeps its family and root element.
        bool identity;
    } cases[] = {
        {"no puzzle document", nullptr, &validSave,
         {{6, "navora", "File not found %P"},
          {6, "navora", "QVGenPuzzle::injectParams -> CAF file %P load error. No document element found"},
          {5, "navora", "Save + Caf mismatch. Removing saved data"},
          {5, "navora", "Puzzle CAF XML parse failed: generic/format/QVGenFormatPuzzle::fromXML: header empty"}},
         0, false},
        {"puzzle document not well-formed", &truncated, &validSave,
         {{6, "navora", "QVGenPuzzle::injectParams -> CAF file %P load error. Start-end tags mismatch"},
          {5, "navora", "Save + Caf mismatch. Removing saved data"},
          {5, "navora", "Puzzle CAF XML parse failed: generic/format/QVGenFormatPuzzle::fromXML: header empty"}},
         0, false},
        {"save document absent", &validPuzzle, nullptr, {}, 0, true},
        {"puzzle record read fails", &noDimensions, &validSave,
         {{5, "navora", "Puzzle CAF XML parse failed: generic/format/QVGenFormatData::fromXML: dimensions empty"}},
         0, true},
        // What the writer makes for a board without marks reads without a warning.
        {"save without marks", &validPuzzle, &saveWithoutMarks, {}, 95, true},
        {"save of a cleared board", &validPuzzle, &clearedSave, {}, 95, true},
        // A damaged save keeps its reader's exact words.
        {"save record read fails", &validPuzzle, &saveWithoutSource,
         {{5, "navora", "Puzzle Save XML parse failed: navora/QVNavFormatSave::fromXML: source empty"}},
         95, true},
    };
    const std::string empty;
    for (const auto& c : cases) {
        // Both files go first, since a case with a null pointer would otherwise find the document
        // of the case before.
        eng::FileUtils::getInstance()->removeFile(cafPath());
        eng::FileUtils::getInstance()->removeFile(savePath());
        if (c.puzzle) writePuzzle(*c.puzzle);
        if (c.save) writeSave(*c.save);
        std::vector<eng::LogLine> expected = c.lines;
        for (auto& line : expected) {
            // Puts the real path in place of %P. Only the first one in a line is replaced, which
            // is enough because no expected line has two.
            const size_t at = line.text.find("%P");
            if (at != std::string::npos) line.text.replace(at, 2, cafPath());
        }
        eng::LogCapture log;
        QVGenPuzzle* puzzle = open();
        ASSERT_NE(puzzle, nullptr) << c.name;
        EXPECT_EQ(loadingLines(log), expected) << c.name;
        EXPECT_EQ(puzzle->getSaveType()->getTotal(), c.total) << c.name;
        EXPECT_EQ(puzzle->getFamily() != nullptr, c.identity) << c.name;
        EXPECT_EQ(static_cast<bool>(rootElement(puzzle->getPuzzleCaf())), c.identity) << c.name;
    }
}

TEST_F(PuzzleLoadTest, UnreadableSaveIsKeptAsideWithTheReasonAndNeverOverwritten) {
    // A complete save padded with as many spaces as the limit allows bytes, so it is over the
    // limit by the length of the save. The limit is 64 * 1024 * 1024 = 67108864, and the expected
    // messages spell that number out.
    const std::string tooLarge = saveDocument() + std::string(eng::FileUtils::kDefaultMaxFileBytes, ' ');
    // Sixty characters end inside the value of the xmlns:ssavn attribute, which is why the parser
    // complains about an attribute.
    const std::string truncated = saveDocument().substr(0, 60);
    const struct {
        const char* name;
        // A reference avoids copying the very large text. For the empty case it binds to a
        // temporary string, which lives as long as the array because the array is initialised with
        // braces.
        const std::string& save;
        const char* reason;
    } cases[] = {
        {"too large", tooLarge, "too large (more than 67108864 bytes)"},
        {"not well-formed", truncated, "Error parsing element attribute"},
        {"empty", "", "No document element found"},
    };
    writePuzzle(puzzleDocument());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy set aside by the case before, so the file found at the end belongs to
        // this case.
        eng::FileUtils::getInstance()->removeFile(savePath() + ".unreadable");
        writeSave(c.save);
        eng::LogCapture log;
        QVGenPuzzle* puzzle = open();
        const std::vector<eng::LogLine> expected = {
            {6, "navora", "QVGenPuzzle::injectParams -> save file " + savePath() + " load error. " + c.reason},
            {5, "navora", "QVGenPuzzle::injectParams -> save file " + savePath() + " kept as " + savePath() + ".unreadable"}};
        EXPECT_EQ(loadingLines(log), expected);
        // The puzzle opens as never played, and what the player had is still there after
        // the next save.
        EXPECT_EQ(puzzle->getSaveType()->getTotal(), 0);
        // Makes the puzzle write a new save at the usual path, now free because the unreadable
        // file was moved to the other name.
        eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
        // Comparing the sizes is enough to tell the kept file from the new save, and a failure
        // does not print the huge text.
        EXPECT_EQ(eng_test::readFile(savePath() + ".unreadable").size(), c.save.size());
        EXPECT_NE(eng_test::readFile(savePath()).find("<ssavn:save"), std::string::npos);
        // Ends this puzzle before the next case writes its own save file. After the last case
        // TearDown calls this again, so closing has to work with no puzzle open.
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(PuzzleLoadTest, TooLargePuzzleDocumentSaysSo) {
    writePuzzle(puzzleDocument() + std::string(eng::FileUtils::kDefaultMaxFileBytes, ' '));
    eng::LogCapture log;
    open();
    // Guards the index below, since an empty list has no first line. Later lines are not checked
    // here.
    ASSERT_FALSE(loadingLines(log).empty());
    EXPECT_EQ(loadingLines(log)[0].text,
              "QVGenPuzzle::injectParams -> CAF file " + cafPath() + " load error. too large (more than 67108864 bytes)");
    // The host's document is never moved.
    EXPECT_TRUE(eng_test::fileExists(cafPath()));
}

TEST_F(PuzzleLoadTest, TemporariesOfAKilledSaveGoWhenThePuzzleIsOpened) {
    writePuzzle(puzzleDocument());
    writeSave(saveDocument());
    // A leftover is recognised by its name, the save path followed by ".tmp-" and some characters.
    // The complete save beside it has to stay and be read, hence the total of 95.
    const std::string stale = savePath() + ".tmp-Q1w2E3";
    ASSERT_TRUE(eng_test::writeFile(stale, saveDocument().substr(0, 30)));
    QVGenPuzzle* puzzle = open();
    EXPECT_FALSE(eng_test::fileExists(stale));
    EXPECT_EQ(puzzle->getSaveType()->getTotal(), 95);
}

TEST_F(PuzzleLoadTest, EmptyPuzzleDocumentIsALoadError) {
    writePuzzle("");
    eng::LogCapture log;
    QVGenPuzzle* puzzle = open();
    // The file exists, so there is no "File not found" line. There is no mismatch line either,
    // because no save was written.
    const std::vector<eng::LogLine> expected = {
        {6, "navora", "QVGenPuzzle::injectParams -> CAF file " + cafPath() + " load error. No document element found"},
        {5, "navora", "Puzzle CAF XML parse failed: generic/format/QVGenFormatPuzzle::fromXML: header empty"}};
    EXPECT_EQ(loadingLines(log), expected);
    EXPECT_EQ(puzzle->getPuzzleId()->getString(), "");
}

TEST_F(PuzzleLoadTest, FailedPuzzleRecordLeavesTheSaveUnread) {
    // The save matches by serial number but is not read when the puzzle record fails.
    writePuzzle(puzzleDocument("<code family=\"ABC\" variant=\"01\" model=\"m\"/>", "<serialNumber>000123</serialNumber>", ""));
    writeSave(saveDocument());
    QVGenPuzzle* puzzle = open();
    // The parsed save document is kept, since the serials match; only the record made from it
    // stays unfilled.
    EXPECT_TRUE(rootElement(puzzle->getPuzzleSave()));
    auto* save = dynamic_cast<QVNavFormatSave*>(puzzle->getSaveType());
    EXPECT_EQ(save->getSerial(), nullptr);
    // An unread record still gives a source list, with no values in it, whereas its serial is
    // null.
    EXPECT_EQ(save->getSource()->count(), 0u);
}

TEST_F(PuzzleLoadTest, OpeningAnotherPuzzleReleasesTheFirstWithoutSaving) {
    writePuzzle(puzzleDocument());
    // Held in a RefPtr so that the first puzzle outlives its replacement and can still be
    // examined. This also makes the pointer comparison below reliable, as the second puzzle cannot
    // be given the same address.
    eng::RefPtr<QVGenPuzzle> first = open();
    EXPECT_EQ(first->getReferenceCount(), 2);  // the main-puzzle slot and this test
    QVGenPuzzle* second = open();
    EXPECT_NE(second, first.get());
    EXPECT_EQ(QVGenPuzzle::mainPuzzle(), second);
    EXPECT_EQ(first->getReferenceCount(), 1);  // only this test holds it now
    EXPECT_FALSE(eng_test::fileExists(savePath()));
    // Drops the last reference and so destroys the first puzzle. Its destruction must not clear
    // the main-puzzle slot, which by now belongs to the second one.
    first = nullptr;
    EXPECT_EQ(QVGenPuzzle::mainPuzzle(), second);
}

TEST_F(PuzzleLoadTest, NewPuzzleIsEmpty) {
    // Made directly instead of through loadPuzzle(), so no records exist yet. The header and data
    // getters have to return null in that state, while getPuzzleId() still returns a string
    // object, an empty one.
    auto puzzle = eng::makeRef<QVGenPuzzle>();
    EXPECT_EQ(puzzle->getPuzzleType(), nullptr);
    EXPECT_EQ(puzzle->getSaveType(), nullptr);
    EXPECT_EQ(puzzle->getBoard(), nullptr);
    EXPECT_EQ(puzzle->getCafID(), nullptr);
    EXPECT_EQ(puzzle->getFamily(), nullptr);
    EXPECT_FALSE(puzzle->getIsSolved());
    EXPECT_FALSE(puzzle->getIsNeedSave());
    EXPECT_FALSE(puzzle->getPlayTimePaused());
    EXPECT_FALSE(puzzle->getPuzzleCaf().first_child());
    EXPECT_FALSE(puzzle->getPuzzleSave().first_child());
    EXPECT_EQ(puzzle->getHeader(), nullptr);
    EXPECT_EQ(puzzle->getData(), nullptr);
    EXPECT_EQ(puzzle->getPuzzleId()->getString(), "");
}

// The texts are the actual dictionary keys, and some differ from their constants: the save path is
// stored under "gameXml" and the identifier under plain "caf".
TEST(PuzzleParameters, KeyTexts) {
    EXPECT_STREQ(PUZZLE_PARAM_CAF_XML, "cafXml");
    EXPECT_STREQ(PUZZLE_PARAM_SAVE_XML, "gameXml");
    EXPECT_STREQ(PUZZLE_PARAM_CAF_ID, "caf");
    EXPECT_STREQ(PUZZLE_PARAM_VOLUME, "volume");
    EXPECT_STREQ(PUZZLE_PARAM_INDEX, "index");
}

TEST(SharedFactory, SlotHoldsTheOnlyReference) {
    QVNavPuzzleFactory::initSharedFactory();
    QVGenPuzzleFactory* factory = QVGenPuzzleFactory::getSharedFactory();
    ASSERT_NE(dynamic_cast<QVNavPuzzleFactory*>(factory), nullptr);
    // The raw pointer above adds no reference, so a count of 1 is the slot's own.
    EXPECT_EQ(factory->getReferenceCount(), 1);
    EXPECT_NE(dynamic_cast<QVNavFormatPuzzle*>(factory->createFormatPuzzle().get()), nullptr);
    EXPECT_NE(dynamic_cast<QVNavFormatSave*>(factory->createFormatSave().get()), nullptr);

    // Raises the count to 2 and keeps the old factory alive past its replacement. The new factory
    // therefore cannot reuse its address, and the comparison below means something.
    eng::RefPtr<QVGenPuzzleFactory> kept = factory;
    QVNavPuzzleFactory::initSharedFactory();  // replaces and lets go of the old one
    EXPECT_NE(QVGenPuzzleFactory::getSharedFactory(), kept.get());
    EXPECT_EQ(kept->getReferenceCount(), 1);
    // Puts the first factory back. The slot takes a reference of its own, so the factory stays
    // alive when the local one ends with the test.
    QVGenPuzzleFactory::setSharedFactory(kept.get());
    EXPECT_EQ(kept->getReferenceCount(), 2);
}

}  // namespace
