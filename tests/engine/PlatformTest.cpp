#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/sched/Clock.h"
#include "tests/support/TestSupport.h"

using namespace eng;
using eng_test::TempDir;

TEST(FileUtilsTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
    TempDir dir;
    auto* files = FileUtils::getInstance();
    std::string path = dir.file("doc.xml");
    ASSERT_TRUE(files->writeFileAtomically(path, "first version"));
    ASSERT_TRUE(files->writeFileAtomically(path, "second"));
    std::string content;
    ASSERT_TRUE(files->getContents(path, &content));
    EXPECT_EQ(content, "second");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1);
}

TEST(FileUtilsTest, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    auto* files = FileUtils::getInstance();
    std::string path = dir.file("save.xml");
    ASSERT_TRUE(files->writeFileAtomically(path, "old"));
    // A file-size limit makes the write fail half-way (a full disk, as root can't be denied).
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    tiny.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    bool written = files->writeFileAtomically(path, "a new and longer content");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(eng_test::readFile(path), "old");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1) << "the temporary file is removed";
}

TEST(FileUtilsTest, ReadsSayWhyTheyFailAndNeverOpenWhatIsNoRegularFile) {
    eng_test::TempDir dir;
    auto* files = eng::FileUtils::getInstance();
    const std::string fifo = dir.file("fifo.xml");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(eng_test::writeFile(dir.file("big.xml"), std::string(100, 'x')));
    const struct {
        std::string path;
        size_t limit;
        eng::FileUtils::ReadOutcome outcome;
    } cases[] = {
        // Opening a FIFO for reading would wait for a writer for ever.
        {fifo, 1000, eng::FileUtils::ReadOutcome::NotRegular},
        {dir.path(), 1000, eng::FileUtils::ReadOutcome::NotRegular},
        {dir.file("missing.xml"), 1000, eng::FileUtils::ReadOutcome::Missing},
        {dir.file("big.xml"), 99, eng::FileUtils::ReadOutcome::TooLarge},
        {dir.file("big.xml"), 100, eng::FileUtils::ReadOutcome::Read},
    };
    for (const auto& c : cases) {
        std::string content = "old";
        eng::FileUtils::ReadOutcome outcome;
        EXPECT_EQ(files->getContents(c.path, &content, c.limit, &outcome), c.outcome == eng::FileUtils::ReadOutcome::Read) << c.path;
        EXPECT_EQ(outcome, c.outcome) << c.path;
        EXPECT_EQ(content.size(), c.outcome == eng::FileUtils::ReadOutcome::Read ? 100u : 0u) << c.path;
    }
}

TEST(FileUtilsTest, KeepAsideNeverOverwritesAKeptCopyAndKeepsOnlyTheNewestFew) {
    eng_test::TempDir dir;
    auto* files = eng::FileUtils::getInstance();
    const std::string path = dir.file("queue.xml");
    eng_test::writeFile(path, "first");
    EXPECT_EQ(files->keepAside(path), path + ".unreadable");
    EXPECT_FALSE(eng_test::fileExists(path));
    EXPECT_EQ(files->keepAside(path), "");  // nothing left to move
    // Each later copy takes the next number; the first stays until there are more than kept.
    const std::vector<std::string> later = {"second", "third", "fourth", "fifth"};
    for (size_t i = 0; i < later.size(); ++i) {
        eng_test::writeFile(path, later[i]);
        EXPECT_EQ(files->keepAside(path), path + ".unreadable." + std::to_string(i + 2));
    }
    static_assert(eng::FileUtils::kMaxKeptAside == 3, "the table below keeps three");
    EXPECT_FALSE(eng_test::fileExists(path + ".unreadable"));
    EXPECT_FALSE(eng_test::fileExists(path + ".unreadable.2"));
    EXPECT_EQ(eng_test::readFile(path + ".unreadable.3"), "third");
    EXPECT_EQ(eng_test::readFile(path + ".unreadable.4"), "fourth");
    EXPECT_EQ(eng_test::readFile(path + ".unreadable.5"), "fifth");
    // Names of other documents' copies and look-alikes are left alone.
    eng_test::writeFile(dir.file("save.xml.unreadable"), "other");
    eng_test::writeFile(path + ".unreadable.x", "not a copy");
    eng_test::writeFile(path, "sixth");
    EXPECT_EQ(files->keepAside(path), path + ".unreadable.6");
    EXPECT_TRUE(eng_test::fileExists(dir.file("save.xml.unreadable")));
    EXPECT_TRUE(eng_test::fileExists(path + ".unreadable.x"));
    EXPECT_FALSE(eng_test::fileExists(path + ".unreadable.3"));
}

TEST(FileUtilsTest, KeptAsideNamesAreKnownWithTheDocumentTheyCameFrom) {
    const struct {
        const char* name;
        bool kept;
        const char* original;
    } cases[] = {{"queue.xml.unreadable", true, "queue.xml"}, {"queue.xml.unreadable.12", true, "queue.xml"},
                 {"save.xml.unreadable.2", true, "save.xml"},   {"queue.xml", false, ""},
                 {"queue.xml.unreadable.", false, ""},          {"queue.xml.unreadable.2a", false, ""},
                 {".unreadable", false, ""}};
    for (const auto& c : cases) {
        std::string original;
        EXPECT_EQ(eng::FileUtils::isKeptAsideName(c.name, &original), c.kept) << c.name;
        if (c.kept) { EXPECT_EQ(original, c.original) << c.name; }
    }
}

TEST(FileUtilsTest, WriteIntoMissingDirectoryFails) {
    TempDir dir;
    EXPECT_FALSE(FileUtils::getInstance()->writeFileAtomically(dir.file("no/such/x.xml"), "x"));
}

TEST(FileUtilsTest, PathsAndReads) {
    TempDir dir;
    auto* files = FileUtils::getInstance();
    files->setWritablePath(dir.path() + "w");
    EXPECT_EQ(files->getWritablePath(), dir.path() + "w/");
    ASSERT_TRUE(files->createDirectory(dir.path() + "w/a/b"));
    EXPECT_TRUE(files->isDirectoryExist(dir.path() + "w/a/b"));

    ASSERT_TRUE(eng_test::writeFile(dir.file("asset.png"), "PNG"));
    files->setSearchPaths({dir.path() + "nothing", dir.path()});
    EXPECT_EQ(files->fullPathForFilename("asset.png"), dir.file("asset.png"));
    EXPECT_TRUE(files->isFileExist("asset.png"));
    EXPECT_FALSE(files->isFileExist("missing.png"));
    EXPECT_FALSE(files->isFileExist(dir.path())) << "a directory is not a file";
    EXPECT_EQ(files->getStringFromFile("asset.png"), "PNG");
    std::string content = "stale";
    EXPECT_FALSE(files->getContents(dir.file("asset.png"), &content, 2)) << "over the size limit";
    EXPECT_TRUE(content.empty());
    EXPECT_FALSE(files->getContents(dir.file("missing"), &content));
    files->setSearchPaths({});
    files->setWritablePath("");
}

TEST(UserDefaultTest, BooleansPersistThroughTheFile) {
    TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.path());
    UserDefault::destroyInstance();
    auto* defaults = UserDefault::getInstance();
    EXPECT_TRUE(defaults->getBoolForKey("Settings-Autofill", true));
    defaults->setBoolForKey("Settings-Autofill", false);
    defaults->setBoolForKey("CursorTipWasShown", true);
    defaults->setBoolForKey("bad key<", true);  // cannot name an element: refused
    ASSERT_TRUE(defaults->flush());
    UserDefault::destroyInstance();
    defaults = UserDefault::getInstance();
    EXPECT_FALSE(defaults->getBoolForKey("Settings-Autofill", true));
    EXPECT_TRUE(defaults->getBoolForKey("CursorTipWasShown", false));
    EXPECT_FALSE(defaults->getBoolForKey("bad key<", false));
    UserDefault::destroyInstance();
    FileUtils::getInstance()->setWritablePath("");
}

TEST(UserDefaultTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
    TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.path());
    UserDefault::destroyInstance();
    const std::string path = dir.path() + UserDefault::kFileName;
    eng_test::writeFile(path, "<userDefaultRoot><Settings-Autofill>true");
    LogCapture log;
    auto* defaults = UserDefault::getInstance();
    EXPECT_FALSE(defaults->getBoolForKey("Settings-Autofill", false));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].priority, LOG_ERROR);
    EXPECT_EQ(log.lines()[0].text, std::string(UserDefault::kFileName) +
                                       " is unreadable (Start-end tags mismatch); starting with defaults, kept as " +
                                       path + ".unreadable");
    defaults->setBoolForKey("CursorTipWasShown", true);
    ASSERT_TRUE(defaults->flush());
    EXPECT_EQ(eng_test::readFile(path + ".unreadable"), "<userDefaultRoot><Settings-Autofill>true");
    UserDefault::destroyInstance();
    FileUtils::getInstance()->setWritablePath("");
}

TEST(LogTest, CaptureAndFormat) {
    LogCapture capture;
    log(LOG_ERROR, "navora", "%s/getFamilyName() not found", "com/quovelle/generic/GenAppUtils");
    logText(LOG_WARN, "t", "100% literal");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains(6, "navora", "com/quovelle/generic/GenAppUtils/getFamilyName() not found"));
    EXPECT_EQ(capture.lines()[1], (LogLine{5, "t", "100% literal"}));
}

TEST(ClockTest, ManualClockIsExact) {
    ScopedManualClock manual(100.25);
    EXPECT_EQ(Clock::current().nowWholeSeconds(), 100);
    manual.advance(0.75);
    EXPECT_EQ(Clock::current().now().seconds, 101);
    EXPECT_EQ(Clock::current().now().microseconds, 0);
    for (int i = 0; i < 1000; ++i) manual.advance(0.001);
    EXPECT_DOUBLE_EQ(Clock::current().nowSeconds(), 102.0);
    manual.advance(-0.5);
    EXPECT_EQ(Clock::current().now().seconds, 101);
    EXPECT_EQ(Clock::current().now().microseconds, 500000);
}

TEST(JavaBridgeTest, InProcessHostAnswersAndRecords) {
    EXPECT_FALSE(JavaBridge::callStatic("a/B", "m", "()I")) << "no host installed";
    ScopedInProcessHost host;
    host.registerMethod("a/B", "twice", "(I)I",
                        [](const HostArgs& args) { return HostValue::ofInt(args.at(0).i * 2); });
    HostValue result;
    ASSERT_TRUE(JavaBridge::callStatic("a/B", "twice", "(I)I", {HostValue::ofInt(21)}, &result));
    EXPECT_EQ(result.i, 42);
    EXPECT_FALSE(JavaBridge::callStatic("a/B", "twice", "(F)I", {HostValue::ofFloat(1)}, &result))
        << "the signature is part of the method's identity";
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].method, "twice");
}
