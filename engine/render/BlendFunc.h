#pragma once
// A pair of GL blend factors, source then destination.
#include <GLES2/gl2.h>

namespace eng {

struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    constexpr BlendFunc() = default;
    constexpr BlendFunc(GLenum source, GLenum destination) : src(source), dst(destination) {}
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Colours whose components are already multiplied by their alpha.
    static constexpr BlendFunc alphaPremultiplied() { return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
    // Source replaces the destination: the blend stage is switched off.
    static constexpr BlendFunc disable() { return {GL_ONE, GL_ZERO}; }
};

}  // namespace eng
