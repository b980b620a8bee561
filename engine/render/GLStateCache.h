#pragma once
// Remembers the GL state the engine last set (program, bound texture, blend function, enabled
// vertex attributes) so that unchanged state is not sent again. After the context is lost, or
// whenever someone else may have touched GL, `invalidate` forgets it all.
//
// Every setter first hands the sprites queued by the Renderer to GL, so drawing done through
// the cache always lands above the sprites drawn before it.
#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/render/BlendFunc.h"

namespace eng {

enum AttributeBits : uint32_t {
    kAttributeBitsNone = 0,
    kAttributeBitPosition = 1u << 0,
    kAttributeBitColor = 1u << 1,
    kAttributeBitTexCoords = 1u << 2,
    kAttributeBitsAll =
        kAttributeBitPosition | kAttributeBitColor | kAttributeBitTexCoords,
};

// Fixed attribute locations, bound before every program is linked.
enum AttributeSlot : GLuint {
    kAttributeSlotPosition = 0,
    kAttributeSlotColor = 1,
    kAttributeSlotTexCoords = 2,
};

class GLStateCache {
public:
    static void invalidate();

    static void useProgram(GLuint program);
    static void deleteProgram(GLuint program);
    static void bindTexture2D(GLuint texture);
    static void deleteTexture(GLuint texture);
    // GL_ONE / GL_ZERO switches blending off.
    static void blendFunc(GLenum src, GLenum dst);
    static void blendFunc(const BlendFunc& f) { blendFunc(f.src, f.dst); }
    // Exactly the attributes in `flags` are enabled afterwards.
    static void enableVertexAttribs(uint32_t flags);

    // Scissor test in window pixels.
    static void enableScissor(int x, int y, int width, int height);
    static void disableScissor();
    static bool isScissorEnabled();

    // Counts the GL contexts this process has had. A GL name made under one generation
    // means nothing under a later one and must not be deleted there.
    static unsigned getContextGeneration();
    // The context is gone: later GL names belong to the next one. Also invalidates the cache.
    static void contextLost();

    // For the renderer's own flush, which must not flush itself again.
    static void useProgramNoFlush(GLuint program);
    static void bindTexture2DNoFlush(GLuint texture);
    static void blendFuncNoFlush(GLenum src, GLenum dst);
    static void enableVertexAttribsNoFlush(uint32_t flags);
};

}  // namespace eng
