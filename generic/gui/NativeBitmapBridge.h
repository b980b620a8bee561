#pragma once
// The hand-back of host-drawn pixels: while a host drawing method runs, the host calls the
// exported Java_com_quovelle_generic_GenNativeBitmap_nativeInitBitmapDC, which lands in
// receiveBitmap; the image that asked for the drawing then takes the pixels. One process-wide
// bridge, engine thread only.
//
// The host's array is outside input: its sides must be 1..65535 (an image's 16-bit sides) and
// it must hold at least width * height * 4 bytes, or the bitmap is refused with an error log
// and no pixels are kept (the texture operation then returns null).
#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class NativeBitmapBridge {
public:
    static constexpr int kMaxSide = 65535;

    static NativeBitmapBridge* getInstance();

    // Stores the bitmap: copies width * height * 4 bytes of `bytes` (length `length`) and
    // turns every 32-bit pixel word w (little-endian) into (w << 8) | (w >> 24). Returns
    // false, keeping no bitmap, when the sides or the length do not fit.
    bool receiveBitmap(int width, int height, const uint8_t* bytes, size_t length);
    // Drops a bitmap nobody took.
    void clear();

    bool hasPixels() const { return hasPixels_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Hands the pixels over (the bridge no longer refers to them) with each pixel's bytes
    // rotated back, so they read as the host delivered them. Empty when there are none.
    std::vector<uint8_t> takePixels();

    // width * height * 4, or 0 when a side is outside 1..kMaxSide.
    static size_t byteCountFor(int width, int height);

private:
    NativeBitmapBridge() = default;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    bool hasPixels_ = false;
};

extern "C" JNIEXPORT void JNICALL Java_com_quovelle_generic_GenNativeBitmap_nativeInitBitmapDC(
    JNIEnv* env, jclass clazz, jint width, jint height, jbyteArray pixels);
