#pragma once
// Everything that depends on the device or the host, in one place: the game family's name,
// device facts, localized texts and short messages, delayed calls on the engine's scheduler,
// and (through QVAppBaseUtils) the puzzle directories and the documents' token lists.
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
#include "generic/base/QVAppBaseUtils.h"

namespace eng {
class Node;
}

// The token lists, the family name, the log tag and the puzzle directories live in the base
// class, below the document records that use them; they are reached by the same names here.
class QVAppUtils : public QVAppBaseUtils {
public:
    QVAppUtils() = delete;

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
    // Cancels the first pending call made with `tag`; calls made with tag 0 (untagged) are
    // cancelled by no tag at all.
    static void cancelPerformSelector(int tag);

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
    static float deviceDensity;
    static eng::Size deviceSize;
};
