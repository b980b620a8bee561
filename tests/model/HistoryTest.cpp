/*
 * Tests the move history of a puzzle: how its queue.xml is read, cut to size, walked with undo and
 * redo, and written back. Most tests put a file into a fresh temporary directory, open a history
 * on it and compare its entries, position, dirty flag and log lines. Entries are turned into short
 * texts first, so that a whole list can be compared at once. Changes stay in memory until save()
 * or a closing notification, so tests of the written file trigger one of these before they read
 * it. A log capture has to exist before the step whose lines it checks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "generic/app/QVAppUtils.h"
#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelHistoryNode.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenObjectXml.h"
#include "generic/model/QVGenObjectXmlInit.h"
#include "tests/support/TestSupport.h"

using eng::Integer;
using eng::RefPtr;
using eng::String;

namespace {

// The puzzle directory as the history names it: without the trailing separator.
std::string directoryOf(const eng_test::TempDir& dir) {
    // The file path the history builds is compared as text with dir.file("queue.xml"), also inside
    // log lines, so a doubled separator would fail those checks. A path such as "/tmp/a/" becomes
    // "/tmp/a".
    std::string path = dir.path();
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// The file must be written first, because the history reads queue.xml while it is being created
// and not later.
RefPtr<QVGenModelHistory> loadFrom(const eng_test::TempDir& dir, const std::string& content) {
    eng_test::writeFile(dir.file("queue.xml"), content);
    return QVGenModelHistory::createWithDataDirectory(directoryOf(dir));
}

// Builds a cell entry without a payload. This overload of create takes no data type, and the entry
// is written out with the type "default".
RefPtr<QVGenModelCellHistoryNode> change(int cell, int from, int to) {
    return QVGenModelCellHistoryNode::create(cell, Integer::create(from).get(), Integer::create(to).get(), nullptr);
}

// Gives -999 for null as well as for an object that is not an Integer, because dynamic_cast
// returns null for both. A test value of -999 could not be told apart from a missing one.
int intOf(eng::Ref* value) {
    auto* number = dynamic_cast<Integer*>(value);
    return number ? number->getValue() : -999;
}

// "class:dataType[:cell:from:to]" for each entry.
std::vector<std::string> describe(const QVGenModelHistory* history) {
    // Texts rather than nodes are compared, so a mismatch prints readable entries. The order is
    // that of the list and includes entries after the position, so undone moves show up too.
    std::vector<std::string> out;
    for (const auto& object : *history->getEntries()) {
        auto* node = static_cast<QVGenModelHistoryNode*>(object.get());
        // A missing data type object and an empty data type stay distinct: the first gives
        // "(null)", the second an empty part, as in "cell::...".
        std::string text = node->getDataType() ? node->getDataType()->getString() : "(null)";
        // The prefix comes from the type of the object that was created, not from the class
        // attribute in the file. That is how the load tests see that an unknown class became a
        // plain entry.
        if (auto* cell = dynamic_cast<QVGenModelCellHistoryNode*>(node)) {
            text = "cell:" + text + ":" + std::to_string(cell->getCellIndex()) + ":" +
                   std::to_string(intOf(cell->getFromValue())) + ":" + std::to_string(intOf(cell->getToValue()));
            // Only the presence of a payload is shown; its content is checked by the payload
            // tests.
            if (cell->getData()) text += ":data";
        } else {
            text = "plain:" + text;
        }
        out.push_back(text);
    }
    return out;
}

// Posts without an object, since the name alone tells a history to write itself. Every history
// alive at that moment that listens for the name hears it, not just the one under test.
void postClosing(const char* name = NOTIFY_SYSTEM_APP_CLOSING) {
    eng::NotificationCenter::getInstance()->postNotification(name, nullptr);
}

// The position is filled in as text, so that tests can also pass values that are not numbers. With
// a one-digit position the opening tag is 22 characters long, and
// ACleanHistoryIsNotWrittenOnClosing cuts the text at exactly that count, so a change to the tag
// must be made there as well.
const char* const kTwoCells =
    "<history position=\"%s\">"
    "<node dataType=\"default\" cellIndex=\"1\" fromValue=\"0\" toValue=\"2\" class=\"CellHistoryNode\"/>"
    "<node dataType=\"default\" cellIndex=\"3\" fromValue=\"2\" toValue=\"1\" class=\"CellHistoryNode\"/>"
    "</history>";

std::string twoCellsAt(const char* position) {
    return String::createWithFormat(kTwoCells, position)->getString();
}

// A host that names the game family, so that log lines carry their real tag.
class FamilyHost {
public:
    // The member host_ is constructed before this body runs, so the method can be registered on it
    // here. The reset comes first so that an answer given earlier does not stand in for "navora".
    FamilyHost() {
        QVAppUtils::resetHostAnswers();
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName", "()Ljava/lang/String;",
                             [](const eng::HostArgs&) { return eng::HostValue::ofText("navora"); });
    }
    // Runs before host_ is destroyed, and keeps the family name from reaching later tests through
    // a remembered answer.
    ~FamilyHost() { QVAppUtils::resetHostAnswers(); }

private:
    // Has to live as long as the log lines are being produced, so tests declare the FamilyHost
    // ahead of the history.
    eng::ScopedInProcessHost host_;
};

}  // namespace

// One stored form and what must come out of it: the entries in the notation of describe() and the
// position after clamping.
struct LoadCase {
    const char* name;
    std::string content;
    std::vector<std::string> entries;
    int position;
};

// A position above the entry count or below zero ends up at the count, so with two entries both 5
// and -1 give 2. Text that is not a number and an absent attribute give 0, and an empty list
// forces 0 whatever the file says.
TEST(HistoryLoadTest, PositionAndEntriesOfEachStoredFormReadBackClampedOrKept) {
    const std::vector<std::string> two = {"cell:default:1:0:2", "cell:default:3:2:1"};
    // When the data type is missing, the cell entry stays in the list but its other attributes are
    // not taken over. It then shows the index -2147483648 and -999 for both values, although the
    // file had 4, 1 and 2. A missing index or value, on the other hand, reads as 0.
    const LoadCase cases[] = {
        {"position inside the list", twoCellsAt("1"), two, 1},
        {"position zero", twoCellsAt("0"), two, 0},
        {"position equal to the count", twoCellsAt("2"), two, 2},
        {"position too large", twoCellsAt("5"), two, 2},
        {"position negative", twoCellsAt("-1"), two, 2},
        {"position very negative", twoCellsAt("-2147483648"), two, 2},
        {"position not a number", twoCellsAt("abc"), two, 0},
        {"position absent",
         "<history><node dataType=\"group_start\" class=\"HistoryNode\"/></history>", {"plain:group_start"}, 0},
        {"no nodes, whatever the position says", "<history position=\"3\"/>", {}, 0},
        {"no nodes, negative position", "<history position=\"-4\"></history>", {}, 0},
        {"root of another name", "<queue position=\"1\"><node dataType=\"group_end\" class=\"HistoryNode\"/></queue>",
         {"plain:group_end"}, 1},
        {"other children are skipped",
         "<history position=\"1\"><entry dataType=\"x\" class=\"HistoryNode\"/><node dataType=\"a\" class=\"HistoryNode\"/>"
         "<!-- c --><node dataType=\"b\" class=\"HistoryNode\"/></history>",
         {"plain:a", "plain:b"}, 1},
        {"missing cell attributes read as 0",
         "<history position=\"1\"><node dataType=\"default\" class=\"CellHistoryNode\"/></history>",
         {"cell:default:0:0:0"}, 1},
        {"missing to-value only",
         "<history position=\"1\"><node dataType=\"mark\" cellIndex=\"4\" fromValue=\"1\" class=\"CellHistoryNode\"/></history>",
         {"cell:mark:4:1:0"}, 1},
        {"missing data type keeps the entry, unread",
         "<history position=\"1\"><node cellIndex=\"4\" fromValue=\"1\" toValue=\"2\" class=\"CellHistoryNode\"/></history>",
         {"cell::-2147483648:-999:-999"}, 1},
        {"unknown class reads as a plain entry",
         "<history position=\"2\"><node dataType=\"group_start\" class=\"HistoryNode\"/>"
         "<node dataType=\"default\" cellIndex=\"2\" fromValue=\"0\" toValue=\"1\" class=\"PencilNode\"/></history>",
         {"plain:group_start", "plain:default"}, 2},
        {"missing class reads as a plain entry",
         "<history position=\"1\"><node dataType=\"default\" cellIndex=\"2\" fromValue=\"0\" toValue=\"1\"/></history>",
         {"plain:default"}, 1},
        {"payload child", 
         "<history position=\"1\"><node dataType=\"default\" cellIndex=\"0\" fromValue=\"0\" toValue=\"1\" class=\"CellHistoryNode\">"
         "<data a=\"1\"><x/></data></node></history>",
         {"cell:default:0:0:1:data"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory for each case, so no case finds the queue.xml or a set-aside file of the one
        // before.
        eng_test::TempDir dir;
        eng::LogCapture log;
        auto history = loadFrom(dir, c.content);
        EXPECT_EQ(describe(history.get()), c.entries);
        EXPECT_EQ(history->getPosition(), c.position);
        EXPECT_EQ(history->getLength(), static_cast<int>(c.entries.size()));
        // Clamping the position or filling in defaults does not count as a change, so opening such
        // a file does not lead to a rewrite on closing.
        EXPECT_FALSE(history->getIsDirty());
        // None of these forms is worth a log line; only files that cannot be read and entries or
        // payloads that are dropped are reported.
        EXPECT_TRUE(log.lines().empty());
    }
}

// A file that cannot be parsed is renamed with ".unreadable" appended instead of being
// overwritten, and play goes on with an empty history.
TEST(HistoryLoadTest, UnreadableFilesAreKeptAsideWithTheReasonAndTheHistoryStartsEmpty) {
    // One byte more than the reader accepts: 67108865 spaces against a limit of 67108864.
    const std::string tooLarge(eng::FileUtils::kDefaultMaxFileBytes + 1, ' ');
    const struct {
        const char* name;
        // A reference, so the 64 MiB text is not copied into the table. The strings made from the
        // literals live as long as the array, because brace initialisation of an aggregate extends
        // the life of temporaries bound to its reference members.
        const std::string& content;
        const char* description;
    } cases[] = {
        {"not well-formed", "<history position=\"1\"><node></history>", "Start-end tags mismatch"},
        {"empty file", "", "No document element found"},
        {"text only", "queue", "No document element found"},
        {"larger than the reader accepts", tooLarge, "too large (more than 67108864 bytes)"},
    };
    FamilyHost family;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng_test::TempDir dir;
        eng::LogCapture log;
        const std::string path = dir.file("queue.xml");
        auto history = loadFrom(dir, c.content);
        EXPECT_EQ(history->getLength(), 0);
        EXPECT_EQ(history->getPosition(), 0);
        EXPECT_FALSE(history->hasUndo());
        // Must be an ASSERT, as the next checks index both lines: first the load error with its
        // reason, then the new name of the file.
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0].priority, eng::LOG_ERROR);
        EXPECT_EQ(log.lines()[0].tag, "navora");
        EXPECT_EQ(log.lines()[0].text, "QVGenModelHistory::init -> data file " + path + " load error. " + c.description);
        EXPECT_EQ(log.lines()[1].text, "QVGenModelHistory::init -> data file " + path + " kept as " + path + ".unreadable");
        // The player's file survives the next write, beside the new one.
        EXPECT_FALSE(eng_test::fileExists(path));
        EXPECT_EQ(eng_test::readFile(path + ".unreadable").size(), c.content.size());
        // Adding makes the history dirty and save() writes a new queue.xml. The second size check
        // shows that this write leaves the file kept aside untouched.
        history->add(change(1, 0, 2).get());
        history->save();
        EXPECT_TRUE(eng_test::fileExists(path));
        EXPECT_EQ(eng_test::readFile(path + ".unreadable").size(), c.content.size());
    }
}

// A temporary is recognised by the full document name, then ".tmp-" and exactly six characters.
// "short" has five and "a1B2c3d" has seven, so both stay, as does a temporary that belongs to
// save.xml.
TEST(HistoryLoadTest, TemporariesOfKilledWritesGoWhenTheHistoryIsOpenedOrWritten) {
    eng_test::TempDir dir;
    const std::string path = dir.file("queue.xml");
    // What a write killed between creating its temporary file and the rename leaves.
    const std::vector<std::string> stale = {path + ".tmp-a1B2c3", path + ".tmp-ZZZZZZ"};
    // Names that are not temporaries of this document stay.
    const std::vector<std::string> others = {path + ".tmp-short", dir.file("save.xml.tmp-a1B2c3"),
                                             path + ".unreadable", path + ".tmp-a1B2c3d"};
    // Everything is put in place before the history is opened, since opening does the first
    // clean-up.
    for (const auto& name : stale) eng_test::writeFile(name, "<history/>");
    for (const auto& name : others) eng_test::writeFile(name, "x");
    auto history = loadFrom(dir, twoCellsAt("2"));
    for (const auto& name : stale) EXPECT_FALSE(eng_test::fileExists(name)) << name;
    for (const auto& name : others) EXPECT_TRUE(eng_test::fileExists(name)) << name;

    // Written again: a temporary left meanwhile goes too.
    eng_test::writeFile(stale[0], "<history/>");
    // Makes the history hold three entries: two from the file with the position at 2, so nothing
    // is trimmed, and this one. The reread below expects those three.
    history->add(change(5, 0, 1).get());
    history->save();
    EXPECT_FALSE(eng_test::fileExists(stale[0]));
    EXPECT_EQ(QVGenModelHistory::createWithDataDirectory(directoryOf(dir))->getLength(), 3);
}

// An oversized payload costs only the payload. The move itself stays in the list, so undo still
// works for that cell.
TEST(HistoryPayloadTest, PayloadsPastTheBoundsAreDroppedWithAWarningAndTheEntryStays) {
    // Nested elements: written back indented one tab per level, so the size grows with the
    // square of the depth.
    auto nested = [](int depth) {
        // nested(2) gives "<a><a></a></a>". The surrounding data element is not counted as a
        // level, so kMaxDepth elements inside it are still accepted and one more is not.
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<a>";
            close += "</a>";
        }
        return open + close;
    };
    // The two large cases hold exactly kMaxBytes characters of text or attribute value, and the
    // markup around them takes the payload over the bound.
    const struct {
        const char* name;
        std::string payload;
        bool kept;
        const char* why;
    } cases[] = {
        {"shallow and small", "<data k=\"v\">" + nested(QVGenObjectXml::kMaxDepth) + "</data>", true, ""},
        {"one level too deep", "<data>" + nested(QVGenObjectXml::kMaxDepth + 1) + "</data>", false,
         "deeper than 16 levels"},
        {"9,000 levels", "<data>" + nested(9000) + "</data>", false, "deeper than 16 levels"},
        {"flat but large", "<data>" + std::string(QVGenObjectXml::kMaxBytes, 'x') + "</data>", false,
         "larger than 16384 bytes"},
        {"large in attributes", "<data a=\"" + std::string(QVGenObjectXml::kMaxBytes, 'x') + "\"/>", false,
         "larger than 16384 bytes"},
    };
    FamilyHost family;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng_test::TempDir dir;
        eng::LogCapture log;
        const std::string content =
            "<history position=\"1\"><node dataType=\"default\" cellIndex=\"7\" fromValue=\"0\" toValue=\"1\" "
            "class=\"CellHistoryNode\">" + c.payload + "</node></history>";
        auto history = loadFrom(dir, content);
        // The entry must be there in every case, dropped payload or not; the next line reads entry
        // 0.
        ASSERT_EQ(history->getLength(), 1);
        EXPECT_EQ(describe(history.get())[0], c.kept ? "cell:default:7:0:1:data" : "cell:default:7:0:1");
        if (c.kept) {
            EXPECT_TRUE(log.lines().empty());
        } else {
            // One warning for each dropped payload, naming the cell and the bound that was passed.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].priority, eng::LOG_WARN);
            EXPECT_EQ(log.lines()[0].text, std::string("QVGenModelCellHistoryNode::initWithCoder -> payload of the "
                                                       "entry for cell 7 is ") + c.why + ", dropped");
        }
        // What is written back is never much more than what was read.
        EXPECT_LE(history->serialize().size(), 4 * content.size() + 512);
    }
}

// Cutting inside a group would leave a change or an end marker without its start, and undo works
// on whole groups. The cut therefore has to fall between groups, even if that means the number
// kept is not a round one.
TEST(HistoryBoundsTest, TheOldestWholeGroupsGoWhenTheHistoryIsFull) {
    FamilyHost family;
    eng_test::TempDir dir;
    eng::LogCapture log;
    auto history = QVGenModelHistory::createWithDataDirectory(directoryOf(dir));
    // Groups of one change each: start, change, end.
    auto addGroup = [&](int cell) {
        // A group is three entries, which is what the factor 3 in the loop and in the dropped
        // count below stands for.
        history->add(QVGenModelHistoryNode::create(HISTORY_GROUP_START).get());
        history->add(change(cell, 0, 1).get());
        history->add(QVGenModelHistoryNode::create(HISTORY_GROUP_END).get());
    };
    // The loop stops when fewer than three places are free. One more group is then sure to pass
    // the limit, whatever the remainder of kMaxEntries divided by 3.
    int groups = 0;
    while (3 * (groups + 1) <= QVGenModelHistory::kMaxEntries) addGroup(groups++);
    // A history filled up to the limit has dropped nothing yet.
    EXPECT_TRUE(log.lines().empty());
    addGroup(groups++);
    ASSERT_LE(history->getLength(), QVGenModelHistory::kMaxEntries);
    // The cut goes well below the limit in one step, down to about kEntriesKeptWhenFull, so the
    // following moves do not each cause another cut.
    EXPECT_GE(history->getLength(), QVGenModelHistory::kEntriesKeptWhenFull);
    // The position moves back along with the entries dropped in front of it and still stands at
    // the end.
    EXPECT_EQ(history->getPosition(), history->getLength());
    // The cut fell between groups: the oldest entry left opens one, and the newest is the last added.
    EXPECT_TRUE(history->getEntries()->objectAtIndex(0) &&
                static_cast<QVGenModelHistoryNode*>(history->getEntries()->objectAtIndex(0))->isDataType(HISTORY_GROUP_START));
    // With nothing but whole groups of three left, the length is divisible by 3.
    EXPECT_EQ(history->getLength() % 3, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].priority, eng::LOG_WARN);
    // Dropped while the last group was being added.
    const std::string expected = "QVGenModelHistory -> " + std::to_string(3 * groups - history->getLength()) +
                                 " oldest entries dropped (the history is full), ";
    // Only the text up to the comma is compared. The number dropped is all entries added, 3 *
    // groups, less those still there.
    EXPECT_EQ(log.lines()[0].text.substr(0, expected.size()), expected);
    // Written and read again whole.
    history->save();
    // A full history without payloads stays under 16 MiB, a quarter of what the reader accepts, so
    // for plain moves the entry limit takes effect long before the file size does.
    EXPECT_LE(eng_test::readFile(dir.file("queue.xml")).size(), eng::FileUtils::kDefaultMaxFileBytes / 4);
    auto reread = QVGenModelHistory::createWithDataDirectory(directoryOf(dir));
    EXPECT_EQ(reread->getLength(), history->getLength());
}

// The limit also holds for a file that is already too long. Two entries over the limit are enough
// to bring the list down to kEntriesKeptWhenFull, not merely to kMaxEntries.
TEST(HistoryBoundsTest, AFileWithMoreEntriesThanKeptIsCutAndWrittenShorterOnClosing) {
    FamilyHost family;
    eng_test::TempDir dir;
    std::string content = "<history position=\"-1\">";
    // The cell index repeats from 0 to 8, so the last entry, number kMaxEntries + 1 counted from
    // 0, names the cell (kMaxEntries + 1) % 9. The check on peek() relies on this.
    for (int i = 0; i < QVGenModelHistory::kMaxEntries + 2; ++i)
        content += "<node dataType=\"default\" cellIndex=\"" + std::to_string(i % 9) +
                   "\" fromValue=\"0\" toValue=\"1\" class=\"CellHistoryNode\"/>";
    content += "</history>";
    eng::LogCapture log;
    auto history = loadFrom(dir, content);
    EXPECT_EQ(history->getLength(), QVGenModelHistory::kEntriesKeptWhenFull);
    // The stored position of -1 means the end of the list, and after the cut that is the new,
    // shorter end.
    EXPECT_EQ(history->getPosition(), QVGenModelHistory::kEntriesKeptWhenFull);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "QVGenModelHistory -> " +
                                       std::to_string(QVGenModelHistory::kMaxEntries + 2 -
                                                      QVGenModelHistory::kEntriesKeptWhenFull) +
                                       " oldest entries dropped (more than kept), " +
                                       std::to_string(QVGenModelHistory::kEntriesKeptWhenFull) + " kept");
    // The newest entries stay: the last one names the cell the file's last entry named.
    EXPECT_EQ(dynamic_cast<QVGenModelCellHistoryNode*>(history->peek())->getCellIndex(),
              (QVGenModelHistory::kMaxEntries + 1) % 9);
    postClosing();
    EXPECT_EQ(QVGenModelHistory::createWithDataDirectory(directoryOf(dir))->getLength(),
              QVGenModelHistory::kEntriesKeptWhenFull);
}

// Without this bound a save could produce a file that the next start refuses as too large, and all
// moves would be lost at once. Dropping the oldest ones loses less.
TEST(HistoryBoundsTest, AHistoryTooLargeToBeReadAgainIsNeverWritten) {
    FamilyHost family;
    eng_test::TempDir dir;
    // Entries with payloads at the bound: far fewer than the entry limit fill the file.
    pugi::xml_document source;
    pugi::xml_node data = source.append_child("data");
    // The 64 bytes left free make room for the element and attribute around the text, so the
    // payload stays within its own bound.
    data.append_attribute("blob") = std::string(QVGenObjectXml::kMaxBytes - 64, 'x').c_str();
    auto payload = QVGenObjectXml::create(data);
    auto history = QVGenModelHistory::createWithDataDirectory(directoryOf(dir));
    // 67108864 / 16384 is 4096, and 200 more gives 4296 entries. Each takes over 16,320 bytes for
    // its payload alone, plus the attributes of the node, so together they come to more than the
    // file limit.
    const int entries = static_cast<int>(eng::FileUtils::kDefaultMaxFileBytes / QVGenObjectXml::kMaxBytes) + 200;
    for (int i = 0; i < entries; ++i)
        history->add(QVGenModelCellHistoryNode::create(i, Integer::create(0).get(), Integer::create(1).get(),
                                                       payload.get())
                         .get());
    // Started only now, so that the first line recorded comes from save() and not from adding.
    eng::LogCapture log;
    history->save();
    const std::string written = eng_test::readFile(dir.file("queue.xml"));
    ASSERT_FALSE(written.empty());
    EXPECT_LE(written.size(), eng::FileUtils::kDefaultMaxFileBytes);
    // save() shortens the list in memory as well, so the history and its file agree afterwards and
    // the dirty flag can be cleared.
    EXPECT_LT(history->getLength(), entries);
    EXPECT_FALSE(history->getIsDirty());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].text.find("oldest entries dropped (too large to be read again)"), std::string::npos);
    // The newest entries are the ones kept, and the file reads back whole.
    auto reread = QVGenModelHistory::createWithDataDirectory(directoryOf(dir));
    EXPECT_EQ(reread->getLength(), history->getLength());
    auto* last = dynamic_cast<QVGenModelCellHistoryNode*>(reread->peek());
    ASSERT_NE(last, nullptr);
    // The cell index equals the order of adding, so the last one is 4295; the entries lost were
    // the oldest.
    EXPECT_EQ(last->getCellIndex(), entries - 1);
}

// A missing file is the normal state of a new puzzle: no error is logged, and the path is already
// set for the first write.
TEST(HistoryLoadTest, NoFileGivesAnEmptyHistory) {
    eng_test::TempDir dir;
    eng::LogCapture log;
    auto history = QVGenModelHistory::createWithDataDirectory(directoryOf(dir));
    EXPECT_EQ(history->getLength(), 0);
    EXPECT_EQ(history->getPosition(), 0);
    EXPECT_EQ(history->getFilePath(), dir.file("queue.xml"));
    EXPECT_TRUE(log.lines().empty());
    // Without an open puzzle there is no file at all.
    auto detached = QVGenModelHistory::create();
    // An empty path marks a history that is bound to no puzzle.
    EXPECT_EQ(detached->getFilePath(), "");
    EXPECT_EQ(detached->getPosition(), 0);
}

// A faulty node still yields an entry, and the fault is reported only through the error text. That
// is why entry is checked for every case, even where ok is false.
TEST(HistoryDecodeTest, ErrorTextsNameTheMissingAttribute) {
    const struct {
        const char* name;
        const char* node;
        bool ok;
        // Empty when nothing is wrong; the error pointer then stays null.
        const char* error;
    } cases[] = {
        {"complete cell", "<node dataType=\"default\" cellIndex=\"1\" fromValue=\"0\" toValue=\"2\" class=\"CellHistoryNode\"/>", true, ""},
        {"complete marker", "<node dataType=\"group_start\" class=\"HistoryNode\"/>", true, ""},
        {"marker without data type", "<node class=\"HistoryNode\"/>", false,
         "generic/model/QVGenModelHistoryNode::initWithCoder: dataType empty"},
        {"empty data type", "<node dataType=\"\" class=\"CellHistoryNode\"/>", false,
         "generic/model/QVGenModelHistoryNode::initWithCoder: dataType empty"},
        {"no cell index", "<node dataType=\"default\" fromValue=\"0\" toValue=\"2\" class=\"CellHistoryNode\"/>", false,
         "generic/model/QVGenModelCellHistoryNode::initWithCoder: cellIndex empty"},
        {"no from-value", "<node dataType=\"default\" cellIndex=\"1\" toValue=\"2\" class=\"CellHistoryNode\"/>", false,
         "generic/model/QVGenModelCellHistoryNode::initWithCoder: fromValue empty"},
        // Every missing attribute sets the text in turn; the last one read stays.
        {"nothing but the type", "<node dataType=\"default\" class=\"CellHistoryNode\"/>", false,
         "generic/model/QVGenModelCellHistoryNode::initWithCoder: toValue empty"},
    };
    auto history = QVGenModelHistory::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.node));
        pugi::xml_node element = document.first_child();
        RefPtr<String> error;
        auto entry = history->decodeHistoryNode(element, &error);
        ASSERT_TRUE(entry);
        EXPECT_EQ(error ? error->getString() : "", c.error);
        // The node's own reader reports the same.
        auto fresh = std::string(element.attribute("class").as_string()) == "CellHistoryNode"
                         ? RefPtr<QVGenModelHistoryNode>(eng::makeRef<QVGenModelCellHistoryNode>())
                         : eng::makeRef<QVGenModelHistoryNode>();
        // The caller may pass no place for the error text; the return value alone then tells
        // whether the node was complete.
        EXPECT_EQ(fresh->initWithCoder(element, nullptr), c.ok);
    }
}

// Attributes are found by name wherever they stand, the first of a name when it repeats.
TEST(HistoryDecodeTest, AttributesInAnyOrder) {
    const char* const nodes[] = {
        "<node dataType=\"mark\" cellIndex=\"7\" fromValue=\"1\" toValue=\"2\" class=\"CellHistoryNode\"/>",
        "<node class=\"CellHistoryNode\" toValue=\"2\" fromValue=\"1\" cellIndex=\"7\" dataType=\"mark\"/>",
        // One node whose attributes all repeat (the parentheses keep the two halves one text).
        ("<node cellIndex=\"7\" dataType=\"mark\" toValue=\"2\" class=\"CellHistoryNode\" fromValue=\"1\" "
         "cellIndex=\"8\" dataType=\"default\" toValue=\"0\" class=\"HistoryNode\" fromValue=\"0\"/>"),
    };
    auto history = QVGenModelHistory::create();
    for (const char* text : nodes) {
        SCOPED_TRACE(text);
        pugi::xml_document document;
        // Strict XML forbids repeated attributes, but pugixml does not check for them, so the
        // third text loads and the history has to cope with it.
        ASSERT_TRUE(document.load_string(text));
        RefPtr<String> error;
        auto entry = history->decodeHistoryNode(document.first_child(), &error);
        auto* cell = dynamic_cast<QVGenModelCellHistoryNode*>(entry.get());
        // In the third text the first class is CellHistoryNode and the second HistoryNode. The
        // cast succeeds only if the first one decides.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(error, nullptr);
        EXPECT_EQ(cell->getDataType()->getString(), "mark");
        EXPECT_EQ(cell->getCellIndex(), 7);
        EXPECT_EQ(QVGenModelCellHistoryNode::storedValue(cell->getFromValue()), 1);
        EXPECT_EQ(QVGenModelCellHistoryNode::storedValue(cell->getToValue()), 2);
    }
}

// Four entries and two undos leave the position at 2. Adding first removes entries 2 and 3, which
// could have been redone, then appends cell 9: length and position are both 3.
TEST(HistoryTest, AddAfterUndosTrims) {
    auto history = QVGenModelHistory::create();
    for (int i = 0; i < 4; ++i) history->add(change(i, 0, 1).get());
    EXPECT_EQ(history->getPosition(), 4);
    EXPECT_EQ(history->undo(), history->getEntries()->objectAtIndex(3));
    EXPECT_EQ(history->undo(), history->getEntries()->objectAtIndex(2));
    EXPECT_TRUE(history->hasRedo());
    auto added = change(9, 0, 1);
    history->add(added.get());
    EXPECT_EQ(history->getLength(), 3);
    EXPECT_EQ(history->getPosition(), 3);
    EXPECT_FALSE(history->hasRedo());
    EXPECT_EQ(history->peek(), added.get());
    EXPECT_EQ(describe(history.get()),
              (std::vector<std::string>{"cell:default:0:0:1", "cell:default:1:0:1", "cell:default:9:0:1"}));
}

// The position is the number of entries applied. peek() gives the entry just before it, and
// peekAfter(n) the one at index position + n, or null outside the list.
TEST(HistoryTest, CursorMovesAndPeeks) {
    auto history = QVGenModelHistory::create();
    EXPECT_EQ(history->peek(), nullptr);
    EXPECT_EQ(history->peekAfter(0), nullptr);
    EXPECT_EQ(history->undo(), nullptr);
    EXPECT_EQ(history->redo(), nullptr);
    // An undo or redo that finds nothing to move over does not make the history dirty.
    EXPECT_FALSE(history->getIsDirty());
    auto a = change(0, 0, 1);
    auto b = change(1, 0, 1);
    history->add(a.get());
    history->add(b.get());
    EXPECT_EQ(history->peek(), b.get());
    // The position is 2 here, so -2 reaches index 0 and an offset of 0 points just past the end.
    EXPECT_EQ(history->peekAfter(-2), a.get());
    EXPECT_EQ(history->peekAfter(0), nullptr);
    history->undo();
    EXPECT_EQ(history->peekAfter(0), b.get());  // the next to redo
    EXPECT_EQ(history->peek(), a.get());
    EXPECT_EQ(history->redo(), b.get());
    EXPECT_EQ(history->getPosition(), 2);
    history->trim();  // nothing after the position
    EXPECT_EQ(history->getLength(), 2);
    history->reset();
    EXPECT_EQ(history->getLength(), 0);
    EXPECT_EQ(history->getPosition(), 0);
}

// The position is part of the stored document, so undo() alone makes the history dirty.
TEST(HistoryTest, DirtyTracksChanges) {
    eng_test::TempDir dir;
    auto history = loadFrom(dir, twoCellsAt("2"));
    EXPECT_FALSE(history->getIsDirty());
    history->trim();  // nothing to trim
    EXPECT_FALSE(history->getIsDirty());
    history->undo();
    EXPECT_TRUE(history->getIsDirty());
    history->save();
    EXPECT_FALSE(history->getIsDirty());
    // The undo left the position at 1 of 2 entries. This trim really removes one, unlike the
    // first, and so sets the flag again.
    history->trim();
    EXPECT_TRUE(history->getIsDirty());
}

TEST(HistoryTest, ACleanHistoryIsNotWrittenOnClosing) {
    eng_test::TempDir dir;
    // Written in a form the history would never write, so any rewrite shows.
    const std::string content = "<history   position='1'>" + twoCellsAt("1").substr(22);
    auto history = loadFrom(dir, content);
    // Makes sure the odd form was really loaded. An unreadable file would have been renamed, and
    // the comparison below would fail for another reason.
    ASSERT_EQ(history->getLength(), 2);
    postClosing();
    postClosing(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    EXPECT_EQ(eng_test::readFile(dir.file("queue.xml")), content);
}

// A reload notification must not write, though the history is dirty; the file appears only with
// one of the two closing notifications.
TEST(HistoryTest, ADirtyHistoryIsWrittenOnEitherClosingNotificationOnly) {
    for (const char* name : {NOTIFY_SYSTEM_APP_CLOSING, NOTIFY_SYSTEM_PUZZLE_CLOSING}) {
        SCOPED_TRACE(name);
        eng_test::TempDir dir;
        auto history = QVGenModelHistory::createWithDataDirectory(directoryOf(dir));
        history->add(change(2, 0, 1).get());
        EXPECT_FALSE(eng_test::fileExists(dir.file("queue.xml")));
        postClosing(NOTIFY_SYSTEM_PUZZLE_RELOADING);
        EXPECT_FALSE(eng_test::fileExists(dir.file("queue.xml")));
        postClosing(name);
        // The full text pins down the stored format: the declaration, one tab of indent, the order
        // of the attributes with class last, and the final line break.
        EXPECT_EQ(eng_test::readFile(dir.file("queue.xml")),
                  "<?xml version=\"1.0\"?>\n"
                  "<history position=\"1\">\n"
                  "\t<node dataType=\"default\" cellIndex=\"2\" fromValue=\"0\" toValue=\"1\" class=\"CellHistoryNode\" />\n"
                  "</history>\n");
        EXPECT_FALSE(history->getIsDirty());
    }
}

// Clearing a history has to replace the old file, otherwise its moves would come back when the
// puzzle is next opened.
TEST(HistoryTest, ResetIsWrittenAsAnEmptyHistory) {
    eng_test::TempDir dir;
    auto history = loadFrom(dir, twoCellsAt("1"));
    history->reset();
    EXPECT_TRUE(history->getIsDirty());
    postClosing();
    EXPECT_EQ(eng_test::readFile(dir.file("queue.xml")), "<?xml version=\"1.0\"?>\n<history position=\"0\" />\n");
}

// Going out of scope discards unsaved moves; only save() and the closing notifications write. The
// second post would reach a dead object if the destructor left the observer registered.
TEST(HistoryTest, DestroyingADirtyHistoryDoesNotWriteIt) {
    eng_test::TempDir dir;
    {
        auto history = QVGenModelHistory::createWithDataDirectory(directoryOf(dir));
        history->add(change(0, 0, 1).get());
        ASSERT_TRUE(history->getIsDirty());
    }
    EXPECT_FALSE(eng_test::fileExists(dir.file("queue.xml")));
    // And a destroyed history hears no more closings.
    postClosing();
    EXPECT_FALSE(eng_test::fileExists(dir.file("queue.xml")));
}

// Compares the file byte for byte with a document built through pugixml, covering markers, a
// negative value, a payload with an escaped character and an undone entry.
TEST(HistoryTest, WrittenBytesAreThoseOfADirectSave) {
    eng_test::TempDir dir;
    auto history = QVGenModelHistory::createWithDataDirectory(directoryOf(dir));
    history->add(QVGenModelHistoryNode::create(HISTORY_GROUP_START).get());
    history->add(change(5, -1, 2).get());
    pugi::xml_document payloadSource;
    payloadSource.load_string("<p k=\"v &amp; w\"><c>text</c></p>");
    history->add(QVGenModelCellHistoryNode::create("mark", 7, Integer::create(0).get(), Integer::create(1).get(),
                                                   QVGenObjectXml::create(payloadSource.first_child()).get())
                     .get());
    history->add(QVGenModelHistoryNode::create(HISTORY_GROUP_END).get());
    // Moves the position from 4 to 3. The undone group_end is still written, so redo remains
    // possible after loading, and the expected document holds four nodes under position 3.
    history->undo();
    history->save();

    // The same document built by hand and written by pugixml itself.
    pugi::xml_document expected;
    pugi::xml_node root = expected.append_child("history");
    root.append_attribute("position") = 3;
    auto node = [&](const char* type) {
        pugi::xml_node n = root.append_child("node");
        n.append_attribute("dataType") = type;
        return n;
    };
    node("group_start").append_attribute("class") = "HistoryNode";
    pugi::xml_node cell = node("default");
    cell.append_attribute("cellIndex") = 5;
    cell.append_attribute("fromValue") = -1;
    cell.append_attribute("toValue") = 2;
    cell.append_attribute("class") = "CellHistoryNode";
    pugi::xml_node mark = node("mark");
    mark.append_attribute("cellIndex") = 7;
    mark.append_attribute("fromValue") = 0;
    mark.append_attribute("toValue") = 1;
    // The payload came from an element named p; in the file it is named data, with its attributes
    // and children kept.
    pugi::xml_node data = mark.append_child("data");
    data.append_attribute("k") = "v & w";
    data.append_child("c").append_child(pugi::node_pcdata).set_value("text");
    // Attributes and children are separate lists in pugixml, so adding class after the data child
    // still puts it into the opening tag, behind toValue.
    mark.append_attribute("class") = "CellHistoryNode";
    node("group_end").append_attribute("class") = "HistoryNode";
    const std::string direct = dir.file("direct.xml");
    // The flags leave the XML declaration on, which the history writes too. Tab indent and these
    // flags have to match those of the history for the bytes to agree.
    ASSERT_TRUE(expected.save_file(direct.c_str(), "\t", pugi::format_indent, pugi::encoding_auto));

    EXPECT_EQ(eng_test::readFile(dir.file("queue.xml")), eng_test::readFile(direct));
}

// The flag stays set after a failed write, so a later closing can try again; the moves remain in
// memory.
TEST(HistoryTest, AFailedWriteKeepsTheHistoryDirty) {
    FamilyHost family;
    eng_test::TempDir dir;
    eng::LogCapture log;
    // The directory does not exist and is not created by the write, which gives the system error
    // text expected below.
    auto history = QVGenModelHistory::createWithDataDirectory(dir.file("missing/dir"));
    history->add(change(0, 0, 1).get());
    postClosing();
    EXPECT_TRUE(history->getIsDirty());
    EXPECT_FALSE(eng_test::fileExists(dir.file("missing/dir/queue.xml")));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].priority, eng::LOG_ERROR);
    EXPECT_EQ(log.lines()[0].tag, "navora");
    EXPECT_EQ(log.lines()[0].text, "QVGenModelHistory::save -> data file " + dir.file("missing/dir/queue.xml") +
                                           " write error: No such file or directory");
}

namespace {
// A payload object: a name and a list of numbers.
struct Note : QVGenObjectXmlInit {
    std::string name;
    std::vector<int> numbers;
    // Without a name the method returns before it touches any member, so the object keeps its
    // former content. The error pointer may be null.
    void readFromXml(pugi::xml_node element, RefPtr<String>* error) override {
        if (!element.attribute("name")) {
            if (error) *error = String::create("Note: name empty");
            return;
        }
        name = element.attribute("name").as_string();
        // An object that is read into twice would otherwise collect the numbers of both reads.
        numbers.clear();
        for (pugi::xml_node n : element.children("n")) numbers.push_back(n.text().as_int(0));
    }
    void writeToXml(pugi::xml_node element) override {
        element.append_attribute("name") = name.c_str();
        // Each number becomes a child element n with the number as its text, the form readFromXml
        // expects.
        for (int v : numbers) element.append_child("n").text() = v;
    }
};
}  // namespace

TEST(PayloadTest, SurvivesARoundTripThroughTheFile) {
    eng_test::TempDir dir;
    Note note;
    note.name = "corner";
    note.numbers = {3, -1, 7};
    {
        auto history = QVGenModelHistory::createWithDataDirectory(directoryOf(dir));
        history->add(QVGenModelCellHistoryNode::create(4, Integer::create(0).get(), Integer::create(2).get(),
                                                       QVGenObjectXml::create(&note).get())
                         .get());
        history->save();
    }
    // The first history is gone by now, so what is loaded can only come from the file.
    auto loaded = QVGenModelHistory::createWithDataDirectory(directoryOf(dir));
    ASSERT_EQ(loaded->getLength(), 1);
    auto* entry = dynamic_cast<QVGenModelCellHistoryNode*>(loaded->peek());
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->getData(), nullptr);
    Note back;
    EXPECT_TRUE(entry->getData()->copyToObject(&back));
    EXPECT_EQ(back.name, "corner");
    EXPECT_EQ(back.numbers, note.numbers);

    // The "data" element holds each attribute and child exactly once.
    pugi::xml_document written;
    ASSERT_TRUE(written.load_file(dir.file("queue.xml").c_str()));
    pugi::xml_node data = written.child("history").child("node").child("data");
    // The one attribute is the name and the three children are the numbers 3, -1 and 7. Higher
    // counts would mean that the content was copied in twice on its way to the file.
    EXPECT_EQ(std::distance(data.attributes_begin(), data.attributes_end()), 1);
    EXPECT_EQ(std::distance(data.begin(), data.end()), 3);
    // Saved again, the file is the same.
    const std::string first = eng_test::readFile(dir.file("queue.xml"));
    // Written although nothing changed, because save() is called directly; loading and saving must
    // not alter the payload.
    loaded->save();
    EXPECT_EQ(eng_test::readFile(dir.file("queue.xml")), first);
}

// Only the content of the element is copied, not its name. Attributes already on the target stay
// in front, so z comes before a and b.
TEST(PayloadTest, CopiesAttributesThenChildrenOnce) {
    pugi::xml_document source;
    // pugixml drops comments by default, so parse_comments is needed for the copied comment to be
    // there at all.
    ASSERT_TRUE(source.load_string("<e a=\"1\" b=\"2\">x<c d=\"3\"><g/></c><!--k--></e>", pugi::parse_default | pugi::parse_comments));
    auto payload = QVGenObjectXml::create(source.first_child());
    pugi::xml_document target;
    pugi::xml_node into = target.append_child("into");
    into.append_attribute("z") = "0";
    payload->copyToXmlNode(into);
    std::ostringstream text;
    // Raw output adds no line breaks or indent, so the expected text shows exactly the nodes that
    // were copied.
    target.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(text.str(), "<into z=\"0\" a=\"1\" b=\"2\">x<c d=\"3\"><g/></c><!--k--></into>");
    EXPECT_STREQ(payload->getObjectElement().name(), "object");

    Note missing;
    auto other = QVGenObjectXml::create(source.first_child());
    EXPECT_FALSE(other->copyToObject(&missing));  // no "name": error reported
    // A null target is answered with false, like an object that reports an error while reading.
    EXPECT_FALSE(other->copyToObject(nullptr));
}

TEST(HistoryTest, ClearHistoryForPuzzleRemovesTheOldFileOnly) {
    eng_test::TempDir dir;
    auto* files = eng::FileUtils::getInstance();
    // The writable path belongs to a shared instance and would carry over into later tests, so it
    // is remembered here and put back at the end.
    const std::string previous = files->getWritablePath();
    files->setWritablePath(dir.path());
    eng_test::writeFile(dir.file("ABC01.history"), "x");
    eng_test::writeFile(dir.file("keep.history"), "x");
    QVGenModelHistory::clearHistoryForPuzzle("ABC01");
    // A name containing a path must not be cut down to its last part, as that would remove
    // keep.history in this directory. The call after it shows that a puzzle without a file is
    // accepted.
    QVGenModelHistory::clearHistoryForPuzzle("../keep");
    QVGenModelHistory::clearHistoryForPuzzle("nothing");
    EXPECT_FALSE(eng_test::fileExists(dir.file("ABC01.history")));
    EXPECT_TRUE(eng_test::fileExists(dir.file("keep.history")));
    // The checks above are all EXPECTs, which do not leave the test when they fail, so this line
    // is still reached.
    files->setWritablePath(previous);
}
