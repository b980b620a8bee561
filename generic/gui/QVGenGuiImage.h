#pragma once
// An image whose pixels the host draws: each initialiser calls one static method of the host
// class "com/quovelle/generic/GenNativeBitmap", which draws and, before it returns, hands the
// pixels back through nativeInitBitmapDC (NativeBitmapBridge). Colours go to the host as four
// floats in the order alpha, red, green, blue.
//
// The host delivers 4 bytes per pixel, red, green, blue, alpha, premultiplied, rows from the
// top; the image holds them exactly so.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Image.h"

class QVGenGuiImage : public eng::Image {
public:
    static const char* const HOST_CLASS;

    QVGenGuiImage() = default;

    // Each returns false when the host method is missing or no bitmap came back.
    // alignment: left 0, centre 1, right 2 (sent to the host as -1, 0, 1).
    bool initWithTextInRect(const eng::String* textA, const eng::String* textB, int a,
                            int alignment, int b, int c, const eng::Color4F& first,
                            const eng::Color4F& second);
    bool initWithTextCenteredInRect(const eng::String* textA, const eng::String* textB, int a,
                                    int b, const eng::Color4F& first, const eng::Color4F& second,
                                    int c);
    bool initWithRoundedRect(float radiusX, float radiusY, int width, int height,
                             const eng::Color4F& first, const eng::Color4F& second,
                             float lineWidth);
    bool initWithRoundedRectAlt(float radiusX, float radiusY, int width, int height,
                                const eng::Color4F& first, const eng::Color4F& second,
                                float lineWidth);
    bool initWithCircle(float r, int width, int height, const eng::Color4F& first,
                        const eng::Color4F& second, float lineWidth);
    bool initWithCircleGradient(float r, int width, int height, const eng::Color4F& first,
                                const eng::Color4F& second, float lineWidth);
    bool initWithX(float s, int width, int height, const eng::Color4F& color, float lineWidth);
    bool initWithStar(int width, int height, const eng::Color4F& color);
    bool initWithLine(const eng::Size& size, const eng::Point& from, const eng::Point& to,
                      float lineWidth, const eng::Color4F& color);
    bool initWithLineAlt(const eng::Size& size, const eng::Point& from, const eng::Point& to,
                         float lineWidth, const eng::Color4F& color);

    // The alignment code the host understands for an alignment of ours.
    static int hostAlignmentCode(int alignment);

private:
    // Calls the host method and takes the bitmap it handed back.
    bool drawWithHost(const char* method, const char* signature, const eng::HostArgs& args);
    bool initWithLineMethod(const char* method, const eng::Size& size, const eng::Point& from,
                            const eng::Point& to, float lineWidth, const eng::Color4F& color);
};
