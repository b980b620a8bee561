// The exported hand-back entry itself, called as the VM calls it, with a stand-in JNI
// environment whose byte arrays are checked for every read: a bitmap whose array is
// shorter than width x height x 4 is refused without reading past the array.
#include <gtest/gtest.h>

#include <jni.h>

#include <cstring>
#include <vector>

#include "engine/platform/Log.h"
#include "generic/gui/NativeBitmapBridge.h"

namespace {

// A pointer to one of these travels through the entry disguised as a jbyteArray. That holds only
// while the handle reaches nothing but the FakeVm functions, which cast it back.
struct FakeArray {
    std::vector<uint8_t> bytes;
};

// The JNI table takes plain function pointers with no room for user data, so the counters are
// static and SetUp has to reset them before each test.
struct FakeVm {
    static bool outOfBounds;
    static int reads;

    static jsize JNICALL length(JNIEnv*, jarray array) {
        return static_cast<jsize>(reinterpret_cast<FakeArray*>(array)->bytes.size());
    }
    static void JNICALL region(JNIEnv*, jbyteArray array, jsize start, jsize count, jbyte* out) {
        ++reads;
        const auto& bytes = reinterpret_cast<FakeArray*>(array)->bytes;
        // The signs are tested first because a negative value cast to size_t would become huge.
        // The sum is formed in size_t so that it cannot overflow jsize.
        if (start < 0 || count < 0 || static_cast<size_t>(start) + static_cast<size_t>(count) > bytes.size()) {
            outOfBounds = true;
            return;
        }
        std::memcpy(out, bytes.data() + start, static_cast<size_t>(count));
    }
    static jboolean JNICALL noException(JNIEnv*) { return JNI_FALSE; }
};
bool FakeVm::outOfBounds = false;
int FakeVm::reads = 0;

class NativeBitmapEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Slots not filled below stay null, so the entry can use just these three JNI functions
        // here.
        std::memset(&table_, 0, sizeof table_);
        table_.GetArrayLength = &FakeVm::length;
        table_.GetByteArrayRegion = &FakeVm::region;
        table_.ExceptionCheck = &FakeVm::noException;
        env_.functions = &table_;
        FakeVm::outOfBounds = false;
        FakeVm::reads = 0;
        // The bridge is one shared instance, so pixels left by an earlier test would make
        // hasPixels() true.
        NativeBitmapBridge::getInstance()->clear();
    }
    void TearDown() override { NativeBitmapBridge::getInstance()->clear(); }

    void handBack(int width, int height, FakeArray* array) {
        Java_com_quovelle_generic_GenNativeBitmap_nativeInitBitmapDC(&env_, nullptr, width, height,
                                                                     reinterpret_cast<jbyteArray>(array));
    }

    JNINativeInterface_ table_;
    JNIEnv env_;
};

TEST_F(NativeBitmapEntryTest, FullArrayIsTaken) {
    FakeArray array{{10, 20, 30, 40, 50, 60, 70, 80}};
    handBack(2, 1, &array);
    EXPECT_FALSE(FakeVm::outOfBounds);
    ASSERT_TRUE(NativeBitmapBridge::getInstance()->hasPixels());
    EXPECT_EQ(NativeBitmapBridge::getInstance()->takePixels(), array.bytes);
}

TEST_F(NativeBitmapEntryTest, ShortOrMissingArraysAreRefusedWithoutReading) {
    struct Case {
        const char* name;
        int width, height;
        size_t bytes;
        bool nullArray;
    };
    // The first case needs 3 x 2 x 4 = 24 bytes and has 23. In the overflow case, 65535 x 65535 x
    // 4 wraps to -524284 in signed 32 bits, which would seem to fit in 16 bytes.
    const Case cases[] = {
        {"one byte short", 3, 2, 3 * 2 * 4 - 1, false},
        {"far too short", 64, 64, 16, false},
        {"no array", 1, 1, 0, true},
        {"zero sides", 0, 0, 16, false},
        {"product overflowing 32 bits", 65535, 65535, 16, false},
        {"negative width", -4, 4, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        FakeArray array{std::vector<uint8_t>(c.bytes, 9)};
        handBack(c.width, c.height, c.nullArray ? nullptr : &array);
        EXPECT_FALSE(FakeVm::outOfBounds);
        // Stricter than the bounds check: the size must be compared before any region call, even
        // one that would stay inside the array.
        EXPECT_EQ(FakeVm::reads, 0);
        EXPECT_FALSE(NativeBitmapBridge::getInstance()->hasPixels());
        const auto refused = log.matching("nativeInitBitmapDC -> bitmap of");
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].priority, eng::LOG_ERROR);
    }
}

}  // namespace
