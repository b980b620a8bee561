// The exported entry points at their edges: an exception inside never reaches the host's
// runtime, a frame is read into an array of exactly its size, touches after the surface went
// change nothing, and the play time a host reads never runs past what the save can hold.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/platform/EntryGuard.h"
#include "engine/platform/Log.h"
#include "generic/model/QVGenModelBoard.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/records/QVNavShipGrid.h"

namespace shell_test {
namespace {

// Just enough of a JNI environment for the array entries: an int array is a vector of jint.
struct FakeIntArray {
    // The length reported to the code under test is values.size(), so a test picks the array's
    // length by sizing this vector.
    std::vector<jint> values;
};

// Undoes the cast in FakeJni::of, so it is valid only for handles made there.
FakeIntArray* arrayOf(jarray array) { return reinterpret_cast<FakeIntArray*>(array); }

// Stands in for the runtime through its function table: calls on the environment go through
// env_.functions to the lambdas set in the constructor.
class FakeJni {
public:
    FakeJni() {
        // Zeroing leaves the other slots null, so an entry that begins to use another JNI function
        // crashes here until that slot is filled too.
        std::memset(&table_, 0, sizeof table_);
        table_.GetArrayLength = [](JNIEnv*, jarray array) { return static_cast<jsize>(arrayOf(array)->values.size()); };
        // Copies without a bounds check, unlike a real runtime, which throws for a bad region. The
        // entry has to compare the sizes before it calls this.
        table_.SetIntArrayRegion = [](JNIEnv*, jintArray array, jsize start, jsize length, const jint* from) {
            std::copy(from, from + length, arrayOf(array)->values.begin() + start);
        };
        table_.ExceptionCheck = [](JNIEnv*) -> jboolean { return JNI_FALSE; };
        // env_ points into this same object. A copied FakeJni would still point at the table of
        // the one it was copied from, so keep it in place while its env() is in use.
        env_.functions = &table_;
    }
    JNIEnv* env() { return &env_; }
    static jintArray of(FakeIntArray* array) { return reinterpret_cast<jintArray>(array); }

private:
    JNINativeInterface_ table_;
    JNIEnv env_;
};

class EntryGuardTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The puzzle's files and the host's id must both be there before init(), which opens the
        // puzzle named at that moment.
        installBundledPuzzle();
        setHostPuzzleId(kPuzzleId);
        init();
        frames(2);
        // A fatal failure in SetUp keeps the test body from running, so the bodies may use
        // mainPuzzle() unchecked.
        ASSERT_NE(QVGenPuzzle::mainPuzzle(), nullptr);
    }
    QVNavModelBoard* board() const { return dynamic_cast<QVNavModelBoard*>(QVGenPuzzle::mainPuzzle()->getBoard()); }
};

TEST(EntryGuard, AnExceptionIsLoggedAndTheEntryAnswersItsDefault) {
    eng::LogCapture log;
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    EXPECT_EQ(eng::guardEntry("Java_x_nativeCount", -1, []() -> int { throw std::bad_alloc(); }), -1);
    EXPECT_EQ(eng::guardEntry("Java_x_nativeCount", -1, []() -> int { return 7; }), 7);
    bool ran = false;
    // The form for entries without a result takes no default. An int is thrown because it does not
    // derive from std::exception, and ran shows that the body was really entered.
    eng::guardEntry("Java_x_nativeAct", [&] {
        ran = true;
        throw 3;
    });
    EXPECT_TRUE(ran);
    // Three calls but two lines: the one that returned 7 logs nothing.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].priority, eng::LOG_ERROR);
    EXPECT_EQ(log.lines()[0].text, "Java_x_nativeCount stopped: std::bad_alloc; it answers its default");
    EXPECT_EQ(log.lines()[1].text, "Java_x_nativeAct stopped: an exception of no standard type; it answers its default");
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for the sanitizer, while Clang answers through __has_feature. That check
// sits in its own nested #if because a preprocessor without __has_feature could not parse it in a
// joined condition.
#define NAVORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NAVORA_ADDRESS_SANITIZER 1
#endif
#endif

// The bytes of address space the process has mapped.
size_t mappedBytes() {
    size_t pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The first field of statm is the total program size in pages: 50000 pages of 4096 bytes
        // give 204800000 bytes.
        if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// Under a memory limit, the next puzzle's 60 MB "gui.xml" cannot be read into memory: the
// allocation throws inside nativeInit. The host goes on: the entry returns, the error is
// logged, and the next entries answer.
TEST_F(EntryGuardTest, AnAllocationThatFailsUnderAMemoryLimitNeverReachesTheHost) {
#ifdef NAVORA_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
    const std::string other = "NAV08000002";
    installBundledPuzzle("fleet-08x08", other);
    const std::string gui = puzzleFile("gui.xml", other);
    ASSERT_TRUE(eng_test::writeFile(gui, "<gui>"));
    // Growing the file fills it with zero bytes up to 62914560, so a large file needs no large
    // buffer in the test.
    std::filesystem::resize_file(gui, 60u * 1024u * 1024u);
    // The limit applies to a whole process, so the failing part runs in a child. A crash there is
    // a status to read here, and the test runner keeps its memory.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::LogCapture log;
        rlimit previous{};
        ::getrlimit(RLIMIT_AS, &previous);
        // Only the soft limit is lowered. The hard one stays as it was, which lets the child raise
        // the limit again without privileges.
        rlimit limit = previous;
        // 24 MB above what is mapped now leaves room for small allocations but not for a 60 MB
        // buffer.
        limit.rlim_cur = mappedBytes() + 24u * 1024u * 1024u;
        ::setrlimit(RLIMIT_AS, &limit);
        setHostPuzzleId(other.c_str());
        init();
        // The view is made, and reads its state, on the frames after.
        for (int frame = 0; frame < 3; ++frame) {
            Java_com_quovelle_engine_EngineRenderer_nativeAdvanceClock(nullptr, nullptr, 0.025);
            Java_com_quovelle_engine_EngineRenderer_nativeRender(nullptr, nullptr);
        }
        ::setrlimit(RLIMIT_AS, &previous);
        // Read after the old limit is back, so that searching and printing the log do not run
        // short of memory themselves.
        const bool logged = !log.matching("stopped: std::bad_alloc").empty();
        if (!logged)
            for (const auto& line : log.lines()) std::fprintf(stderr, "child: %s\n", line.text.c_str());
        // The core still answers.
        Java_com_quovelle_generic_GenPuzzleActivity_nativeHasUndo(nullptr, nullptr);
        frames(1);
        ::_exit(logged ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exception that left an entry uncaught would end the child by a signal, and this check
    // would fail. Exit code 0 means the failure was logged, 2 that it was not.
    ASSERT_TRUE(WIFEXITED(status)) << "the host process died (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                   << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no failed allocation was logged";
}

TEST_F(EntryGuardTest, AFrameIsReadIntoAnArrayOfExactlyItsSizeAndNotIntoOneShorter) {
    frames(1);
    const size_t pixels = static_cast<size_t>(eng::EngineRenderer::frameWidth()) *
                          static_cast<size_t>(eng::EngineRenderer::frameHeight());
    // The engine's own reading is the reference. No frame is drawn between the two reads, so the
    // pixels must be equal.
    std::vector<int32_t> expected(pixels);
    ASSERT_TRUE(eng::EngineRenderer::readFrame(expected.data(), expected.size()));
    FakeJni jni;
    FakeIntArray exact{std::vector<jint>(pixels, 0)};
    EXPECT_TRUE(Java_com_quovelle_engine_EngineRenderer_nativeReadFrame(jni.env(), nullptr, FakeJni::of(&exact)));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), exact.values.begin()));
    // One word too short and filled with 7, so that even a partial write would show.
    FakeIntArray shorter{std::vector<jint>(pixels - 1, 7)};
    eng::LogCapture log;
    EXPECT_FALSE(Java_com_quovelle_engine_EngineRenderer_nativeReadFrame(jni.env(), nullptr, FakeJni::of(&shorter)));
    EXPECT_EQ(shorter.values, std::vector<jint>(pixels - 1, 7));
    EXPECT_FALSE(log.matching("nativeReadFrame refused: " + std::to_string(pixels - 1) + " words cannot hold").empty());
}

TEST_F(EntryGuardTest, TouchesAfterTheSurfaceWentChangeNoCell) {
    QVNavModelBoard* ships = board();
    ASSERT_NE(ships, nullptr);
    std::vector<int> before;
    for (int cell = 0; cell < ships->getCellsCount(); ++cell) before.push_back(ships->getCellCurrent(cell));
    // Taps over the whole view, where the board's cells were.
    auto tapEverywhere = [&]() {
        int id = 1;
        // Points lie 40 pixels apart from 20 on, so a cell of at least 40 by 40 pixels within the
        // view gets at least one tap.
        for (float y = 20; y < kHeight; y += 40)
            for (float x = 20; x < kWidth; x += 40) {
                Java_com_quovelle_engine_EngineRenderer_nativeTouchesBegin(nullptr, nullptr, id, x, y);
                Java_com_quovelle_engine_EngineRenderer_nativeTouchesEnd(nullptr, nullptr, id, x, y);
                ++id;
            }
    };
    surfaceLost();
    eng::LogCapture log;
    tapEverywhere();
    frames(2);
    for (int cell = 0; cell < ships->getCellsCount(); ++cell)
        EXPECT_EQ(ships->getCellCurrent(cell), before[static_cast<size_t>(cell)]) << "cell " << cell;
    EXPECT_FALSE(log.matching("touch ignored: the surface is gone").empty());
    // With the surface back, the same taps play.
    init();
    frames(2);
    tapEverywhere();
    frames(2);
    // Proves that the taps do reach the board; otherwise the first half would also pass with taps
    // that miss it.
    int changed = 0;
    for (int cell = 0; cell < ships->getCellsCount(); ++cell)
        changed += ships->getCellCurrent(cell) != before[static_cast<size_t>(cell)] ? 1 : 0;
    EXPECT_GT(changed, 0);
}

TEST_F(EntryGuardTest, ThePlayTimeAHostReadsStopsWhereTheSaveDoes) {
    QVNavModelBoard* ships = board();
    ASSERT_NE(ships, nullptr);
    for (int cell = 0; cell < ships->getCellsCount(); ++cell) {
        if (ships->getCellCurrent(cell) != QVNavCellValue::Empty) continue;
        ships->setCellCurrent(cell, 1, true, nullptr);
        break;
    }
    // 1e18 is far beyond 2147483647, the largest 32-bit signed value. The second advance checks
    // that a time already at the limit neither wraps nor moves.
    Java_com_quovelle_engine_EngineRenderer_nativeAdvanceClock(nullptr, nullptr, 1e18);
    EXPECT_EQ(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetPlayTime(nullptr, nullptr), 2147483647);
    Java_com_quovelle_engine_EngineRenderer_nativeAdvanceClock(nullptr, nullptr, 1e18);
    EXPECT_EQ(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetPlayTime(nullptr, nullptr), 2147483647);
    Java_com_quovelle_engine_EngineRenderer_nativeOnPause(nullptr, nullptr);
    EXPECT_EQ(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetPlayTime(nullptr, nullptr), 2147483647);
    // The pause wrote the save, and its total must be the same number the host was told.
    EXPECT_NE(eng_test::readFile(puzzleFile("save.xml")).find("total=\"2147483647\""), std::string::npos);
}

}  // namespace
}  // namespace shell_test
