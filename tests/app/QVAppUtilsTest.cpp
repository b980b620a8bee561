// Host services: the token lists, the cached host answers and their defaults, the log lines
// for missing host methods, the memory figures, the puzzle directories and the delayed calls.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "generic/app/QVAppUtils.h"
#include "generic/base/QVAppTokenList.h"
#include "tests/support/TestSupport.h"

namespace eng {
// Readable failures for log lines (this file only).
static void PrintTo(const LogLine& line, std::ostream* out) {
    *out << line.priority << "/" << line.tag << ": " << line.text;
}
}  // namespace eng

namespace {

// The name the tests register host methods under, and also the start of the text that the logged
// errors carry, as in "com/quovelle/generic/GenAppUtils/getFamilyName() not found". It has to
// match the name the code under test asks for, or a registered method would be reported as
// missing.
const char* const kClass = "com/quovelle/generic/GenAppUtils";

using eng_test::texts;

// Empty pieces are dropped wherever they arise: "1  2 " has one between its two spaces and one
// after the last, yet gives just "1" and "2". A separator of several characters counts only as a
// whole, so "b,, c" split at ", " keeps its first comma and gives "b," and "c". An empty separator
// leaves the text in one piece.
TEST(TokenLists, Split) {
    const struct {
        std::string text;
        std::string separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a b", " ", {"a", "b"}},
        {"", " ", {}},
        {"   ", " ", {}},
        {"1  2 ", " ", {"1", "2"}},
        {" -1 0 22", " ", {"-1", "0", "22"}},
        {"single", " ", {"single"}},
        {"a\tb c", " ", {"a\tb", "c"}},  // only the separator splits
        {"a, b,, c", ", ", {"a", "b,", "c"}},
        {"ab", "", {"ab"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts(QVAppUtils::stringComponentsSeparatedByString(c.text, c.separator).get()), c.pieces)
            << "'" << c.text << "'";
        // The overload taking a string object must split exactly as the one taking plain text.
        auto object = eng::String::create(c.text);
        EXPECT_EQ(texts(QVAppUtils::stringComponentsSeparatedByString(object.get(), c.separator).get()), c.pieces);
    }
    // The cast picks the overload, since a bare nullptr could mean more than one. A null string
    // gives an empty array, not a null one, so callers can read the count without a check.
    EXPECT_EQ(QVAppUtils::stringComponentsSeparatedByString(static_cast<const eng::String*>(nullptr), " ")->count(), 0u);
}

// Splitting straight into integers gives what splitting into strings and reading each as a
// number gives, and the rejoined text what joining the strings gives.
TEST(TokenLists, SplitIntoIntegersReadsEachPieceAsItsStringWould) {
    // The inputs cover signs, trailing letters, tabs and newlines inside a piece, and numbers just
    // past both ends of the int range. No integers are written down for them: what matters is that
    // both ways of reading agree.
    const struct {
        std::string text;
        std::string separator;
    } cases[] = {
        {"1 2 3", " "}, {"", " "}, {"   ", " "}, {" -1  0 22 ", " "}, {"abc 7x -x +5", " "},
        {"2147483647 2147483648 -2147483648 -2147483649 99999999999999999999", " "},
        {"1\t2 \n3", " "}, {"4,, 5,6", ", "}, {"12", ""}, {"-", " "}, {"1 1 1", "1"},
    };
    for (const auto& c : cases) {
        // The expected integers come from the slower route, one string object per piece read with
        // intValue(), so a change to number reading has to reach both routes to pass.
        std::vector<int> expected;
        auto pieces = QVAppUtils::stringComponentsSeparatedByString(c.text, c.separator);
        for (const auto& piece : *pieces) expected.push_back(static_cast<eng::String*>(piece.get())->intValue());
        EXPECT_EQ(QVAppUtils::integerComponentsSeparatedByString(c.text, c.separator), expected) << "'" << c.text << "'";
        EXPECT_EQ(QVAppUtils::integerComponentsSeparatedByString(c.text.c_str(), c.separator), expected);
        // Dropped empty pieces do not come back when rejoining. "1 1 1" split at "1" leaves two
        // single spaces, which rejoin as " 1 " and not as the original text.
        EXPECT_EQ(QVAppUtils::componentsRejoinedByString(c.text, c.separator),
                  QVAppUtils::arrayComponentsJoinedByString(pieces.get(), c.separator)->getString());
    }
    // At most the pieces asked for.
    EXPECT_EQ(QVAppUtils::integerComponentsSeparatedByString("1 2 3 4", " ", 2), (std::vector<int>{1, 2}));
    // A limit of 0 means no pieces at all; it does not stand for "no limit".
    EXPECT_EQ(QVAppUtils::integerComponentsSeparatedByString("1 2", " ", 0), std::vector<int>{});
    EXPECT_EQ(QVAppUtils::integerComponentsSeparatedByString(static_cast<const char*>(nullptr), " "), std::vector<int>{});
}

// A list read from text offers the same strings as the split, its integers and the joined
// text; once its array is asked for (and changed) the integers follow the array.
TEST(TokenLists, ListReadFromTextAndFromAnArray) {
    QVAppTokenList list;
    // The text has a leading, a doubled and a trailing space. None of them makes a piece, and the
    // joined text below comes back with single spaces. "x" still counts as a piece and reads as 0.
    list.readText(" 3  x -2 ");
    EXPECT_EQ(list.getValues(), (std::vector<int>{3, 0, -2}));
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(list.joinedText(), "3 x -2");
    EXPECT_EQ(texts(list.getArray()), (std::vector<std::string>{"3", "x", "-2"}));
    EXPECT_EQ(list.getArray(), list.getArray());  // made once
    // getArray() hands out the list's own array, not a copy, so adding to it changes the list.
    // Integers or joined text remembered from before this point must not be returned afterwards.
    list.getArray()->addObject(eng::Integer::create(7).get());
    EXPECT_EQ(list.getValues(), (std::vector<int>{3, 0, -2, 7}));
    EXPECT_EQ(list.joinedText(), "3 x -2 7");

    auto numbers = eng::Array::create();
    for (int v : {1, 2}) numbers->addObject(eng::Integer::create(v).get());
    list.setArray(numbers.get());
    // The list uses the very array it was given, so later changes by the caller would show in the
    // list too.
    EXPECT_EQ(list.getArray(), numbers.get());
    EXPECT_EQ(list.getValues(), (std::vector<int>{1, 2}));
    EXPECT_EQ(list.joinedText(), "1 2");
    // A null array is allowed: getArray() then returns null, while the count and the joined text
    // behave as for an empty list.
    list.setArray(nullptr);
    EXPECT_EQ(list.getArray(), nullptr);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.joinedText(), "");
    // Reading empty text after a null array gives a real, empty array again. No text and no array
    // are therefore different states to a caller of getArray().
    list.readText("");
    EXPECT_EQ(list.getArray()->count(), 0u);
    // The second argument is a length in characters, not a number of pieces: the first 3
    // characters are "4 5", which gives 4 and 5. The limit of integerComponentsSeparatedByString
    // counts pieces instead.
    list.readText("4 5 6", 3);
    EXPECT_EQ(list.getValues(), (std::vector<int>{4, 5}));
}

TEST(TokenLists, SplitGivesNewStrings) {
    auto first = QVAppUtils::stringComponentsSeparatedByString("a b", " ");
    auto second = QVAppUtils::stringComponentsSeparatedByString("a b", " ");
    // Neither the array nor the strings in it are shared between two calls with the same text, so
    // a caller may change one result without touching the other.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->objectAtIndex(0), second->objectAtIndex(0));
}

TEST(TokenLists, Join) {
    auto numbers = eng::Array::create();
    // Integers are joined through their decimal text, so an array may mix them with strings, as
    // the next block does.
    for (int v : {3, -2, 0}) numbers->addObject(eng::Integer::create(v).get());
    EXPECT_EQ(QVAppUtils::arrayComponentsJoinedByString(numbers.get(), " ")->getString(), "3 -2 0");

    auto mixed = eng::Array::create();
    mixed->addObject(eng::String::create("x").get());
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int has no
    // direct literal.
    mixed->addObject(eng::Integer::create(-2147483647 - 1).get());
    // Joining keeps an empty element, unlike splitting: it adds nothing itself but still gets its
    // separator, hence the ", " at the end of the expected text. Splitting that text again would
    // give two pieces, not three.
    mixed->addObject(eng::String::create("").get());
    EXPECT_EQ(QVAppUtils::arrayComponentsJoinedByString(mixed.get(), ", ")->getString(), "x, -2147483648, ");

    EXPECT_EQ(QVAppUtils::arrayComponentsJoinedByString(eng::Array::create().get(), " ")->getString(), "");
    // A null array joins to an empty string object, not to null, so the result can be used without
    // a check.
    EXPECT_EQ(QVAppUtils::arrayComponentsJoinedByString(nullptr, " ")->getString(), "");

    auto one = eng::Array::create();
    one->addObject(eng::Integer::create(7).get());
    EXPECT_EQ(QVAppUtils::arrayComponentsJoinedByString(one.get(), " ")->getString(), "7");
}

// Each case starts with nothing cached and a host that knows only what the case registers.
class HostServicesTest : public ::testing::Test {
protected:
    // The answers are kept by static functions and outlive a test, so they are dropped before each
    // case and again after it. Without this a case could pass on the answer of an earlier host.
    void SetUp() override { QVAppUtils::resetHostAnswers(); }
    void TearDown() override { QVAppUtils::resetHostAnswers(); }

    void registerFamily(const std::string& name = "navora") {
        // The lambda holds its own copy of the name, because it runs after this method has
        // returned and the argument may have been a temporary. Calling this again replaces the
        // earlier answer.
        host_.registerMethod(kClass, "getFamilyName", "()Ljava/lang/String;",
                             [name](const eng::HostArgs&) { return eng::HostValue::ofText(name); });
    }
    // Counts what reached the host, which is how the cases tell a cached answer from a fresh one
    // that happens to be equal.
    size_t callsOf(const std::string& method) const {
        size_t n = 0;
        for (const auto& call : host_.calls())
            if (call.method == method) ++n;
        return n;
    }

    // A new fixture object is made for each test, so each begins with a host that has no methods
    // and no recorded calls.
    eng::ScopedInProcessHost host_;
};

TEST_F(HostServicesTest, FamilyNameIsAskedOnce) {
    registerFamily("navora");
    eng::String* first = QVAppUtils::getFamilyName();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "navora");
    // Compares pointers: the second call must return the same string object, not an equal one.
    EXPECT_EQ(QVAppUtils::getFamilyName(), first);
    EXPECT_EQ(callsOf("getFamilyName"), 1u);
    // Once the family name is known it also serves as the log tag.
    EXPECT_EQ(QVAppUtils::getLogTag(), "navora");
}

TEST_F(HostServicesTest, MissingFamilyNameIsLoggedUnderTheFixedTagAndAskedAgain) {
    eng::LogCapture log;
    EXPECT_EQ(QVAppUtils::getFamilyName(), nullptr);
    EXPECT_EQ(QVAppUtils::getLogTag(), "navora-core");
    // Two lines, because a failed answer is not kept: getFamilyName() asks and logs, then
    // getLogTag() asks for the name again and logs again. The tag itself depends on the name, so
    // this error needs a tag that works without one.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0],
              (eng::LogLine{6, "navora-core", "com/quovelle/generic/GenAppUtils/getFamilyName() not found"}));

    registerFamily("later");
    ASSERT_NE(QVAppUtils::getFamilyName(), nullptr);
    EXPECT_EQ(QVAppUtils::getFamilyName()->getString(), "later");
}

TEST_F(HostServicesTest, AnEmptyFamilyNameIsNotKeptAndAskedAgain) {
    // A host method that returned null or threw answers the empty text: that is no name, and
    // keeping it would leave every puzzle without a directory for the life of the process.
    std::string answer;
    // The answer is captured by reference, so changing the variable below changes what the host
    // says without registering the method again.
    host_.registerMethod(kClass, "getFamilyName", "()Ljava/lang/String;",
                         [&answer](const eng::HostArgs&) { return eng::HostValue::ofText(answer); });
    eng::LogCapture log;
    EXPECT_EQ(QVAppUtils::getFamilyName(), nullptr);
    EXPECT_EQ(QVAppUtils::getLogTag(), "navora-core");
    // The wording differs from "not found", so the log shows whether the host lacks the method or
    // has it and gave an empty text.
    EXPECT_TRUE(log.contains(6, "navora-core", "com/quovelle/generic/GenAppUtils/getFamilyName() answered no name"));

    answer = "navora";
    ASSERT_NE(QVAppUtils::getFamilyName(), nullptr);
    EXPECT_EQ(QVAppUtils::getFamilyName()->getString(), "navora");
    EXPECT_EQ(QVAppUtils::getLogTag(), "navora");
}

TEST_F(HostServicesTest, CachedAnswers) {
    registerFamily();
    host_.registerMethod(kClass, "isDeviceTablet", "()Z",
                         [](const eng::HostArgs&) { return eng::HostValue::ofBool(true); });
    host_.registerMethod(kClass, "getDeviceDensity", "()F",
                         [](const eng::HostArgs&) { return eng::HostValue::ofFloat(1.5f); });
    host_.registerMethod(kClass, "getDeviceSize", "()Landroid/graphics/Point;",
                         [](const eng::HostArgs&) { return eng::HostValue::ofPoint(800, 480); });
    // Three rounds against an expected count of one call each: the first round asks the host and
    // the other two must be served from what was kept.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(QVAppUtils::isDeviceTablet());
        EXPECT_EQ(QVAppUtils::getDeviceDensity(), 1.5f);
        EXPECT_EQ(QVAppUtils::getDeviceSize(), eng::Size(480, 800));
    }
    EXPECT_EQ(callsOf("isDeviceTablet"), 1u);
    EXPECT_EQ(callsOf("getDeviceDensity"), 1u);
    EXPECT_EQ(callsOf("getDeviceSize"), 1u);
}

TEST_F(HostServicesTest, DeviceSizePutsTheShorterSideFirst) {
    for (auto point : {std::make_pair(480, 800), std::make_pair(800, 480)}) {
        // Without this the second round would be answered from the size kept in the first, and
        // would pass without the host's other orientation being tried.
        QVAppUtils::resetHostAnswers();
        host_.registerMethod(kClass, "getDeviceSize", "()Landroid/graphics/Point;", [point](const eng::HostArgs&) {
            return eng::HostValue::ofPoint(point.first, point.second);
        });
        EXPECT_EQ(QVAppUtils::getDeviceSize(), eng::Size(480, 800));
    }
}

// "Not a tablet" is an answer like any other. The cache has to tell false from not yet asked, or a
// phone would ask its host on each call.
TEST_F(HostServicesTest, PhoneIsRememberedToo) {
    host_.registerMethod(kClass, "isDeviceTablet", "()Z",
                         [](const eng::HostArgs&) { return eng::HostValue::ofBool(false); });
    EXPECT_FALSE(QVAppUtils::isDeviceTablet());
    EXPECT_FALSE(QVAppUtils::isDeviceTablet());
    EXPECT_EQ(callsOf("isDeviceTablet"), 1u);
}

TEST_F(HostServicesTest, MissingMethodsGiveDefaultsAndAreAskedAgain) {
    // The family name is registered first so that the lines below carry the tag "navora" and no
    // error about the name itself gets in among them.
    registerFamily("navora");
    eng::LogCapture log;
    EXPECT_FALSE(QVAppUtils::isDeviceTablet());
    EXPECT_EQ(QVAppUtils::getDeviceDensity(), 2.0f);
    EXPECT_EQ(QVAppUtils::getDeviceSize(), eng::Size(0, 0));
    // A missing translation is null, not the key, so the caller has to supply its own fallback.
    EXPECT_EQ(QVAppUtils::getLocalizedString("key"), nullptr);
    QVAppUtils::toastMessage("hello");
    const std::vector<eng::LogLine> expected = {
        {6, "navora", "com/quovelle/generic/GenAppUtils/isDeviceTablet() not found"},
        {6, "navora", "com/quovelle/generic/GenAppUtils/getDeviceDensity() not found"},
        {6, "navora", "com/quovelle/generic/GenAppUtils/getDeviceSize() not found"},
        {6, "navora", "com/quovelle/generic/GenAppUtils/getLocalizedString() not found"},
        {6, "navora", "com/quovelle/generic/GenAppUtils/toastMessage() not found"},
    };
    // Compares the whole log, so an extra line, a missing one or a different order fails as well.
    // Each failed call logs exactly once.
    EXPECT_EQ(log.lines(), expected);

    // Nothing was kept: once the host has the methods, they are asked.
    host_.registerMethod(kClass, "isDeviceTablet", "()Z",
                         [](const eng::HostArgs&) { return eng::HostValue::ofBool(true); });
    host_.registerMethod(kClass, "getDeviceDensity", "()F",
                         [](const eng::HostArgs&) { return eng::HostValue::ofFloat(3.0f); });
    host_.registerMethod(kClass, "getDeviceSize", "()Landroid/graphics/Point;",
                         [](const eng::HostArgs&) { return eng::HostValue::ofPoint(720, 1280); });
    EXPECT_TRUE(QVAppUtils::isDeviceTablet());
    EXPECT_EQ(QVAppUtils::getDeviceDensity(), 3.0f);
    EXPECT_EQ(QVAppUtils::getDeviceSize(), eng::Size(720, 1280));
}

TEST_F(HostServicesTest, ToastAndLocalizedStrings) {
    std::vector<std::string> toasts;
    host_.registerMethod(kClass, "toastMessage", "(Ljava/lang/String;)V", [&toasts](const eng::HostArgs& args) {
        toasts.push_back(args.at(0).text);
        return eng::HostValue::none();
    });
    host_.registerMethod(kClass, "getLocalizedString", "(Ljava/lang/String;)Ljava/lang/String;",
                         [](const eng::HostArgs& args) { return eng::HostValue::ofText("«" + args.at(0).text + "»"); });
    // All four forms of "nothing to say", empty or null and as plain text or string object, stop
    // before the host is called. The casts choose between the overloads.
    QVAppUtils::toastMessage("");
    QVAppUtils::toastMessage(static_cast<const char*>(nullptr));
    QVAppUtils::toastMessage(static_cast<const eng::String*>(nullptr));
    QVAppUtils::toastMessage(eng::String::create("").get());
    EXPECT_EQ(callsOf("toastMessage"), 0u);
    QVAppUtils::toastMessage("Solved ✓");
    QVAppUtils::toastMessage(eng::String::create("again").get());
    EXPECT_EQ(toasts, (std::vector<std::string>{"Solved ✓", "again"}));

    auto first = QVAppUtils::getLocalizedString("undo");
    auto second = QVAppUtils::getLocalizedString("undo", "a comment the host never sees");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getString(), "«undo»");
    EXPECT_EQ(second->getString(), "«undo»");
    // The host is asked each time and each answer becomes a new string object, so nothing is
    // shared between callers.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(callsOf("getLocalizedString"), 2u);  // asked every time
    for (const auto& call : host_.calls()) {
        if (call.method == "getLocalizedString") {
            EXPECT_EQ(call.args.at(0).text, "undo");
        }
    }
}

// Needs no host: the figures come straight from the system. They differ between machines, so only
// relations are checked: both above zero, free not above total, and the total a whole number of
// memory pages.
TEST(SystemMemory, FiguresComeFromTheSystem) {
    const int64_t total = QVAppUtils::getTotalSystemMemory();
    const int64_t free = QVAppUtils::getFreeSystemMemory();
    EXPECT_GT(total, 0);
    EXPECT_GT(free, 0);
    EXPECT_LE(free, total);
    EXPECT_EQ(total % sysconf(_SC_PAGESIZE), 0);
}

class DataDirTest : public HostServicesTest {
protected:
    void SetUp() override {
        // The override replaces the base version, so the base one must be called here or answers
        // kept from an earlier test would remain.
        HostServicesTest::SetUp();
        // Puzzle directories are built below the writable path, which is pointed at this test's
        // own temporary directory.
        eng::FileUtils::getInstance()->setWritablePath(dir_.path());
    }
    eng_test::TempDir dir_;
};

// The parent directory is the identifier without its last two characters: "ABC01000123" goes under
// "ABC010001". With exactly two characters nothing is left, which gives the doubled slash for
// "AB". An identifier shorter than that is used whole, so "A" goes under "A".
TEST_F(DataDirTest, DirectoryOfAnIdentifier) {
    registerFamily("navora");
    const struct {
        std::string id;
        std::string relative;
    } cases[] = {
        {"ABC01000123", "navora/puzzles/ABC010001/ABC01000123"},
        {"AB", "navora/puzzles//AB"},
        {"A", "navora/puzzles/A/A"},
        {"a.b", "navora/puzzles/a/a.b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QVAppUtils::getDataDir(c.id)->getString(), dir_.path() + c.relative) << c.id;
        auto id = eng::String::create(c.id);
        EXPECT_EQ(QVAppUtils::getDataDir(id.get())->getString(), dir_.path() + c.relative) << c.id;
    }
}

// Bytes and characters differ in UTF-8. The last two characters of "NAVé€" take five bytes, and
// dropping only two bytes would cut the last character apart. In the second case the four-byte
// character and "B" go, leaving "A". The third is two bytes but one character, so it counts as too
// short and is kept whole.
TEST_F(DataDirTest, TheParentDropsTwoCharactersNotTwoBytes) {
    registerFamily("navora");
    const struct {
        std::string id;
        std::string relative;
    } cases[] = {
        {"NAV\xC3\xA9\xE2\x82\xAC", "navora/puzzles/NAV/NAV\xC3\xA9\xE2\x82\xAC"},  // "NAVé€"
        {"AB\xF0\x9F\x9A\xA2", "navora/puzzles/A/AB\xF0\x9F\x9A\xA2"},                 // a four-byte character last
        {"\xC3\xA9", "navora/puzzles/\xC3\xA9/\xC3\xA9"},                                // one character only
    };
    for (const auto& c : cases) EXPECT_EQ(QVAppUtils::getDataDir(c.id)->getString(), dir_.path() + c.relative) << c.id;
}

TEST_F(DataDirTest, AFamilyNameThatLeavesItsDirectoryNamesNoDirectory) {
    for (const char* family : {"../..", "a/b", "..", "a\nb", "a\tb", "\x1b[1m", "a\x7f"}) {
        // The family name is cached once it is known, so without this each later round would still
        // use the first name.
        QVAppUtils::resetHostAnswers();
        registerFamily(family);
        eng::LogCapture log;
        EXPECT_EQ(QVAppUtils::getDataDir("ABC01000123")->getString(), "") << family;
        // Guards the back() calls below, which are undefined on an empty list.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back().priority, 6);
        EXPECT_EQ(log.lines().back().text, std::string("QVAppUtils::getDataDir -> family name ") + family + " names no directory");
    }
}

TEST_F(DataDirTest, UnknownFamilyIsTheEmptyText) {
    eng::LogCapture log;
    // An unknown family does not block the path as a bad one does: its part is simply empty, so
    // the result starts with the writable path and "/puzzles". The error about the missing name is
    // still logged.
    EXPECT_EQ(QVAppUtils::getDataDir("ABC01000123")->getString(), dir_.path() + "/puzzles/ABC010001/ABC01000123");
    EXPECT_TRUE(log.contains(6, "navora-core", "com/quovelle/generic/GenAppUtils/getFamilyName() not found"));
}

TEST_F(DataDirTest, UnsafeIdentifiersNameNoDirectory) {
    registerFamily("navora");
    // Path separators of both kinds, control characters and any ".." are refused, even "a..b",
    // where the dots are not a step of their own. The string with a zero byte is given its length,
    // because otherwise it would end at "ab", which is an acceptable identifier.
    const std::string unsafe[] = {"../x", "a/b", "..", "/", "x/..", "a\\b", "\\", "a..b",
                                  std::string("ab\0cd", 5), "ABC/../../etc", "AB\nC", "AB\rC", "\x01", "AB\x7f",
                                  // These two would name the puzzles directory itself.
                                  "", "."};
    for (const std::string& id : unsafe) {
        eng::LogCapture log;
        EXPECT_FALSE(QVAppUtils::isSafePuzzleId(id));
        EXPECT_EQ(QVAppUtils::getDataDir(id)->getString(), "") << id;
        // One line for two calls: isSafePuzzleId() only answers, and getDataDir() does the
        // logging.
        ASSERT_EQ(log.lines().size(), 1u) << id;
        EXPECT_EQ(log.lines()[0].priority, 6);
        EXPECT_EQ(log.lines()[0].tag, "navora");
        // Finding the prefix at position 0 means the text starts with it. What follows, the
        // identifier part, is left unchecked.
        EXPECT_EQ(log.lines()[0].text.rfind("QVAppUtils::getDataDir -> puzzle identifier ", 0), 0u);
    }
    // Dots are fine singly, even in front, and so are spaces and characters beyond ASCII.
    for (const std::string id : {"ABC01000123", ".hidden", "a.b.c", "x", "AB\xC3\xA9", "AB C"}) EXPECT_TRUE(QVAppUtils::isSafePuzzleId(id));
}

// --- delayed calls ------------------------------------------------------------------------

class Recorder : public eng::Ref {
public:
    void fire() { ++calls; }
    // Copies the text, so the record stays valid after the call has let go of the string object.
    void take(eng::String* text) { received.push_back(text->getString()); }
    int calls = 0;
    std::vector<std::string> received;
};

class DelayedCallTest : public ::testing::Test {
protected:
    // The director is shared by the whole process. Resetting it before and after keeps delayed
    // calls left by one test from firing in another.
    void SetUp() override { eng::Director::getInstance()->reset(); }
    void TearDown() override { eng::Director::getInstance()->reset(); }
    // Time moves only through these ticks, so the delays are exact and no test has to wait.
    void tick(float dt) { eng::Director::getInstance()->tick(dt); }
};

TEST_F(DelayedCallTest, RunsOnceAfterTheDelay) {
    auto target = eng::makeRef<Recorder>();
    // The last argument is the tag for cancelling; 0 means none. After the first tick 0.5 of the
    // 0.6 seconds have passed and nothing runs; the second brings it to 0.7 and the call is made.
    QVAppUtils::performSelector(target.get(), &Recorder::fire, 0.6f, 0);
    tick(0.5f);
    EXPECT_EQ(target->calls, 0);
    tick(0.2f);
    EXPECT_EQ(target->calls, 1);
    tick(1.0f);
    EXPECT_EQ(target->calls, 1);
}

TEST_F(DelayedCallTest, TargetIsKeptAliveUntilTheCall) {
    auto target = eng::makeRef<Recorder>();
    Recorder* raw = target.get();
    QVAppUtils::performSelector(raw, &Recorder::fire, 0.1f, 0);
    // The pending call holds its own reference, so a caller may drop the target right after
    // scheduling. The test keeps one too, which makes it valid to read the counts after the call.
    EXPECT_GT(raw->getReferenceCount(), 1);
    tick(0.2f);
    EXPECT_EQ(raw->calls, 1);
    EXPECT_EQ(raw->getReferenceCount(), 1);  // let go after the call
}

TEST_F(DelayedCallTest, ObjectFormPassesTheObject) {
    auto target = eng::makeRef<Recorder>();
    eng::RefPtr<eng::String> text = eng::String::create("payload");
    // In this form the object stands between the delay and the tag. It is held like the target
    // until the call is made, then released, as the two counts show.
    QVAppUtils::performSelector(target.get(), &Recorder::take, 0.3f, text.get(), 5);
    EXPECT_GT(text->getReferenceCount(), 1);
    tick(0.4f);
    EXPECT_EQ(target->received, std::vector<std::string>{"payload"});
    EXPECT_EQ(text->getReferenceCount(), 1);
}

TEST_F(DelayedCallTest, CancelStopsTheFirstCallWithTheTag) {
    auto first = eng::makeRef<Recorder>();
    auto second = eng::makeRef<Recorder>();
    auto other = eng::makeRef<Recorder>();
    QVAppUtils::performSelector(first.get(), &Recorder::fire, 0.5f, 7);
    QVAppUtils::performSelector(second.get(), &Recorder::fire, 0.5f, 7);
    QVAppUtils::performSelector(other.get(), &Recorder::fire, 0.5f, 8);
    // One cancel removes one call, the earliest scheduled with that tag. The second call tagged 7
    // still runs, so stopping several needs as many cancels.
    QVAppUtils::cancelPerformSelector(7);
    // Checked before any tick: the reference is dropped by the cancel itself, not when the delay
    // would have ended.
    EXPECT_EQ(first->getReferenceCount(), 1);  // the cancelled call let go of its target
    tick(0.6f);
    EXPECT_EQ(first->calls, 0);
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(other->calls, 1);
}

TEST_F(DelayedCallTest, TagZeroCannotBeCancelled) {
    auto target = eng::makeRef<Recorder>();
    QVAppUtils::performSelector(target.get(), &Recorder::fire, 0.2f, 0);
    // Since 0 marks a call without a tag, cancelling 0 must match nothing. Otherwise it would stop
    // some unrelated untagged call.
    QVAppUtils::cancelPerformSelector(0);
    // Nor by the tag an untagged action carries inside the engine.
    QVAppUtils::cancelPerformSelector(-1);
    tick(0.3f);
    EXPECT_EQ(target->calls, 1);
    QVAppUtils::cancelPerformSelector(99);  // nothing pending with that tag: no effect
}

}  // namespace
