#pragma once
// A targeted touch handler. Each new touch is offered to touchBegan; returning true claims
// it, and then that touch's moves, end and cancellation come to this handler.
namespace eng {

class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate();

    virtual bool touchBegan(Touch* touch);
    virtual void touchMoved(Touch* touch);
    virtual void touchEnded(Touch* touch);
    virtual void touchCancelled(Touch* touch);
};

}  // namespace eng
