/*
 * Answers the drawing calls with generated bitmaps. The constructor registers one handler for each
 * entry of methods(); a handler gets the size from sizeFor, the bytes from the current painter,
 * and passes both to NativeBitmapBridge before it returns. The handlers hold a pointer to this
 * object, so it must live as long as the host can call them.
 */
#include "tests/support/BitmapHost.h"

#include "generic/gui/NativeBitmapBridge.h"

namespace eng_test {

namespace {
const char* const kClass = "com/quovelle/generic/GenNativeBitmap";
}

const std::vector<BitmapHost::Method>& BitmapHost::methods() {
    static const std::vector<Method> all = {
        {"createBitmapForText", "(Ljava/lang/String;Ljava/lang/String;IIIIFFFFFFFF)V"},
        {"createBitmapCharCenteredInRectFillStroke", "(Ljava/lang/String;Ljava/lang/String;IIFFFFFFFFI)V"},
        {"createRoundedRectBitmapFillStroke", "(FFIIFFFFFFFFF)V"},
        {"createRoundedRectBitmapFillStrokeAlt", "(FFIIFFFFFFFFF)V"},
        {"createCircleBitmapFillStroke", "(FIIFFFFFFFFF)V"},
        {"createCircleBitmapGradient", "(FIIFFFFFFFFF)V"},
        {"createXBitmapStroke", "(FIIFFFFF)V"},
        {"createStarBitmapFillStroke", "(IIFFFF)V"},
        {"createLineBitmapStroke", "(IIFFFFFFFFF)V"},
        {"createLineBitmapStrokeAlt", "(IIFFFFFFFFF)V"},
    };
    return all;
}

void BitmapHost::sizeFor(const std::string& method, const eng::HostArgs& args, int* width, int* height) {
    // A missing argument counts as 0, for which the default painter returns no bytes.
    auto intAt = [&](size_t i) { return i < args.size() ? args[i].i : 0; };
    // The text methods leave their size to the host: a small fixed bitmap.
    *width = 8;
    *height = 4;
    // The prefix also matches the Alt form. FFII puts the size at 2 and 3, FII at 1 and 2, and II
    // at 0 and 1.
    if (method.rfind("createRoundedRect", 0) == 0) {
        *width = intAt(2);
        *height = intAt(3);
    } else if (method.rfind("createCircle", 0) == 0 || method == "createXBitmapStroke") {
        *width = intAt(1);
        *height = intAt(2);
    } else if (method == "createStarBitmapFillStroke" || method.rfind("createLine", 0) == 0) {
        *width = intAt(0);
        *height = intAt(1);
    }
}

BitmapHost::BitmapHost(eng::InProcessHost* host) : host_(host) {
    // Gives painter_ a value before any handler exists, since calling an empty std::function
    // throws.
    setPixel(10, 20, 30, 40);
    for (const Method& m : methods()) {
        const std::string name = m.name;
        host_->registerMethod(kClass, m.name, m.signature, [this, name](const eng::HostArgs& args) {
            int width = 0;
            int height = 0;
            sizeFor(name, args, &width, &height);
            // The flag and the painter are read on each call, so changing them after construction
            // affects later drawings.
            if (handsBack_) {
                const std::vector<uint8_t> bytes = painter_(width, height);
                // The same entry the JNI export lands in.
                NativeBitmapBridge::getInstance()->receiveBitmap(width, height, bytes.data(), bytes.size());
            }
            return eng::HostValue::none();
        });
    }
}

void BitmapHost::setPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    painter_ = [r, g, b, a](int width, int height) {
        std::vector<uint8_t> bytes;
        if (width <= 0 || height <= 0) return bytes;
        // Four bytes per pixel: the 8 x 4 text bitmap takes 128.
        bytes.reserve(static_cast<size_t>(width) * height * 4);
        for (int i = 0; i < width * height; ++i) bytes.insert(bytes.end(), {r, g, b, a});
        return bytes;
    };
}

}  // namespace eng_test
