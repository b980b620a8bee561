/*
 * Holds colours as bytes or floats, compared channel by channel. Default values are zero in every
 * channel, which makes the four-channel types start with zero alpha.
 */
#pragma once
#include <cstdint>

namespace eng {

struct Color3B {
    uint8_t r = 0, g = 0, b = 0;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
};

struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // The floats are compared exactly, so two colours computed by different routes may differ by
    // rounding.
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    // From a 32-bit colour written 0xRRGGBBAA.
    static Color4F fromRGBA(uint32_t rgba) {
        // Dividing by 255 maps 0xff to exactly 1. For example, 0xFF800040 gives r = 1, g = 128 /
        // 255, about 0.502, b = 0 and a = 64 / 255, about 0.251.
        return Color4F(((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f,
                       ((rgba >> 8) & 0xff) / 255.0f, (rgba & 0xff) / 255.0f);
    }
};

namespace colors {
constexpr Color3B kWhite(255, 255, 255);
constexpr Color3B kBlack(0, 0, 0);
}  // namespace colors

}  // namespace eng
