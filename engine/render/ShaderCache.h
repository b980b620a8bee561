#pragma once
// The engine's programs by name. Built when a GL context is first current; `reloadDefaultShaders`
// builds them again in a new context (the objects stay the same, so holders keep them).
#include <map>
#include <string>

#include "engine/render/GLProgram.h"

namespace eng {

class ShaderCache {
public:
    // Textured, vertex-coloured quads: sprites.
    static constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
    // Vertex-coloured shapes without texture: colour layers.
    static constexpr const char* kShaderPositionColor = "ShaderPositionColor";
    // One colour for every vertex, from the uniforms "u_color" and "u_pointSize": the drawing
    // primitives.
    static constexpr const char* kShaderPositionUColor = "ShaderPosition_uColor";

    static ShaderCache* getInstance();

    // The program under `key`; the default programs are built on first use. Null for an
    // unknown key or when building fails.
    GLProgram* programForKey(const std::string& key);
    void addProgram(GLProgram* program, const std::string& key);

    void loadDefaultShaders();
    // Rebuilds every program in the current context.
    void reloadDefaultShaders();
    // Drops all programs (tests that start from nothing).
    void purge();

private:
    std::map<std::string, RefPtr<GLProgram>> programs_;
};

}  // namespace eng
