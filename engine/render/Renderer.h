#pragma once
// Collects textured triangles and hands them to GL in as few draw calls as it can: sprites'
// quads and the drawing primitives' filled shapes and lines (filled with a white texel of the
// texture atlas, see TextureAtlas) that follow each other with the same texture, blend
// function and program go out in one call, whichever nodes they come from. Anything else that draws (primitives, colour layers, custom
// nodes) changes GL state through GLStateCache, which flushes the queue first, so the order
// on screen is the order of drawing. Code that calls GL directly (glEnable(GL_SCISSOR_TEST),
// glUseProgram, ...) must call flush() first, or sprites queued before it are drawn after.
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/render/BlendFunc.h"

namespace eng {

class GLProgram;

// One vertex of a quad: position (already in world space), colour, texture coordinates.
struct V3F_C4B_T2F {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

// Vertices in the order top-left, bottom-left, top-right, bottom-right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl, bl, tr, br;
};

class Renderer {
public:
    static Renderer* getInstance();

    // Queues one quad whose positions are in world space (the model-view matrix is already
    // applied). The projection in force at the flush is used.
    void drawQuad(GLuint texture, const BlendFunc& blend, GLProgram* program,
                  const V3F_C4B_T2F_Quad& quad);
    // Queues triangles: `indexCount` indices (three per triangle) into `vertices`, whose
    // positions are in world space. More than 65536 vertices in one call are dropped.
    void drawTriangles(GLuint texture, const BlendFunc& blend, GLProgram* program,
                       const V3F_C4B_T2F* vertices, unsigned vertexCount,
                       const GLushort* indices, unsigned indexCount);
    // Sends the queued quads to GL.
    void flush();
    // Forgets the queue without drawing (the context is gone).
    void discardQueued();

    // With merging off every quad and every primitive is its own draw call (to measure what
    // merging saves).
    void setMergingEnabled(bool enabled);
    bool isMergingEnabled() const { return mergingEnabled_; }

    // Draw calls since the last reset; everything that calls glDraw* counts itself here.
    void resetDrawCalls() { drawCalls_ = 0; }
    void addDrawCalls(unsigned count) { drawCalls_ += count; }
    unsigned getDrawCalls() const { return drawCalls_; }

private:
    Renderer() = default;

    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<GLushort> indices_;
    GLuint texture_ = 0;
    BlendFunc blend_;
    GLProgram* program_ = nullptr;
    bool flushing_ = false;
    bool mergingEnabled_ = true;
    unsigned drawCalls_ = 0;
};

}  // namespace eng
