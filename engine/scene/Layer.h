#pragma once
// A node that fills the window and can take touches. With touches enabled it registers with
// the director's touch dispatcher as a targeted handler (each touch singly) while it is in
// the running scene; touchBegan decides whether it claims a touch.
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace eng {

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TouchDelegate {
public:
    static RefPtr<Layer> create();
    Layer();
    ~Layer() override;

    // Initialisation hook of subclasses: the window's size, anchored at its lower-left corner.
    virtual bool init();

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Touches always arrive one by one; the mode is kept for callers that name it.
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // Lower numbers are asked first.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // A claimed touch is hidden from handlers asked after this one (the default).
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    // Registers with the dispatcher; overrides may choose another priority.
    virtual void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    bool touchBegan(Touch* touch) override;

private:
    void reregister();

    bool touchEnabled_ = false;
    bool registered_ = false;
    TouchMode touchMode_ = TouchMode::OneByOne;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
};

}  // namespace eng
