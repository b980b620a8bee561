#pragma once
// A linked GL program made from our own shader sources. It keeps its sources so that it can
// be built again in a new GL context.
#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Mat4.h"

namespace eng {

class GLProgram : public Ref {
public:
    // Uniforms every program of ours may declare; set by setUniformsForBuiltins.
    static constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
    static constexpr const char* kUniformSampler = "u_texture";
    // Attribute names, bound to the fixed locations of GLStateCache.h.
    static constexpr const char* kAttributePosition = "a_position";
    static constexpr const char* kAttributeColor = "a_color";
    static constexpr const char* kAttributeTexCoord = "a_texCoord";

    ~GLProgram() override;

    // Compiles and links; null (with the GL info log in the error log) when that fails.
    static RefPtr<GLProgram> createWithSources(const std::string& vertexSource,
                                               const std::string& fragmentSource);
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);

    // Builds the program again from its sources (after the context was lost the old name is
    // forgotten, not deleted).
    bool reload();
    // Deletes the GL program when it belongs to the current context and forgets its name.
    void releaseName() { releaseProgram(); }

    // The GL name; a program made in an earlier context is built again first.
    GLuint getProgram();
    void use();
    // Sets u_MVPMatrix from the matrix stack (projection times model-view) and u_texture to
    // unit 0.
    void setUniformsForBuiltins();
    void setUniformsForBuiltins(const Mat4& modelViewProjection);

    // -1 when the program has no such active uniform. The setters act on the program in use
    // (use() it first) and always reach GL, so values set elsewhere never go stale here.
    GLint getUniformLocation(const char* name);
    void setUniformLocationWith1i(GLint location, GLint v);
    void setUniformLocationWith1f(GLint location, GLfloat v);
    void setUniformLocationWith4f(GLint location, GLfloat a, GLfloat b, GLfloat c, GLfloat d);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrix);

private:
    bool build();
    bool ensureBuilt();
    void releaseProgram();

    std::string vertexSource_;
    std::string fragmentSource_;
    GLuint program_ = 0;
    unsigned generation_ = 0;
    GLint mvpLocation_ = -1;
    GLint samplerLocation_ = -1;
};

}  // namespace eng
