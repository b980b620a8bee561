#pragma once
// A director drawing into a headless GL view of the fixture's size, with the generated assets
// on the search path. Each test starts from a clean director.
#include "RenderFixture.h"
#include "engine/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace render_test {

class SceneTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (HasFatalFailure()) return;
        eng::FileUtils::getInstance()->setSearchPaths({assetDir()});
        director()->reset();
        director()->setOpenGLView(view_.get());
        scene_ = eng::Scene::create();
        director()->runWithScene(scene_.get());
    }
    void TearDown() override {
        director()->reset();
        scene_ = nullptr;
        eng::TextureCache::getInstance()->removeAllTextures();
        GLTest::TearDown();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }

    // One frame (no time passes); the frame as drawn.
    eng::RefPtr<eng::Image> render() {
        director()->mainLoop(0);
        return director()->readFrame();
    }

    eng::RefPtr<eng::Scene> scene_;
};

}  // namespace render_test
