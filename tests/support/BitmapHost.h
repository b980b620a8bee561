#pragma once
// A stand-in for the host's bitmap drawing class "com/quovelle/generic/GenNativeBitmap" on the
// in-process host bridge: each registered method "draws" by filling a bitmap of the size its
// arguments ask for and hands the bytes back, before it returns, through the very path the
// exported nativeInitBitmapDC uses (NativeBitmapBridge::receiveBitmap).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace eng_test {

class BitmapHost {
public:
    // The bytes a method hands back for a bitmap of width x height (red, green, blue, alpha
    // per pixel, rows from the top). The default fills every pixel with `pixel`.
    using Painter = std::function<std::vector<uint8_t>(int width, int height)>;

    // Registers every drawing method on `host`.
    explicit BitmapHost(eng::InProcessHost* host);

    // The pixel every drawing is filled with.
    void setPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Replaces the painter (for instance one that hands back too few bytes).
    void setPainter(Painter painter) { painter_ = std::move(painter); }
    // Methods drawn without handing anything back.
    void setHandsBack(bool handsBack) { handsBack_ = handsBack; }

    // The method names and signatures of the host class.
    struct Method {
        const char* name;
        const char* signature;
    };
    static const std::vector<Method>& methods();

private:
    // The bitmap size a method's arguments ask for.
    static void sizeFor(const std::string& method, const eng::HostArgs& args, int* width, int* height);

    eng::InProcessHost* host_;
    Painter painter_;
    bool handsBack_ = true;
};

}  // namespace eng_test
