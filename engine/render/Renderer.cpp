/*
 * Gathers triangles in one vertex list and one index list, and draws them together once something
 * forces a flush. The queue has a single texture, blend function and program at a time, so a
 * triangle batch that differs in one of these first sends out what is waiting. Vertices arrive in
 * world space, which lets shapes from different nodes share a call under the projection alone.
 */
#include "engine/render/Renderer.h"

#include <cstddef>

#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"

namespace eng {
namespace {
// 16-bit indices reach 65536 vertices.
constexpr size_t kMaxVerticesPerCall = 65536;
// A quad's vertices come as top-left, bottom-left, top-right, bottom-right.
constexpr GLushort kQuadIndices[6] = {0, 1, 2, 3, 2, 1};
}  // namespace

Renderer* Renderer::getInstance() {
    static Renderer instance;
    return &instance;
}

void Renderer::drawQuad(GLuint texture, const BlendFunc& blend, GLProgram* program,
                        const V3F_C4B_T2F_Quad& quad) {
    const V3F_C4B_T2F vertices[4] = {quad.tl, quad.bl, quad.tr, quad.br};
    drawTriangles(texture, blend, program, vertices, 4, kQuadIndices, 6);
}

void Renderer::drawTriangles(GLuint texture, const BlendFunc& blend, GLProgram* program,
                             const V3F_C4B_T2F* vertices, unsigned vertexCount,
                             const GLushort* indices, unsigned indexCount) {
    if (!program || !vertices || !indices || vertexCount == 0 || indexCount < 3 ||
        vertexCount > kMaxVerticesPerCall) {
        return;
    }
    // The size test keeps base + index at 65535 or less, the largest value a GLushort holds.
    if (!vertices_.empty() &&
        (texture != texture_ || blend != blend_ || program != program_ ||
         vertices_.size() + vertexCount > kMaxVerticesPerCall)) {
        flush();
    }
    texture_ = texture;
    blend_ = blend;
    program_ = program;
    const size_t base = vertices_.size();
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Leftover indices that form no whole triangle are dropped: 8 become 6.
    indexCount -= indexCount % 3;
    for (unsigned i = 0; i < indexCount; ++i) {
        // An index beyond the vertices given would read another shape's vertex: clamp it.
        const unsigned index = indices[i] < vertexCount ? indices[i] : vertexCount - 1;
        // Indices are shifted past the vertices already queued: a second quad after a first gets
        // 4, 5, 6, 7, 6, 5.
        indices_.push_back(static_cast<GLushort>(base + index));
    }
    if (!mergingEnabled_) flush();
}

void Renderer::discardQueued() {
    vertices_.clear();
    indices_.clear();
    program_ = nullptr;
}

void Renderer::setMergingEnabled(bool enabled) {
    // Whatever is waiting goes out under the old setting before it changes.
    flush();
    mergingEnabled_ = enabled;
}

void Renderer::flush() {
    // The flag stops a nested call from drawing the same queue again while this one sets up GL
    // state.
    if (flushing_ || vertices_.empty()) return;
    flushing_ = true;
    // The vertices are already in world space: only the projection applies.
    program_->setUniformsForBuiltins(MatrixStack::getInstance()->top(MatrixMode::Projection));
    GLStateCache::useProgramNoFlush(program_->getProgram());
    GLStateCache::bindTexture2DNoFlush(texture_);
    GLStateCache::blendFuncNoFlush(blend_.src, blend_.dst);
    GLStateCache::enableVertexAttribsNoFlush(kAttributeBitsAll);
    const char* base = reinterpret_cast<const char*>(vertices_.data());
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    glVertexAttribPointer(kAttributeSlotPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V3F_C4B_T2F, x));
    // GL_TRUE normalizes the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kAttributeSlotColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(V3F_C4B_T2F, r));
    glVertexAttribPointer(kAttributeSlotTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V3F_C4B_T2F, u));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT,
                   indices_.data());
    ++drawCalls_;
    // The attribute pointers and indices refer to these vectors' own memory, so they can be
    // emptied only after the draw call.
    vertices_.clear();
    indices_.clear();
    flushing_ = false;
}

}  // namespace eng
