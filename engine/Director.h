#pragma once
// The process-wide director: owns the scheduler, the action manager and touch dispatch,
// keeps the stack of scenes, and runs the frame. Without a GL view it runs headless: a
// frame advances time and the scene graph, and drawing has nowhere to go.
//
// Scene changes take effect at once (the running scene is the new one when the call
// returns). A scene that leaves the stack is kept alive until the end of the current frame
// (or of the next one, when the change came between frames), so a handler of that scene
// that caused the change can still return through it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class ActionManager;
class GLView;
class Image;
class Scene;
class Scheduler;
class TouchDispatcher;
class TouchInput;

class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    // The host's touch entry (view pixels, y down).
    TouchInput* getTouchInput() const { return touchInput_.get(); }

    // --- scenes ---------------------------------------------------------------------
    // The first scene; when one is running already, it replaces it.
    void runWithScene(Scene* scene);
    // The running scene exits (and stays below); `scene` enters.
    void pushScene(Scene* scene);
    // The running scene exits and is cleaned up; the one below enters again. Popping the
    // last scene leaves the director without a running scene.
    void popScene();
    // Pops every scene above the first one.
    void popToRootScene();
    // The running scene exits, is cleaned up and gives its place to `scene`.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const;
    size_t getSceneCount() const { return scenes_.size(); }

    // --- the frame ------------------------------------------------------------------
    // One frame with the time since the previous one, read from the engine clock.
    void mainLoop();
    // One frame of dt seconds: scheduler, then actions, then drawing.
    void mainLoop(float dt);
    // Tests: one frame of dt seconds without drawing.
    void tick(float dt);
    // While paused, frames advance neither calls nor actions.
    void pause();
    // The first frame after resuming counts no time for the pause.
    void resume();
    bool isPaused() const { return paused_; }
    // The next frame counts no time (the engine clock was replaced or set).
    void restartFrameClock() { hasLastFrameTime_ = false; }
    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    double getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds);

    // --- window ---------------------------------------------------------------------
    // The window size in points.
    // With a GL view: its design resolution size, always current (also right after a
    // rotation changed it on the view).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    // Headless runs without a GL view (a view's design size wins).
    void setWinSize(const Size& points) { winSize_ = points; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor);
    bool isDisplayStats() const { return displayStats_; }
    void setDisplayStats(bool display) { displayStats_ = display; }

    // View points (y down) to GL/world points (y up), and back.
    Point convertToGL(const Point& viewPoint) const;
    Point convertToUI(const Point& glPoint) const;
    // The host's view pixels (y down) to view points (y down).
    Point convertFramePixelsToView(const Point& pixels) const;

    // --- GL side --------------------------------------------------------------------
    // The surface frames are drawn into. The window size becomes the view's design size;
    // the GL defaults are set when the view has a context.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return glView_.get(); }
    // The view's design resolution (policy: 1 no border, 2 show all) and the window size
    // that follows from it.
    void setDesignResolutionSize(float width, float height, int policy);
    // Blending for premultiplied colours, no depth test, clear colour black, the 2D
    // projection: the state every frame starts from (again after a new context).
    void setGLDefaultValues();
    // Viewport and orthographic projection over the window size, one point per design
    // point, (0, 0) at the lower-left corner.
    void setProjection();
    // Draw calls of the last drawn frame.
    unsigned getDrawCallsLastFrame() const { return drawCallsLastFrame_; }
    // The last drawn frame, rows from the top; null without a view with a context.
    RefPtr<Image> readFrame() const;
    // The same as an opaque PNG file.
    bool saveFrameToPNG(const std::string& path) const;

    // Tests: exits and drops every scene, drops every scheduled call, action, touch and
    // touch handler, and restores the defaults, so each test starts clean.
    void reset();

private:
    Director();
    ~Director();

    float calculateDeltaTime();
    void beginFrame();
    void advanceTime(float dt);
    void drawScene();
    void endFrame();
    void enterTop();
    void exitTop(bool cleanup);
    void retire(RefPtr<Scene> scene);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<TouchInput> touchInput_;

    RefPtr<GLView> glView_;
    unsigned drawCallsLastFrame_ = 0;

    std::vector<RefPtr<Scene>> scenes_;
    std::vector<RefPtr<Scene>> retiredScenes_;

    Size winSize_;
    float contentScaleFactor_ = 1.0f;
    double animationInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool paused_ = false;
    bool hasLastFrameTime_ = false;
    double lastFrameTime_ = 0;
    float deltaTime_ = 0;
    uint64_t totalFrames_ = 0;
    int frameDepth_ = 0;
};

}  // namespace eng
