/*
 * Draws a rectangle of one colour, as large as the layer's content size. Both create functions and
 * init() end in the three-argument initWithColor, which stores colour, opacity and size; draw()
 * reads them afresh each time, so a change shows at the next draw without further calls.
 */
#include "engine/scene/LayerColor.h"

#include "engine/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"

namespace eng {

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    RefPtr<LayerColor> layer = makeRef<LayerColor>();
    if (!layer->initWithColor(color)) return nullptr;
    return layer;
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    RefPtr<LayerColor> layer = makeRef<LayerColor>();
    if (!layer->initWithColor(color, width, height)) return nullptr;
    return layer;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would reach this class's override, which leads
    // back here without end.
    if (!Layer::init()) return false;
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    // Replaces the window size that Layer::init has just set.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw() {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    GLProgram* program = ShaderCache::getInstance()->programForKey(ShaderCache::kShaderPositionColor);
    if (!program) return;
    // Strip order: lower-left, lower-right, upper-left, upper-right. The two triangles share the
    // middle two corners; going round the outline instead would leave part of the rectangle
    // unfilled.
    const GLfloat positions[8] = {0, 0, size.width, 0, 0, size.height, size.width, size.height};
    const GLubyte colors[16] = {color_.r, color_.g, color_.b, opacity_, color_.r, color_.g,
                                color_.b, opacity_, color_.r, color_.g, color_.b, opacity_,
                                color_.r, color_.g, color_.b, opacity_};
    GLStateCache::blendFunc(blend_);
    program->use();
    program->setUniformsForBuiltins();
    GLStateCache::enableVertexAttribs(kAttributeBitPosition | kAttributeBitColor);
    // The pointers name local arrays, which works because glDrawArrays reads them before this
    // method returns. It needs no buffer bound to GL_ARRAY_BUFFER, or they would be taken as
    // offsets.
    glVertexAttribPointer(kAttributeSlotPosition, 2, GL_FLOAT, GL_FALSE, 0, positions);
    // GL_TRUE scales the bytes to 0..1, so an opacity of 51 reaches the shader as 0.2.
    glVertexAttribPointer(kAttributeSlotColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    Renderer::getInstance()->addDrawCalls(1);
}

}  // namespace eng
