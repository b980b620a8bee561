#include "engine/render/Renderer.h"

#include <cstddef>

#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"

namespace eng {
namespace {
// 16-bit indices reach 65536 vertices: 16384 quads.
constexpr size_t kMaxQuadsPerCall = 16384;
}  // namespace

Renderer* Renderer::getInstance() {
    static Renderer instance;
    return &instance;
}

void Renderer::drawQuad(GLuint texture, const BlendFunc& blend, GLProgram* program,
                        const V3F_C4B_T2F_Quad& quad) {
    if (!program) return;
    if (!quads_.empty() &&
        (texture != texture_ || blend != blend_ || program != program_ ||
         quads_.size() >= kMaxQuadsPerCall)) {
        flush();
    }
    texture_ = texture;
    blend_ = blend;
    program_ = program;
    quads_.push_back(quad);
    if (!mergingEnabled_) flush();
}

void Renderer::discardQueued() {
    quads_.clear();
    program_ = nullptr;
}

void Renderer::setMergingEnabled(bool enabled) {
    flush();
    mergingEnabled_ = enabled;
}

void Renderer::flush() {
    if (flushing_ || quads_.empty()) return;
    flushing_ = true;
    const size_t count = quads_.size();
    if (indices_.size() < count * 6) {
        const size_t first = indices_.size() / 6;
        indices_.resize(count * 6);
        for (size_t i = first; i < count; ++i) {
            const GLushort base = static_cast<GLushort>(i * 4);
            GLushort* idx = &indices_[i * 6];
            idx[0] = base;
            idx[1] = base + 1;
            idx[2] = base + 2;
            idx[3] = base + 3;
            idx[4] = base + 2;
            idx[5] = base + 1;
        }
    }
    // The vertices are already in world space: only the projection applies.
    program_->setUniformsForBuiltins(MatrixStack::getInstance()->top(MatrixMode::Projection));
    GLStateCache::useProgramNoFlush(program_->getProgram());
    GLStateCache::bindTexture2DNoFlush(texture_);
    GLStateCache::blendFuncNoFlush(blend_.src, blend_.dst);
    GLStateCache::enableVertexAttribsNoFlush(kAttributeBitsAll);
    const char* base = reinterpret_cast<const char*>(quads_.data());
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    glVertexAttribPointer(kAttributeSlotPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V3F_C4B_T2F, x));
    glVertexAttribPointer(kAttributeSlotColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(V3F_C4B_T2F, r));
    glVertexAttribPointer(kAttributeSlotTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V3F_C4B_T2F, u));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT,
                   indices_.data());
    ++drawCalls_;
    quads_.clear();
    flushing_ = false;
}

}  // namespace eng
