/*
 * Turns a pair of GLSL sources into a linked program and brings it back after the GL context has
 * changed. The sources are kept, and build stamps the object with the context generation of
 * GLStateCache; use, getProgram and getUniformLocation go through ensureBuilt, which compares that
 * stamp and rebuilds when it is old. A rebuild may move uniforms, so a location fetched by a
 * caller holds only for the program it was asked from. The setters write to whatever program GL
 * has in use, so use must come before them.
 */
#include "engine/render/GLProgram.h"

#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"

namespace eng {
namespace {

// The caller owns the returned shader. A shader that fails to compile is deleted here, so on 0
// there is nothing to free.
GLuint compileShader(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    if (!shader) return 0;
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL gives a length of 0 when there is no log; the one-byte minimum still leaves a
        // terminated empty string for the %s below.
        std::vector<char> info(length > 0 ? length : 1, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
        log(LOG_ERROR, "engine", "shader compile failed: %s", info.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram::~GLProgram() { releaseProgram(); }

RefPtr<GLProgram> GLProgram::createWithSources(const std::string& vertexSource,
                                               const std::string& fragmentSource) {
    RefPtr<GLProgram> program = makeRef<GLProgram>();
    if (!program->initWithSources(vertexSource, fragmentSource)) return nullptr;
    return program;
}

bool GLProgram::initWithSources(const std::string& vertexSource,
                                const std::string& fragmentSource) {
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    return build();
}

void GLProgram::releaseProgram() {
    // A name from a lost context may now stand for something else: only delete our own.
    if (program_ && generation_ == GLStateCache::getContextGeneration()) {
        GLStateCache::deleteProgram(program_);
    }
    // After releaseName the generation still matches, so ensureBuilt returns false and the program
    // stays gone until reload or a new context.
    program_ = 0;
}

bool GLProgram::reload() {
    releaseProgram();
    return build();
}

bool GLProgram::build() {
    // Stamped before compiling, so that a failed build also counts as the one try in this context.
    generation_ = GLStateCache::getContextGeneration();
    // Stays at -1 when the build fails, which turns the built-in uniform setters into no-ops.
    mvpLocation_ = samplerLocation_ = -1;
    GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource_);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource_);
    // Both shaders are compiled before this test, so errors in either one reach the log in the
    // same run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute bindings take effect only at the next link, so they must precede glLinkProgram.
    glBindAttribLocation(program, kAttributeSlotPosition, kAttributePosition);
    glBindAttribLocation(program, kAttributeSlotColor, kAttributeColor);
    glBindAttribLocation(program, kAttributeSlotTexCoords, kAttributeTexCoord);
    glLinkProgram(program);
    // The program keeps attached shaders alive; GL frees them when the program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> info(length > 0 ? length : 1, '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(info.size()), nullptr, info.data());
        log(LOG_ERROR, "engine", "program link failed: %s", info.data());
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    mvpLocation_ = glGetUniformLocation(program_, kUniformMVPMatrix);
    samplerLocation_ = glGetUniformLocation(program_, kUniformSampler);
    return true;
}

bool GLProgram::ensureBuilt() {
    // A program of an earlier context is rebuilt on first use in the new one.
    // One try per context: a program that does not build is not retried every frame.
    if (generation_ != GLStateCache::getContextGeneration()) {
        program_ = 0;
        return build();
    }
    return program_ != 0;
}

void GLProgram::use() {
    // When the build fails program_ is 0, and the next line then leaves GL with no program in use.
    ensureBuilt();
    GLStateCache::useProgram(program_);
}

GLuint GLProgram::getProgram() {
    ensureBuilt();
    return program_;
}

GLint GLProgram::getUniformLocation(const char* name) {
    if (!ensureBuilt()) return -1;
    return glGetUniformLocation(program_, name);
}

void GLProgram::setUniformLocationWith1i(GLint location, GLint v) {
    if (location >= 0) glUniform1i(location, v);
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat v) {
    if (location >= 0) glUniform1f(location, v);
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat a, GLfloat b, GLfloat c,
                                         GLfloat d) {
    if (location >= 0) glUniform4f(location, a, b, c, d);
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrix) {
    // GLES 2 accepts only GL_FALSE for transpose, so the matrix must already be in column-major
    // order.
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
}

void GLProgram::setUniformsForBuiltins() {
    setUniformsForBuiltins(MatrixStack::getInstance()->getModelViewProjection());
}

void GLProgram::setUniformsForBuiltins(const Mat4& modelViewProjection) {
    // glUniform* act on the program in use.
    use();
    setUniformLocationWithMatrix4fv(mvpLocation_, modelViewProjection.m);
    setUniformLocationWith1i(samplerLocation_, 0);
}

}  // namespace eng
