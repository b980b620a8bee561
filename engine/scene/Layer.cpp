/*
 * Keeps a layer's entry in the touch dispatcher in step with its time in the running scene.
 * onEnter registers the layer if touches are enabled and onExit takes it out again; the setters
 * store a value and, where the layer is running, bring the dispatcher up to date. registered_
 * records whether there is an entry to remove, so a repeated removal, such as the destructor's
 * after onExit, does nothing.
 */
#include "engine/scene/Layer.h"

#include "engine/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace eng {

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer = makeRef<Layer>();
    if (!layer->init()) return nullptr;
    return layer;
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
}

Layer::~Layer() { unregisterWithTouchDispatcher(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// An override has to call this version: registered_ is set only here, and
// unregisterWithTouchDispatcher does nothing while it is false.
void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (!dispatcher) return;
    dispatcher->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    registered_ = true;
}

void Layer::unregisterWithTouchDispatcher() {
    if (!registered_) return;
    registered_ = false;
    if (TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher()) {
        dispatcher->removeDelegate(this);
    }
}

void Layer::reregister() {
    // Outside the running scene the setters only store; onEnter registers with the priority and
    // swallowing held by then.
    if (!touchEnabled_ || !isRunning()) return;
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterWithTouchDispatcher();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reregister();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reregister();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    reregister();
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    unregisterWithTouchDispatcher();
    Node::onExit();
}

bool Layer::touchBegan(Touch*) { return false; }

}  // namespace eng
