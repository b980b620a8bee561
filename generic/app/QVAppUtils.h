#pragma once
// Everything that depends on the device or the host, in one place: the game family's name,
// device facts, localized texts and short messages, delayed calls on the engine's scheduler,
// the puzzle directories, and the split and join of the documents' token lists.
//
// Answers that cannot change while the process lives are asked from the host once and kept
// in static fields. Everything runs on the game thread.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/sched/CallFunc.h"

namespace eng {
class Node;
}

class QVAppUtils {
public:
    QVAppUtils() = delete;

    // The host class that answers the questions below.
    static const char* const HOST_CLASS;
    // The log tag while the host has not told the family name.
    static const char* const FALLBACK_LOG_TAG;

    // --- delayed calls -----------------------------------------------------------------
    // Calls target->selector() once, `delay` seconds from now, on the game thread. The target
    // is kept alive until then. A non-zero `tag` lets cancelPerformSelector find the call.
    template <class T>
    static void performSelector(T* target, void (T::*selector)(), float delay, int tag) {
        runDelayed(eng::CallFunc::create(target, selector).get(), delay, tag);
    }
    // The same with a member taking one object; `object` is kept until the call has run.
    template <class T, class O>
    static void performSelector(T* target, void (T::*selector)(O*), float delay, O* object,
                                int tag) {
        runDelayed(eng::CallFunc::create(target, selector, object).get(), delay, tag);
    }
    // Cancels the first pending call made with `tag`; calls made with tag 0 cannot be.
    static void cancelPerformSelector(int tag);

    // --- token lists -------------------------------------------------------------------
    // Splits `text` at every occurrence of `separator` into new string objects; empty pieces
    // (runs of separators, separators at either end, an empty text) give nothing.
    static eng::RefPtr<eng::Array> stringComponentsSeparatedByString(const std::string& text,
                                                                     const std::string& separator);
    static eng::RefPtr<eng::Array> stringComponentsSeparatedByString(const eng::String* text,
                                                                     const std::string& separator);
    // Joins string objects (their text) and integer objects (decimal) with `separator`
    // between them. A null or empty array gives the empty text.
    static eng::RefPtr<eng::String> arrayComponentsJoinedByString(const eng::Array* array,
                                                                  const std::string& separator);

    // --- the family and the puzzle directories ---------------------------------------
    // Asked from the host once and kept for the life of the process; null (and asked again
    // next time) while the host's method cannot be found.
    static eng::String* getFamilyName();
    // The tag of every log line of the core: the family name, or FALLBACK_LOG_TAG while it
    // is unknown.
    static std::string getLogTag();
    // The directory of puzzle `id`: writable path + family + "/puzzles/" + `id` without its
    // last two characters + "/" + `id`. An identifier holding "/", "\", ".." or a NUL, and
    // the identifiers "" and ".", name no directory: the result is the empty text and an error
    // is logged.
    static eng::RefPtr<eng::String> getDataDir(const std::string& id);
    static eng::RefPtr<eng::String> getDataDir(const eng::String* id);
    // True when `id` can be used as a directory name under the puzzles directory.
    static bool isSafePuzzleId(const std::string& id);

    // --- device and host ---------------------------------------------------------------
    static bool isDeviceTablet();
    // Nothing happens for a null or empty text.
    static void toastMessage(const char* text);
    static void toastMessage(const eng::String* text);
    // The host's translation, asked every time; null when the host cannot be asked.
    static eng::RefPtr<eng::String> getLocalizedString(const std::string& key);
    static eng::RefPtr<eng::String> getLocalizedString(const std::string& key,
                                                       const std::string& comment);
    // 2.0 (not kept) while the host cannot be asked.
    static float getDeviceDensity();
    // Pixels, the shorter side as width; 0 x 0 (not kept) while the host cannot be asked.
    static eng::Size getDeviceSize();
    // Bytes of physical memory available and in all.
    static int64_t getFreeSystemMemory();
    static int64_t getTotalSystemMemory();

    // Forgets every cached host answer, so that a newly attached host is asked again (the
    // tests attach a fresh one per case). The node of the delayed calls is kept.
    static void resetHostAnswers();

private:
    static void runDelayed(eng::CallFunc* call, float delay, int tag);
    static void logHostMethodMissing(const char* method);

    static int deviceType;
    static eng::RefPtr<eng::Node> actionsNode;
    static eng::RefPtr<eng::String> familyName;
    static float deviceDensity;
    static eng::Size deviceSize;
};
