/*
 * Holds shader programs in a map by key and builds the built-in ones from the sources here when
 * they are first asked for. Lookup tries the map before the table of defaults, so a program added
 * under a default key takes its place. The map keeps a reference to each program, while lookups
 * hand out plain pointers. After a context change the same objects are rebuilt in place, which
 * keeps those pointers usable.
 */
#include "engine/render/ShaderCache.h"

#include "engine/platform/Log.h"

namespace eng {
namespace {

const char* const kPositionTextureColorVS = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying mediump vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* const kPositionTextureColorFS = R"(
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* const kPositionColorVS = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

// Both colour programs only pass on the colour their vertex shader worked out.
const char* const kVaryingColorFS = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// The colour comes from a uniform instead of an attribute, so one value covers the whole draw
// call; gl_PointSize matters only when points are drawn.
const char* const kPositionUColorVS = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_color = u_color;
}
)";

struct DefaultShader {
    const char* key;
    const char* vertex;
    const char* fragment;
};

// Pairs each default key with its sources; programForKey and loadDefaultShaders both walk this
// table, so an entry added here is both found on demand and loaded up front.
const DefaultShader kDefaults[] = {
    {ShaderCache::kShaderPositionTextureColor, kPositionTextureColorVS, kPositionTextureColorFS},
    {ShaderCache::kShaderPositionColor, kPositionColorVS, kVaryingColorFS},
    {ShaderCache::kShaderPositionUColor, kPositionUColorVS, kVaryingColorFS},
};

}  // namespace

ShaderCache* ShaderCache::getInstance() {
    static ShaderCache instance;
    return &instance;
}

GLProgram* ShaderCache::programForKey(const std::string& key) {
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second.get();
    for (const auto& d : kDefaults) {
        if (key == d.key) {
            RefPtr<GLProgram> program = GLProgram::createWithSources(d.vertex, d.fragment);
            // A failed build is not stored, so the next request for the key compiles again.
            if (!program) {
                log(LOG_ERROR, "engine", "cannot build the program %s", d.key);
                return nullptr;
            }
            programs_[key] = program;
            return program.get();
        }
    }
    return nullptr;
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key) {
    // Replaces an existing entry and drops the map's reference to the earlier program.
    programs_[key] = program;
}

void ShaderCache::loadDefaultShaders() {
    for (const auto& d : kDefaults) programForKey(d.key);
}

void ShaderCache::reloadDefaultShaders() {
    // All names go first, then all programs are built: when the context was replaced
    // without notice, an old name deleted late could otherwise hit a program just rebuilt.
    for (auto& entry : programs_) entry.second->releaseName();
    for (auto& entry : programs_) {
        // One failure is logged and the loop goes on, so the remaining programs still get rebuilt.
        if (!entry.second->reload()) {
            log(LOG_ERROR, "engine", "cannot rebuild the program %s", entry.first.c_str());
        }
    }
    // Builds the defaults that were not in the map yet; for those already present this is only a
    // lookup.
    loadDefaultShaders();
}

// Callers that kept a plain pointer from programForKey without a reference of their own must fetch
// it again after this.
void ShaderCache::purge() { programs_.clear(); }

}  // namespace eng
