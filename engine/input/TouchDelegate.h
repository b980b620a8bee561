#pragma once
// A targeted touch handler. Each new touch is offered to ccTouchBegan; returning true claims
// it, and then that touch's moves, end and cancellation come to this handler.
namespace eng {

class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate();

    virtual bool ccTouchBegan(Touch* touch);
    virtual void ccTouchMoved(Touch* touch);
    virtual void ccTouchEnded(Touch* touch);
    virtual void ccTouchCancelled(Touch* touch);
};

}  // namespace eng
