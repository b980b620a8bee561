#include "generic/gui/NativeBitmapBridge.h"

#include <cstring>

#include "engine/platform/EntryGuard.h"
#include "engine/platform/Log.h"
#include "generic/app/QVAppUtils.h"

NativeBitmapBridge* NativeBitmapBridge::getInstance() {
    static NativeBitmapBridge bridge;
    return &bridge;
}

size_t NativeBitmapBridge::byteCountFor(int width, int height) {
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) return 0;
    // Both sides fit in 16 bits, so the product of 4 * 65535 * 65535 fits in size_t.
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
}

bool NativeBitmapBridge::receiveBitmap(int width, int height, const uint8_t* bytes, size_t length) {
    clear();
    const size_t needed = byteCountFor(width, height);
    if (needed == 0 || !bytes || length < needed) {
        eng::log(eng::LOG_ERROR, QVAppUtils::getLogTag().c_str(),
                 "NativeBitmapBridge::nativeInitBitmapDC -> bitmap of %d x %d refused: %zu bytes "
                 "given, %zu needed",
                 width, height, length, needed);
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(bytes, bytes + needed);
    // Each pixel word w (little-endian) becomes (w << 8) | (w >> 24): bytes b0 b1 b2 b3 are
    // kept as b3 b0 b1 b2 until an image takes them.
    for (size_t i = 0; i < needed; i += 4) {
        const uint8_t b0 = pixels_[i], b1 = pixels_[i + 1], b2 = pixels_[i + 2], b3 = pixels_[i + 3];
        pixels_[i] = b3;
        pixels_[i + 1] = b0;
        pixels_[i + 2] = b1;
        pixels_[i + 3] = b2;
    }
    hasPixels_ = true;
    return true;
}

void NativeBitmapBridge::clear() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = 0;
    height_ = 0;
    hasPixels_ = false;
}

std::vector<uint8_t> NativeBitmapBridge::takePixels() {
    std::vector<uint8_t> taken;
    if (!hasPixels_) return taken;
    taken.swap(pixels_);
    // Rotated back (b0 b1 b2 b3 becomes b1 b2 b3 b0): the bytes as the host delivered them.
    for (size_t i = 0; i + 3 < taken.size(); i += 4) {
        const uint8_t b0 = taken[i];
        taken[i] = taken[i + 1];
        taken[i + 1] = taken[i + 2];
        taken[i + 2] = taken[i + 3];
        taken[i + 3] = b0;
    }
    width_ = 0;
    height_ = 0;
    hasPixels_ = false;
    return taken;
}

extern "C" JNIEXPORT void JNICALL Java_com_quovelle_generic_GenNativeBitmap_nativeInitBitmapDC(
    JNIEnv* env, jclass /*clazz*/, jint width, jint height, jbyteArray pixels) {
    eng::guardEntry(__func__, [&] {
        NativeBitmapBridge* bridge = NativeBitmapBridge::getInstance();
        const size_t needed = NativeBitmapBridge::byteCountFor(width, height);
        const jsize length = (env && pixels) ? env->GetArrayLength(pixels) : 0;
        const size_t available = length > 0 ? static_cast<size_t>(length) : 0;
        if (needed == 0 || available < needed) {
            // Refused (and logged) without reading the array.
            bridge->receiveBitmap(width, height, nullptr, available);
            return;
        }
        std::vector<uint8_t> bytes(needed);
        env->GetByteArrayRegion(pixels, 0, static_cast<jsize>(needed), reinterpret_cast<jbyte*>(bytes.data()));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            bridge->clear();
            return;
        }
        bridge->receiveBitmap(width, height, bytes.data(), bytes.size());
    });
}
