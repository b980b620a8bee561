#include "engine/Director.h"

#include <algorithm>

#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/sched/ActionManager.h"
#include "engine/sched/Clock.h"
#include "engine/sched/Scheduler.h"

namespace eng {

Director* Director::getInstance() {
    // Never destroyed: nodes still in scenes at exit would otherwise run their destructors
    // after the other process-wide services they use are gone.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      touchInput_(std::make_unique<TouchInput>(touchDispatcher_.get())) {}

Director::~Director() = default;

// --- scenes -------------------------------------------------------------------------------

Scene* Director::getRunningScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }

void Director::enterTop() {
    if (scenes_.empty()) return;
    RefPtr<Scene> top = scenes_.back();
    if (!top->isRunning()) top->onEnter();
}

void Director::exitTop(bool cleanup) {
    if (scenes_.empty()) return;
    RefPtr<Scene> top = scenes_.back();
    if (top->isRunning()) top->onExit();
    if (cleanup) top->cleanup();
}

void Director::retire(RefPtr<Scene> scene) {
    // Released at the end of the frame, not here: the call that removed the scene may come
    // from one of its own handlers.
    retiredScenes_.push_back(std::move(scene));
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (scenes_.empty()) pushScene(scene);
    else replaceScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (std::find(scenes_.begin(), scenes_.end(), RefPtr<Scene>(scene)) != scenes_.end()) return;
    RefPtr<Scene> keep(scene);
    exitTop(false);
    scenes_.push_back(keep);
    enterTop();
}

void Director::popScene() {
    if (scenes_.empty()) return;
    exitTop(true);
    RefPtr<Scene> popped = scenes_.back();
    scenes_.pop_back();
    retire(std::move(popped));
    enterTop();
}

void Director::popToRootScene() {
    if (scenes_.size() <= 1) return;
    while (scenes_.size() > 1) {
        exitTop(true);
        RefPtr<Scene> popped = scenes_.back();
        scenes_.pop_back();
        retire(std::move(popped));
    }
    enterTop();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (scenes_.empty()) {
        pushScene(scene);
        return;
    }
    if (scenes_.back().get() == scene) return;
    RefPtr<Scene> keep(scene);
    exitTop(true);
    RefPtr<Scene> old = scenes_.back();
    scenes_.back() = keep;
    retire(std::move(old));
    enterTop();
}

// --- the frame -----------------------------------------------------------------------------

float Director::calculateDeltaTime() {
    double now = Clock::current().nowSeconds();
    double dt = hasLastFrameTime_ ? now - lastFrameTime_ : 0.0;
    lastFrameTime_ = now;
    hasLastFrameTime_ = true;
    return static_cast<float>(std::max(0.0, dt));  // a clock set back counts as no time
}

void Director::mainLoop() { mainLoop(calculateDeltaTime()); }

void Director::mainLoop(float dt) {
    beginFrame();
    advanceTime(dt);
    drawScene();
    endFrame();
}

void Director::tick(float dt) {
    beginFrame();
    advanceTime(dt);
    endFrame();
}

void Director::beginFrame() { ++frameDepth_; }

void Director::advanceTime(float dt) {
    dt = std::max(0.0f, dt);
    deltaTime_ = paused_ ? 0.0f : dt;
    if (paused_) return;
    // Calls first, then actions: an action started by a call begins at this frame's time
    // and first moves at the next frame.
    actionManager_->beginFrame();
    scheduler_->update(dt);
    actionManager_->update(dt);
}

void Director::drawScene() {
    // Without a view (or while its context is gone) there is nowhere to draw.
    if (!glView_ || !glView_->hasContext()) return;
    Renderer* renderer = Renderer::getInstance();
    renderer->resetDrawCalls();
    // The view's size may have changed since the last frame (rotation).
    winSize_ = glView_->getDesignResolutionSize();
    setProjection();
    glClear(GL_COLOR_BUFFER_BIT);
    if (Scene* scene = getRunningScene()) {
        MatrixStack* matrices = MatrixStack::getInstance();
        matrices->push(MatrixMode::ModelView);
        matrices->loadIdentity(MatrixMode::ModelView);
        scene->visit();
        matrices->pop(MatrixMode::ModelView);
    }
    renderer->flush();
    drawCallsLastFrame_ = renderer->getDrawCalls();
    glView_->swapBuffers();
}

// --- GL side ------------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    glView_ = view;
    if (!glView_) return;
    winSize_ = glView_->getDesignResolutionSize();
    if (glView_->hasContext()) setGLDefaultValues();
}

void Director::setDesignResolutionSize(float width, float height, int policy) {
    if (!glView_) return;
    glView_->setDesignResolutionSize(width, height, static_cast<ResolutionPolicy>(policy));
    winSize_ = glView_->getDesignResolutionSize();
}

void Director::setGLDefaultValues() {
    if (!glView_ || !glView_->hasContext()) return;
    GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    setProjection();
}

void Director::setProjection() {
    if (!glView_) return;
    const Size size = glView_->getDesignResolutionSize();
    if (size.width <= 0 || size.height <= 0) return;
    glView_->setViewPortInPoints(0, 0, size.width, size.height);
    MatrixStack* matrices = MatrixStack::getInstance();
    matrices->load(MatrixMode::Projection,
                   Mat4::orthographic(0, size.width, 0, size.height, -1024, 1024));
}

Size Director::getWinSize() const {
    return glView_ ? glView_->getDesignResolutionSize() : winSize_;
}

RefPtr<Image> Director::readFrame() const {
    if (!glView_) return nullptr;
    return glView_->readPixels();
}

bool Director::saveFrameToPNG(const std::string& path) const {
    RefPtr<Image> frame = readFrame();
    // The screen has no transparency: what shows is what is written.
    return frame && frame->saveToPNG(path, true);
}

void Director::endFrame() {
    ++totalFrames_;
    if (--frameDepth_ > 0) return;
    // Scenes that left the stack during the frame (or since the last one) go now that no
    // handler of theirs can still be running.
    std::vector<RefPtr<Scene>> retired;
    retired.swap(retiredScenes_);
    retired.clear();
}

void Director::pause() { paused_ = true; }

void Director::resume() {
    paused_ = false;
    hasLastFrameTime_ = false;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) animationInterval_ = seconds;
}

// --- window -----------------------------------------------------------------------------------

Size Director::getWinSizeInPixels() const {
    const Size win = getWinSize();
    return Size(win.width * contentScaleFactor_, win.height * contentScaleFactor_);
}

void Director::setContentScaleFactor(float factor) {
    if (factor > 0) contentScaleFactor_ = factor;
}

Point Director::convertToGL(const Point& viewPoint) const {
    return Point(viewPoint.x, getWinSize().height - viewPoint.y);
}

Point Director::convertToUI(const Point& glPoint) const {
    return Point(glPoint.x, getWinSize().height - glPoint.y);
}

Point Director::convertFramePixelsToView(const Point& pixels) const {
    // With a design resolution the view knows where the design area lies in the frame.
    if (glView_) return glView_->convertViewToDesign(pixels);
    return Point(pixels.x / contentScaleFactor_, pixels.y / contentScaleFactor_);
}

// --- tests ------------------------------------------------------------------------------------

void Director::reset() {
    touchInput_->reset();
    touchDispatcher_->removeAllDelegates();
    while (!scenes_.empty()) {
        exitTop(true);
        retiredScenes_.push_back(scenes_.back());
        scenes_.pop_back();
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    {
        std::vector<RefPtr<Scene>> retired;
        retired.swap(retiredScenes_);
    }
    // Destructors of the scenes just released may have left calls behind.
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllDelegates();

    winSize_ = Size();
    glView_ = nullptr;
    drawCallsLastFrame_ = 0;
    contentScaleFactor_ = 1.0f;
    animationInterval_ = 1.0 / 60.0;
    displayStats_ = false;
    paused_ = false;
    hasLastFrameTime_ = false;
    lastFrameTime_ = 0;
    deltaTime_ = 0;
    totalFrames_ = 0;
    frameDepth_ = 0;
}

}  // namespace eng
