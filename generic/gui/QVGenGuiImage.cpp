/*
 * Builds images by having a static Java method draw a shape or a text and then adopting the pixels
 * it leaves in NativeBitmapBridge. Each initialiser packs its parameters into an argument list,
 * names the host method with its JNI signature and passes all three on to drawWithHost, which
 * makes the call and fills the image. The order and kinds of the arguments have to match the
 * signature letter by letter, since the two are written separately.
 */
#include "generic/gui/QVGenGuiImage.h"

#include "generic/gui/NativeBitmapBridge.h"

const char* const QVGenGuiImage::HOST_CLASS = "com/quovelle/generic/GenNativeBitmap";

namespace {

eng::HostValue text(const eng::String* s) {
    // A null string is sent as an empty one, so callers may leave out either text.
    return eng::HostValue::ofText(s ? s->getString() : std::string());
}
eng::HostValue integer(int v) { return eng::HostValue::ofInt(v); }
eng::HostValue real(float v) { return eng::HostValue::ofFloat(v); }

// A colour as the host takes it: alpha, red, green, blue.
void addColor(eng::HostArgs& args, const eng::Color4F& c) {
    args.push_back(real(c.a));
    args.push_back(real(c.r));
    args.push_back(real(c.g));
    args.push_back(real(c.b));
}

// Sides of a line bitmap: the size truncated to ints, held inside the int range.
int truncated(float v) {
    // Converting a float outside the int range is undefined in C++, so the ends are held at
    // 2147483520, the largest float below 2 to the 31st. NaN fails the first comparison and, not
    // being equal to itself, gives 0. Ordinary values lose their fraction: 12.9 becomes 12 and
    // -3.7 becomes -3.
    if (!(v > -2147483520.0f)) return v == v ? -2147483520 : 0;
    if (v >= 2147483520.0f) return 2147483520;
    return static_cast<int>(v);
}

// Radii, sides, both colours and the line width: the rounded rectangles' arguments.
eng::HostArgs roundedRectArgs(float radiusX, float radiusY, int width, int height,
                              const eng::Color4F& first, const eng::Color4F& second, float lineWidth) {
    // Two radii, two sides, eight colour parts and the line width make 13 values, matching FFII
    // and nine F.
    eng::HostArgs args{real(radiusX), real(radiusY), integer(width), integer(height)};
    addColor(args, first);
    addColor(args, second);
    args.push_back(real(lineWidth));
    return args;
}

// Radius, sides, both colours and the line width: the circles' arguments.
eng::HostArgs circleArgs(float r, int width, int height, const eng::Color4F& first,
                         const eng::Color4F& second, float lineWidth) {
    // One radius instead of two, so 12 values: F, II and nine F.
    eng::HostArgs args{real(r), integer(width), integer(height)};
    addColor(args, first);
    addColor(args, second);
    args.push_back(real(lineWidth));
    return args;
}

}  // namespace

int QVGenGuiImage::hostAlignmentCode(int alignment) {
    switch (alignment) {
        case 0: return -1;
        case 1: return 0;
        case 2: return 1;
        // An alignment outside 0 to 2 is treated as centred.
        default: return 0;
    }
}

bool QVGenGuiImage::drawWithHost(const char* method, const char* signature,
                                 const eng::HostArgs& args) {
    NativeBitmapBridge* bridge = NativeBitmapBridge::getInstance();
    // A bitmap left over from an earlier call must not pass for this call's drawing.
    bridge->clear();
    // The host method returns nothing, as the V in the signatures says; its bitmap arrives in the
    // bridge during the call. A failed call or an empty bridge returns false before the image is
    // touched.
    if (!eng::JavaBridge::callStatic(HOST_CLASS, method, signature, args, nullptr)) return false;
    if (!bridge->hasPixels()) return false;
    // The sides are read before takePixels, so they do not depend on what taking the buffer leaves
    // in the bridge.
    const int width = bridge->getWidth();
    const int height = bridge->getHeight();
    std::vector<uint8_t> pixels = bridge->takePixels();
    return initWithRGBAData(std::move(pixels), width, height, true);
}

bool QVGenGuiImage::initWithTextInRect(const eng::String* textA, const eng::String* textB, int a,
                                       int alignment, int b, int c, const eng::Color4F& first,
                                       const eng::Color4F& second) {
    eng::HostArgs args{text(textA), text(textB), integer(a), integer(hostAlignmentCode(alignment)),
                       integer(b), integer(c)};
    addColor(args, first);
    addColor(args, second);
    return drawWithHost("createBitmapForText", "(Ljava/lang/String;Ljava/lang/String;IIIIFFFFFFFF)V",
                        args);
}

bool QVGenGuiImage::initWithTextCenteredInRect(const eng::String* textA, const eng::String* textB,
                                               int a, int b, const eng::Color4F& first,
                                               const eng::Color4F& second, int c) {
    eng::HostArgs args{text(textA), text(textB), integer(a), integer(b)};
    addColor(args, first);
    addColor(args, second);
    // This integer follows the colours, which is why the signature ends its list with I.
    args.push_back(integer(c));
    return drawWithHost("createBitmapCharCenteredInRectFillStroke",
                        "(Ljava/lang/String;Ljava/lang/String;IIFFFFFFFFI)V", args);
}

bool QVGenGuiImage::initWithRoundedRect(float radiusX, float radiusY, int width, int height,
                                        const eng::Color4F& first, const eng::Color4F& second,
                                        float lineWidth) {
    return drawWithHost("createRoundedRectBitmapFillStroke", "(FFIIFFFFFFFFF)V",
                        roundedRectArgs(radiusX, radiusY, width, height, first, second, lineWidth));
}

bool QVGenGuiImage::initWithRoundedRectAlt(float radiusX, float radiusY, int width, int height,
                                           const eng::Color4F& first, const eng::Color4F& second,
                                           float lineWidth) {
    // Takes the same arguments as initWithRoundedRect; only the host method differs.
    return drawWithHost("createRoundedRectBitmapFillStrokeAlt", "(FFIIFFFFFFFFF)V",
                        roundedRectArgs(radiusX, radiusY, width, height, first, second, lineWidth));
}

bool QVGenGuiImage::initWithCircle(float r, int width, int height, const eng::Color4F& first,
                                   const eng::Color4F& second, float lineWidth) {
    return drawWithHost("createCircleBitmapFillStroke", "(FIIFFFFFFFFF)V",
                        circleArgs(r, width, height, first, second, lineWidth));
}

bool QVGenGuiImage::initWithCircleGradient(float r, int width, int height,
                                           const eng::Color4F& first, const eng::Color4F& second,
                                           float lineWidth) {
    return drawWithHost("createCircleBitmapGradient", "(FIIFFFFFFFFF)V",
                        circleArgs(r, width, height, first, second, lineWidth));
}

bool QVGenGuiImage::initWithX(float s, int width, int height, const eng::Color4F& color,
                              float lineWidth) {
    eng::HostArgs args{real(s), integer(width), integer(height)};
    addColor(args, color);
    args.push_back(real(lineWidth));
    return drawWithHost("createXBitmapStroke", "(FIIFFFFF)V", args);
}

bool QVGenGuiImage::initWithStar(int width, int height, const eng::Color4F& color) {
    eng::HostArgs args{integer(width), integer(height)};
    addColor(args, color);
    return drawWithHost("createStarBitmapFillStroke", "(IIFFFF)V", args);
}

bool QVGenGuiImage::initWithLineMethod(const char* method, const eng::Size& size,
                                       const eng::Point& from, const eng::Point& to,
                                       float lineWidth, const eng::Color4F& color) {
    // Only the sides are truncated, as the host takes them as ints; the end points and the line
    // width stay floats. A size of 64.9 by 32 asks for 64 by 32.
    eng::HostArgs args{integer(truncated(size.width)), integer(truncated(size.height)),
                       real(from.x), real(from.y), real(to.x), real(to.y), real(lineWidth)};
    addColor(args, color);
    return drawWithHost(method, "(IIFFFFFFFFF)V", args);
}

bool QVGenGuiImage::initWithLine(const eng::Size& size, const eng::Point& from,
                                 const eng::Point& to, float lineWidth, const eng::Color4F& color) {
    // Both line initialisers share one argument list and signature, so a change to these has to
    // fit both host methods.
    return initWithLineMethod("createLineBitmapStroke", size, from, to, lineWidth, color);
}

bool QVGenGuiImage::initWithLineAlt(const eng::Size& size, const eng::Point& from,
                                    const eng::Point& to, float lineWidth,
                                    const eng::Color4F& color) {
    return initWithLineMethod("createLineBitmapStrokeAlt", size, from, to, lineWidth, color);
}
