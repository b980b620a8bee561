#pragma once
// The scene graph's node: a place in a tree of nodes, with a transform (position, anchor,
// scale, rotation), a content size, a tag and a user object. Children are kept ordered by
// z-order, then by arrival. A node outside the running scene has its scheduled calls and
// actions paused; entering the running scene resumes them.
//
// Drawing: visit() walks the tree in drawing order (children with negative z, the node's
// own draw(), then the rest); draw() does nothing here, drawing nodes override it.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/sched/Action.h"
#include "engine/sched/Scheduler.h"

namespace eng {

class ActionManager;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static RefPtr<Node> create();
    Node();
    ~Node() override;

    // --- hierarchy ------------------------------------------------------------------
    // The parent retains its children. A child that already has a parent is refused.
    // Added to a running parent, the child enters at once.
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child);
    // With cleanup the child's actions and scheduled calls are stopped (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Moves `child` to z-order `zOrder`, after the children that already have it.
    virtual void reorderChild(Node* child, int zOrder);

    // The first child (in order) with `tag`, or null.
    Node* getChildByTag(int tag) const;
    // In drawing order: by z-order, equal z-orders in order of arrival.
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // Not retained: the parent clears it when it lets the child go.
    Node* getParent() const { return parent_; }

    int getTag() const { return tag_; }
    virtual void setTag(int tag);
    int getZOrder() const { return zOrder_; }
    // Reorders within the parent when there is one.
    virtual void setZOrder(int zOrder);

    // --- geometry -------------------------------------------------------------------
    // Overriding one overload of a setter hides the other: add `using Node::setPosition;`.
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    // In fractions of the content size: (0, 0) lower-left, (0.5, 0.5) centre.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    // When set, the position names the node's lower-left corner whatever the anchor; the
    // anchor then only centres scaling and rotation (scenes and layers work this way).
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (the scale, when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees; positive turns clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // The content rectangle in the parent's space (axis-aligned around it when rotated).
    Rect getBoundingBox() const;

    // Retained; replacing it releases the previous one.
    Ref* getUserObject() const { return userObject_.get(); }
    void setUserObject(Ref* object) { userObject_ = object; }

    // --- transforms and conversions --------------------------------------------------
    // The one place where the node's transform is computed.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The same, with node points measured from the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    // A touch's GL location in this node's space.
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- life cycle ------------------------------------------------------------------
    // The node (and its subtree) became part of the running scene: resumes its calls and
    // actions. Overrides call the base.
    virtual void onEnter();
    // It left the running scene: pauses them.
    virtual void onExit();
    // Stops the actions and scheduled calls of the node and of its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing hooks ---------------------------------------------------------------
    // Pushes the model-view matrix, applies transform(), draws the subtree, pops it again.
    virtual void visit();
    virtual void draw();
    // Multiplies the current model-view matrix by the node-to-parent transform.
    virtual void transform();

    // --- actions (the director's action manager) -------------------------------------
    // Returns `action`.
    Action* runAction(Action* action);
    template <class A>
    A* runAction(const RefPtr<A>& action) {
        static_assert(std::is_base_of<Action, A>::value, "runAction takes actions");
        runAction(static_cast<Action*>(action.get()));
        return action.get();
    }
    void stopAllActions();
    void stopAction(Action* action);
    // Stops the first running action with `tag`.
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- scheduled calls (the director's scheduler) ----------------------------------
    // Every `interval` seconds (0: every frame), `repeat` more times after the first.
    template <class T>
    void schedule(void (T::*handler)(float), float interval, unsigned int repeat, float delay) {
        static_assert(std::is_base_of<Node, T>::value, "scheduled handlers are members of nodes");
        getScheduler()->schedule(handler, static_cast<T*>(this), interval, repeat, delay,
                                 !running_);
    }
    template <class T>
    void schedule(void (T::*handler)(float), float interval = 0.0f) {
        schedule(handler, interval, Scheduler::REPEAT_FOREVER, 0.0f);
    }
    // Runs once after `delay` seconds.
    template <class T>
    void scheduleOnce(void (T::*handler)(float), float delay) {
        schedule(handler, 0.0f, 0u, delay);
    }
    template <class T>
    void unschedule(void (T::*handler)(float)) {
        getScheduler()->unschedule(handler, static_cast<T*>(this));
    }
    template <class T>
    bool isScheduled(void (T::*handler)(float)) const {
        return getScheduler()->isScheduled(handler, static_cast<T*>(const_cast<Node*>(this)));
    }
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

private:
    void insertChild(Node* child, int zOrder);
    // Detaches the child at `index`: exit, optional cleanup, no parent.
    void detachChild(size_t index, bool cleanup);
    // The children by tag, kept once a lookup by tag has met many children (a board's cells
    // are looked up by tag after every change).
    void indexChildTag(Node* child);
    void unindexChildTag(Node* child);

    std::vector<RefPtr<Node>> children_;
    mutable std::unique_ptr<std::unordered_multimap<int, Node*>> childrenByTag_;
    Node* parent_ = nullptr;
    int tag_ = INVALID_TAG;
    int zOrder_ = 0;
    bool running_ = false;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    RefPtr<Ref> userObject_;
};

}  // namespace eng
