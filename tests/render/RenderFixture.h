#pragma once
// A real GL context (EGL surfaceless, software rendering) for pixel tests, with the matrices
// set so that one point is one pixel and (0, 0) is the lower-left corner of the frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/headless/HeadlessGLView.h"

namespace render_test {

inline std::string assetDir() { return std::string(NAVORA_BINARY_DIR) + "/assets"; }

// Colour at (x, y) with y measured from the bottom of the frame, as GL counts it.
inline eng::Color4B pixelAt(const eng::Image& frame, int x, int yUp) {
    return frame.getPixel(x, frame.getHeight() - 1 - yUp);
}

inline ::testing::AssertionResult near(const eng::Color4B& got, const eng::Color4B& want,
                                       int tolerance = 2) {
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", "
               << int(got.a) << ") want (" << int(want.r) << ", " << int(want.g) << ", "
               << int(want.b) << ", " << int(want.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

class GLTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override { makeView(kWidth, kHeight); }
    void TearDown() override {
        if (view_) view_->destroyContext();
        view_ = nullptr;
    }

    void makeView(int width, int height) {
        view_ = eng::makeRef<eng::HeadlessGLView>();
        view_->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        // No display is needed; when EGL cannot give a context the test must say why.
        ASSERT_TRUE(view_->createContext()) << "headless EGL context: " << view_->getLastError();
        resetMatrices(width, height);
        clear(0, 0, 0, 1);
    }

    void resetMatrices(int width, int height) {
        auto* stack = eng::MatrixStack::getInstance();
        stack->reset();
        stack->load(eng::MatrixMode::Projection,
                    eng::Mat4::orthographic(0, static_cast<float>(width), 0,
                                            static_cast<float>(height), -1024, 1024));
    }

    void clear(float r, float g, float b, float a) {
        eng::Renderer::getInstance()->flush();
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    eng::RefPtr<eng::Image> frame() {
        eng::Renderer::getInstance()->flush();
        return view_->readPixels();
    }

    eng::RefPtr<eng::HeadlessGLView> view_;
};

}  // namespace render_test
