/*
 * Checks the platform layer against the real file system and real processes: atomic and grouped
 * writes, bounded reads, copies kept aside, clean-up of temporaries, locks, and then settings, log
 * capture, the manual clock and the in-process Java host. File tests work in a TempDir and compare
 * both the contents and the names left in it, so a stray temporary shows up as a failure.
 * FileUtils and UserDefault are single instances shared by the tests, and size limits and signal
 * handlers belong to the whole process, so a test that changes one puts it back before it ends.
 * Where two processes matter, the test forks and reads the child's verdict from its exit status.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/XmlFile.h"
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
    // Only doc.xml itself: two writes to one path must not leave a second name behind.
    EXPECT_EQ(entries, 1);
}

TEST(FileUtilsTest, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    auto* files = FileUtils::getInstance();
    std::string path = dir.file("save.xml");
    ASSERT_TRUE(files->writeFileAtomically(path, "old"));
    // A file-size limit makes the write fail half-way (a full disk, as root can't be denied).
    struct sigaction ignore {}, previous {};
    // Going over RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the code under test can handle.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // Only the soft limit is lowered, so the process may raise it again. Four bytes are less than
    // the 24 of the new content, so the write can start but not finish.
    tiny.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    // The limit and the handler are put back before the first EXPECT, because the limit holds for
    // any file this process writes, the test's own output included.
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
        // The limit is inclusive: the file of 100 bytes is TooLarge at 99 and is read at 100.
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
        // Filled beforehand, so the size check below shows that a failed read empties the string
        // instead of leaving old text in it.
        std::string content = "old";
        eng::FileUtils::ReadOutcome outcome;
        EXPECT_EQ(files->getContents(c.path, &content, c.limit, &outcome), c.outcome == eng::FileUtils::ReadOutcome::Read) << c.path;
        EXPECT_EQ(outcome, c.outcome) << c.path;
        EXPECT_EQ(content.size(), c.outcome == eng::FileUtils::ReadOutcome::Read ? 100u : 0u) << c.path;
    }
}

// Follows one document through six rounds of write and keepAside. The number in a copy's name
// keeps growing, while the oldest copies go once there are more than kMaxKeptAside.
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
        // The first copy has no number, so the second is number 2: i = 0 gives ".unreadable.2" and
        // i = 3 gives ".unreadable.5".
        EXPECT_EQ(files->keepAside(path), path + ".unreadable." + std::to_string(i + 2));
    }
    // Five copies were made, so with three kept the numbers 3, 4 and 5 remain. Another value of
    // the constant would make the expectations below wrong, and this stops the build instead.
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
    // The plain name and number 2 are free again by now, yet the next copy is 6: a freed name is
    // not used again, so a higher number is a newer copy.
    EXPECT_EQ(files->keepAside(path), path + ".unreadable.6");
    EXPECT_TRUE(eng_test::fileExists(dir.file("save.xml.unreadable")));
    EXPECT_TRUE(eng_test::fileExists(path + ".unreadable.x"));
    // Number 3 made room for 6. The look-alike ending in x neither counted towards the three nor
    // was removed.
    EXPECT_FALSE(eng_test::fileExists(path + ".unreadable.3"));
}

TEST(FileUtilsTest, KeptAsideNamesAreKnownWithTheDocumentTheyCameFrom) {
    // After the suffix comes either nothing or a dot with digits only, so a bare dot and "2a" are
    // refused. The suffix alone is refused too, as no document name is left in front of it.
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
        // The original is compared only for names that were accepted; what the call leaves in it
        // otherwise is not pinned down here.
        if (c.kept) { EXPECT_EQ(original, c.original) << c.name; }
    }
}

// The missing folders are not created on the way: a write needs its directory to exist.
TEST(FileUtilsTest, WriteIntoMissingDirectoryFails) {
    TempDir dir;
    EXPECT_FALSE(FileUtils::getInstance()->writeFileAtomically(dir.file("no/such/x.xml"), "x"));
}

TEST(FileUtilsTest, AtomicWritesRefuseWhatIsNotARegularFileAndLeaveItAsItWas) {
    TempDir dir;
    auto* files = FileUtils::getInstance();
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(dir.file("folder").c_str(), dir.file("to-folder").c_str()), 0);
    // A link to itself: following it ends in the system error whose text appears in the table's
    // last row.
    ASSERT_EQ(::symlink(dir.file("loop").c_str(), dir.file("loop").c_str()), 0);
    eng_test::writeFile(dir.file("plain"), "old");
    ASSERT_EQ(::symlink(dir.file("plain").c_str(), dir.file("to-plain").c_str()), 0);
    // A device node can be made by root only; /dev/null stands in otherwise (never written).
    std::string device = dir.file("device");
    if (::mknod(device.c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0) device = "/dev/null";
    const struct {
        std::string path;
        mode_t kind;
        const char* reason;
    } refused[] = {{dir.file("fifo"), S_IFIFO, "not a regular file"},
                   {dir.file("folder"), S_IFDIR, "not a regular file"},
                   {device, S_IFCHR, "not a regular file"},
                   {dir.file("to-folder"), S_IFLNK, "not a regular file"},
                   {dir.file("loop"), S_IFLNK, "a link that leads nowhere (Too many levels of symbolic links)"}};
    for (const auto& c : refused) {
        std::string why;
        EXPECT_FALSE(files->writeFileAtomically(c.path, "new", &why)) << c.path;
        EXPECT_EQ(why, c.reason) << c.path;
        std::string together;
        // The good file comes first, so a refusal of the second has to hold back a write that
        // would have worked alone. The check after the loop finds "plain" still old.
        EXPECT_FALSE(files->writeFilesTogether({{dir.file("plain"), "new"}, {c.path, "new"}}, &together)) << c.path;
        // With several files the reason starts with the path at fault; the single write above
        // gives the bare reason, as its caller knows the path.
        EXPECT_EQ(together, c.path + ": " + c.reason);
        struct stat st {};
        // lstat looks at the link itself, not at its target, so a link that had been replaced by a
        // file would show here as S_IFREG.
        ASSERT_EQ(::lstat(c.path.c_str(), &st), 0) << c.path;
        EXPECT_EQ(st.st_mode & S_IFMT, c.kind) << c.path;
    }
    EXPECT_EQ(eng_test::readFile(dir.file("plain")), "old");
    // A link to a regular file is replaced, as before.
    EXPECT_TRUE(files->writeFileAtomically(dir.file("to-plain"), "new"));
    EXPECT_EQ(eng_test::readFile(dir.file("to-plain")), "new");
    // Only a node made by this test is removed; the fallback belongs to the system.
    if (device != "/dev/null") ::unlink(device.c_str());
}

namespace {
std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted to be compared with a
    // written-out list.
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST(FileUtilsTest, FilesWrittenTogetherAllLandOrNoneDoes) {
    TempDir dir;
    auto* files = FileUtils::getInstance();
    eng_test::writeFile(dir.file("save.xml"), "old save");
    eng_test::writeFile(dir.file("queue.xml"), "old queue");
    std::string why;
    ASSERT_TRUE(files->writeFilesTogether({{dir.file("save.xml"), "new save"}, {dir.file("queue.xml"), "new queue"}}, &why))
        << why;
    EXPECT_EQ(eng_test::readFile(dir.file("save.xml")), "new save");
    EXPECT_EQ(eng_test::readFile(dir.file("queue.xml")), "new queue");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"queue.xml", "save.xml"}));
    // The second file does not fit under the size limit: the first is not replaced either.
    struct rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // As in the single-file test above, the signal has to be ignored or the process would end at
    // the limit.
    auto* handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    // Room for the 10 bytes of the new save but not for the 200 of the queue, so the failure comes
    // from the second file while the first could have been written.
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool written = files->writeFilesTogether(
        {{dir.file("save.xml"), "newer save"}, {dir.file("queue.xml"), std::string(200, 'q')}}, &why);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(why, dir.file("queue.xml") + ": File too large");
    EXPECT_EQ(eng_test::readFile(dir.file("save.xml")), "new save");
    EXPECT_EQ(eng_test::readFile(dir.file("queue.xml")), "new queue");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"queue.xml", "save.xml"}));
    // Files of two directories cannot be committed together.
    ASSERT_EQ(::mkdir(dir.file("other").c_str(), 0755), 0);
    // The folder "other" exists, so the refusal comes from the two directories differing and not
    // from a missing path.
    EXPECT_FALSE(files->writeFilesTogether({{dir.file("save.xml"), "x"}, {dir.file("other/queue.xml"), "y"}}, &why));
    EXPECT_EQ(why, "the files are not in one directory");
}

// Builds by hand the directory a killed grouped write leaves behind, then runs the recovery. A
// line of the note names a temporary and the document it is to become; with a valid note the new
// contents win, with an invalid one the old documents stay.
TEST(FileUtilsTest, ACommitNoteAKillLeftIsFinishedBeforeTheDocumentsAreRead) {
    TempDir dir;
    auto* files = FileUtils::getInstance();
    const std::string note = dir.file(FileUtils::kPendingWritesName);
    const struct {
        const char* name;
        // When true, save.xml is already new and its temporary is gone, so the recovery must
        // accept a note line with nothing left to rename and still finish the queue.
        bool saveRenamed;  // the kill came after the first rename
        const char* noteText;
        const char* save;
        const char* queue;
    } cases[] = {
        {"before any rename", false, "save.xml.tmp-AAAAAA save.xml\nqueue.xml.tmp-BBBBBB queue.xml\n", "new save", "new queue"},
        {"between the renames", true, "save.xml.tmp-AAAAAA save.xml\nqueue.xml.tmp-BBBBBB queue.xml\n", "new save",
         "new queue"},
        // A note that names files outside its directory, or no temporary of its target, is no note.
        {"a foreign note", false, "../x.tmp-AAAAAA ../x\n", "old save", "old queue"},
        {"a torn note", false, "save.xml.tmp-AAAAAA save.xml\nqueue.xml.tmp-BBB", "old save", "old queue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one directory, so each writes both documents, the temporaries and the
        // note anew.
        eng_test::writeFile(dir.file("save.xml"), c.saveRenamed ? "new save" : "old save");
        eng_test::writeFile(dir.file("queue.xml"), "old queue");
        if (!c.saveRenamed) eng_test::writeFile(dir.file("save.xml.tmp-AAAAAA"), "new save");
        eng_test::writeFile(dir.file("queue.xml.tmp-BBBBBB"), "new queue");
        eng_test::writeFile(note, c.noteText);
        files->completeInterruptedWrites(dir.path());
        // In the torn case the first line is complete and its temporary exists, yet save.xml stays
        // old: a note is followed as a whole or not at all.
        EXPECT_EQ(eng_test::readFile(dir.file("save.xml")), c.save);
        EXPECT_EQ(eng_test::readFile(dir.file("queue.xml")), c.queue);
        // The note goes in the refused cases too. While it stayed, the temporaries it names would
        // be spared by the clean-up that follows.
        EXPECT_FALSE(eng_test::fileExists(note));
        // The recovery has to run before this: the clean-up deletes temporaries that a valid note
        // would still have turned into documents.
        files->removeStaleTemporaries(dir.file("save.xml"));
        files->removeStaleTemporaries(dir.file("queue.xml"));
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"queue.xml", "save.xml"}));
    }
    // While a note is there, the clean-up leaves the files it names alone.
    eng_test::writeFile(dir.file("queue.xml.tmp-BBBBBB"), "new queue");
    eng_test::writeFile(note, "queue.xml.tmp-BBBBBB queue.xml\n");
    // The result is the number of files removed, here none, although nobody holds the temporary:
    // the note alone protects it.
    EXPECT_EQ(files->removeStaleTemporaries(dir.file("queue.xml")), 0);
    EXPECT_TRUE(eng_test::fileExists(dir.file("queue.xml.tmp-BBBBBB")));
}

// Two temporaries of the same document, told apart only by a lock: a child process holds one,
// nobody holds the other. The pipes put the steps in order, "ready" from child to parent and "go"
// back.
TEST(FileUtilsTest, TheCleanUpNeverRemovesATemporaryALiveWriterHolds) {
    TempDir dir;
    auto* files = FileUtils::getInstance();
    const std::string live = dir.file("save.xml.tmp-Live01");
    const std::string stale = dir.file("save.xml.tmp-Stale1");
    eng_test::writeFile(stale, "killed");
    // Another process writing: it holds the lock of its temporary file until told to stop.
    int go[2], ready[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child leaves through _exit, so it does not run the test program's exit handlers or flush
    // output buffers copied from the parent. The codes 2 to 4 tell which step failed.
    if (writer == 0) {
        // Opened after the fork, so the lock belongs to the child alone. A descriptor opened
        // before would be shared with the parent, and so would its lock.
        const int fd = ::open(live.c_str(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(2);
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
        if (::read(go[0], &byte, 1) < 0) ::_exit(4);
        ::_exit(0);
    }
    char byte = 0;
    // Waits until the lock is held. Without this the clean-up could run before the child has
    // created or locked its file.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // One removed: the stale file. The file of the live writer is not counted.
    EXPECT_EQ(files->removeStaleTemporaries(dir.file("save.xml")), 1);
    EXPECT_TRUE(eng_test::fileExists(live)) << "removed while its writer was writing";
    EXPECT_FALSE(eng_test::fileExists(stale));
    // A write of our own beside it works and leaves the other's file alone.
    EXPECT_TRUE(files->writeFileAtomically(dir.file("save.xml"), "mine"));
    EXPECT_TRUE(eng_test::fileExists(live));
    // Once the writer is gone (killed, say) its file is stale, and goes.
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    int status = 0;
    // The child has to be gone before the next clean-up, since its lock ends when the process
    // closes its files on exit.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(files->removeStaleTemporaries(dir.file("save.xml")), 1);
    EXPECT_FALSE(eng_test::fileExists(live));
    for (int fd : {go[0], go[1], ready[0], ready[1]}) ::close(fd);
}

TEST(FileUtilsTest, ADirectoryLockIsHeldByOneProcessAtATime) {
    TempDir dir;
    auto* files = FileUtils::getInstance();
    std::string why;
    // A descriptor of 0 or more means the lock is held, and it is what unlockDirectory takes back
    // later.
    const int held = files->lockDirectory(dir.path(), &why);
    ASSERT_GE(held, 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    // A failed EXPECT in the child would not reach the parent's results, so the child puts its
    // verdict in the exit status: 0 only when it was refused with exactly this reason.
    if (other == 0) {
        std::string otherWhy;
        const int fd = FileUtils::getInstance()->lockDirectory(dir.path(), &otherWhy);
        ::_exit(fd < 0 && otherWhy == "is open in another process" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process was not refused";
    files->unlockDirectory(held);
    // The lock can be taken again once released, even by the process that held it.
    const int again = files->lockDirectory(dir.path(), &why);
    EXPECT_GE(again, 0);
    files->unlockDirectory(again);
    // A directory that is not there also gives -1, but with an empty reason, which sets it apart
    // from a lock held by another process.
    EXPECT_EQ(files->lockDirectory(dir.file("missing"), &why), -1);
    EXPECT_EQ(why, "");
}

TEST(XmlFileTest, ADocumentLargerThanTheReadLimitIsNeverWrittenAndTheOldFileStays) {
    TempDir dir;
    const std::string path = dir.file("queue.xml");
    eng_test::writeFile(path, "<history position=\"0\"/>\n");
    pugi::xml_document document;
    // The text alone is the limit: with the element around it the document is over.
    document.append_child("history").text().set(std::string(XmlFile::maxDocumentBytes(), 'x').c_str());
    // Refused at writing, because a document over the limit could be saved but not read back.
    EXPECT_FALSE(XmlFile::writeAtomically(path, document));
    EXPECT_EQ(eng_test::readFile(path), "<history position=\"0\"/>\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"queue.xml"});
}

TEST(FileUtilsTest, PathsAndReads) {
    TempDir dir;
    auto* files = FileUtils::getInstance();
    files->setWritablePath(dir.path() + "w");
    // The slash at the end is added when missing, so callers can append a file name directly.
    EXPECT_EQ(files->getWritablePath(), dir.path() + "w/");
    // Neither "w" nor "w/a" exists yet: the parents are made along with the last folder.
    ASSERT_TRUE(files->createDirectory(dir.path() + "w/a/b"));
    EXPECT_TRUE(files->isDirectoryExist(dir.path() + "w/a/b"));

    ASSERT_TRUE(eng_test::writeFile(dir.file("asset.png"), "PNG"));
    files->setSearchPaths({dir.path() + "nothing", dir.path()});
    // The search paths are tried in order. The first does not exist, so the file is found through
    // the second, which comes back as a full path.
    EXPECT_EQ(files->fullPathForFilename("asset.png"), dir.file("asset.png"));
    EXPECT_TRUE(files->isFileExist("asset.png"));
    EXPECT_FALSE(files->isFileExist("missing.png"));
    EXPECT_FALSE(files->isFileExist(dir.path())) << "a directory is not a file";
    EXPECT_EQ(files->getStringFromFile("asset.png"), "PNG");
    std::string content = "stale";
    // The file has three bytes and the limit is 2. The string loses its old text even though the
    // read fails.
    EXPECT_FALSE(files->getContents(dir.file("asset.png"), &content, 2)) << "over the size limit";
    EXPECT_TRUE(content.empty());
    EXPECT_FALSE(files->getContents(dir.file("missing"), &content));
    // Later tests use the same FileUtils, so the paths into this temporary directory are taken out
    // again.
    files->setSearchPaths({});
    files->setWritablePath("");
}

TEST(UserDefaultTest, BooleansPersistThroughTheFile) {
    TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.path());
    // An instance left by an earlier test would still hold values from another directory. Dropping
    // it after the path is set makes the next getInstance() start from this one.
    UserDefault::destroyInstance();
    auto* defaults = UserDefault::getInstance();
    EXPECT_TRUE(defaults->getBoolForKey("Settings-Autofill", true));
    defaults->setBoolForKey("Settings-Autofill", false);
    defaults->setBoolForKey("CursorTipWasShown", true);
    defaults->setBoolForKey("bad key<", true);  // cannot name an element: refused
    // The refused key does not spoil the rest: the flush succeeds and the two good keys are
    // stored.
    ASSERT_TRUE(defaults->flush());
    UserDefault::destroyInstance();
    defaults = UserDefault::getInstance();
    // Each default is the opposite of the stored value, so a right answer can only come from the
    // file.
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
    // The capture starts before getInstance(), because the file is read and the complaint logged
    // there.
    LogCapture log;
    auto* defaults = UserDefault::getInstance();
    // The broken text says true and the default is false, so this shows that no part of an
    // unreadable file is used.
    EXPECT_FALSE(defaults->getBoolForKey("Settings-Autofill", false));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].priority, LOG_ERROR);
    EXPECT_EQ(log.lines()[0].text, std::string(UserDefault::kFileName) +
                                       " is unreadable (Start-end tags mismatch); starting with defaults, kept as " +
                                       path + ".unreadable");
    defaults->setBoolForKey("CursorTipWasShown", true);
    ASSERT_TRUE(defaults->flush());
    // The flush wrote a new settings file under the old name; the copy still has the original
    // bytes, incomplete as they were.
    EXPECT_EQ(eng_test::readFile(path + ".unreadable"), "<userDefaultRoot><Settings-Autofill>true");
    UserDefault::destroyInstance();
    FileUtils::getInstance()->setWritablePath("");
}

TEST(LogTest, CaptureAndFormat) {
    LogCapture capture;
    log(LOG_ERROR, "navora", "%s/getFamilyName() not found", "com/quovelle/generic/GenAppUtils");
    // Goes through logText because the text is not a format: log() would take "% li" in it for a
    // conversion and look for an argument.
    logText(LOG_WARN, "t", "100% literal");
    ASSERT_EQ(capture.lines().size(), 2u);
    // The numbers are the log priorities: 6 is LOG_ERROR, and 5 in the next check is LOG_WARN.
    EXPECT_TRUE(capture.contains(6, "navora", "com/quovelle/generic/GenAppUtils/getFamilyName() not found"));
    EXPECT_EQ(capture.lines()[1], (LogLine{5, "t", "100% literal"}));
}

TEST(ClockTest, ManualClockIsExact) {
    ScopedManualClock manual(100.25);
    EXPECT_EQ(Clock::current().nowWholeSeconds(), 100);
    manual.advance(0.75);
    EXPECT_EQ(Clock::current().now().seconds, 101);
    EXPECT_EQ(Clock::current().now().microseconds, 0);
    // 0.001 has no exact binary form, so a plain running sum of doubles could drift. A thousand
    // steps must come to one whole second, from 101 to 102.
    for (int i = 0; i < 1000; ++i) manual.advance(0.001);
    EXPECT_DOUBLE_EQ(Clock::current().nowSeconds(), 102.0);
    // A step back is allowed. 102 less 0.5 must read as 101 and exactly 500000 microseconds, where
    // a tiny drift would show as 499999.
    manual.advance(-0.5);
    EXPECT_EQ(Clock::current().now().seconds, 101);
    EXPECT_EQ(Clock::current().now().microseconds, 500000);
}

TEST(JavaBridgeTest, InProcessHostAnswersAndRecords) {
    // Has to come before the host below is created, which then answers calls for the rest of the
    // scope.
    EXPECT_FALSE(JavaBridge::callStatic("a/B", "m", "()I")) << "no host installed";
    ScopedInProcessHost host;
    host.registerMethod("a/B", "twice", "(I)I",
                        [](const HostArgs& args) { return HostValue::ofInt(args.at(0).i * 2); });
    HostValue result;
    // The host finds the method by class, name and signature and passes the arguments in order: 21
    // goes in as args.at(0) and 42 comes back through result.
    ASSERT_TRUE(JavaBridge::callStatic("a/B", "twice", "(I)I", {HostValue::ofInt(21)}, &result));
    EXPECT_EQ(result.i, 42);
    EXPECT_FALSE(JavaBridge::callStatic("a/B", "twice", "(F)I", {HostValue::ofFloat(1)}, &result))
        << "the signature is part of the method's identity";
    // Only the answered call is recorded: neither the one made before the host existed nor the one
    // with the wrong signature counts.
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].method, "twice");
}
