/*
 * Stands between the engine and GL and drops calls that would set what is already set. One
 * process-wide State mirrors GL; the program, texture, blend and attribute setters flush the
 * Renderer's queue and then call their NoFlush twin, which compares, updates the mirror and calls
 * GL. The flush has to come first, because queued sprites belong to the state before the change.
 * Scissor calls are sent without comparing.
 */
#include "engine/render/GLStateCache.h"

#include "engine/render/Renderer.h"

namespace eng {
namespace {

// Zero is a real value for a program or texture (nothing bound), so "unknown" needs a value of its
// own that makes the next setter reach GL.
constexpr GLuint kUnknownName = 0xFFFFFFFFu;
constexpr uint32_t kUnknownFlags = 0xFFFFFFFFu;

struct State {
    GLuint program = kUnknownName;
    GLuint texture = kUnknownName;
    GLenum blendSrc = 0xFFFFFFFFu;
    GLenum blendDst = 0xFFFFFFFFu;
    // -1 is unknown, 0 off and 1 on.
    int blendEnabled = -1;
    uint32_t attribs = kUnknownFlags;
    bool scissor = false;
    // Starts at 1 while a GLProgram starts at 0, so a program that was never built counts as
    // outdated.
    unsigned generation = 1;
};

State& state() {
    static State s;
    return s;
}

void flushQueued() { Renderer::getInstance()->flush(); }

}  // namespace

void GLStateCache::invalidate() {
    State& s = state();
    // The generation outlives the reset: stale cached state does not make existing GL names
    // invalid.
    const unsigned generation = s.generation;
    s = State();
    s.generation = generation;
}

unsigned GLStateCache::getContextGeneration() { return state().generation; }

void GLStateCache::contextLost() {
    // Queued sprites refer to names of the lost context, so they are dropped instead of drawn.
    Renderer::getInstance()->discardQueued();
    ++state().generation;
    invalidate();
}

void GLStateCache::useProgramNoFlush(GLuint program) {
    if (state().program != program) {
        state().program = program;
        glUseProgram(program);
    }
}

void GLStateCache::useProgram(GLuint program) {
    flushQueued();
    useProgramNoFlush(program);
}

void GLStateCache::deleteProgram(GLuint program) {
    flushQueued();
    // GL may hand the freed name out again; a remembered match would then skip the call for the
    // new program.
    if (state().program == program) state().program = kUnknownName;
    glDeleteProgram(program);
}

void GLStateCache::bindTexture2DNoFlush(GLuint texture) {
    if (state().texture != texture) {
        state().texture = texture;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

void GLStateCache::bindTexture2D(GLuint texture) {
    flushQueued();
    bindTexture2DNoFlush(texture);
}

void GLStateCache::deleteTexture(GLuint texture) {
    flushQueued();
    // Deleting a bound texture unbinds it in GL, so the remembered name would be wrong, and a
    // reused name would never be bound.
    if (state().texture == texture) state().texture = kUnknownName;
    glDeleteTextures(1, &texture);
}

void GLStateCache::blendFuncNoFlush(GLenum src, GLenum dst) {
    State& s = state();
    const bool off = src == GL_ONE && dst == GL_ZERO;
    // The remembered factors are left alone because glDisable does not change them in GL; going
    // back to the earlier blend function costs just a glEnable.
    if (off) {
        if (s.blendEnabled != 0) {
            glDisable(GL_BLEND);
            s.blendEnabled = 0;
        }
        return;
    }
    if (s.blendEnabled != 1) {
        glEnable(GL_BLEND);
        s.blendEnabled = 1;
    }
    if (s.blendSrc != src || s.blendDst != dst) {
        s.blendSrc = src;
        s.blendDst = dst;
        if (dst == GL_ONE_MINUS_SRC_ALPHA) {
            // Drawing "over": the target's alpha is composited as coverage whatever the colour
            // factor, so a render texture ends up with correct premultiplied content.
            glBlendFuncSeparate(src, dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glBlendFunc(src, dst);
        }
    }
}

void GLStateCache::blendFunc(GLenum src, GLenum dst) {
    flushQueued();
    blendFuncNoFlush(src, dst);
}

void GLStateCache::enableVertexAttribsNoFlush(uint32_t flags) {
    State& s = state();
    for (GLuint i = 0; i < 3; ++i) {
        const uint32_t bit = 1u << i;
        const bool want = (flags & bit) != 0;
        // With position, colour and texture coordinates on (7) and flags 3, only slot 2 differs
        // and gets a disable call. In the unknown state all three slots are sent.
        if (s.attribs == kUnknownFlags || ((s.attribs & bit) != 0) != want) {
            if (want) {
                glEnableVertexAttribArray(i);
            } else {
                glDisableVertexAttribArray(i);
            }
        }
    }
    // Masking also keeps a caller's stray high bits from storing the unknown marker.
    s.attribs = flags & kAttributeBitsAll;
}

void GLStateCache::enableVertexAttribs(uint32_t flags) {
    flushQueued();
    enableVertexAttribsNoFlush(flags);
}

void GLStateCache::enableScissor(int x, int y, int width, int height) {
    flushQueued();
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    state().scissor = true;
}

void GLStateCache::disableScissor() {
    flushQueued();
    glDisable(GL_SCISSOR_TEST);
    state().scissor = false;
}

bool GLStateCache::isScissorEnabled() { return state().scissor; }

}  // namespace eng
