/*
 * Holds the tree of nodes and carries entering, leaving, cleaning up and drawing down through it.
 * children_ owns the children and stays sorted by z-order, while parent_ is a plain back pointer
 * that is cleared on removal. Geometry setters only mark the cached transform as out of date, and
 * the next reader rebuilds it. Actions and scheduled calls live in the director's managers, keyed
 * by the node, and follow running_: paused on exit, resumed on enter.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/render/MatrixStack.h"
#include "engine/sched/Action.h"
#include "engine/sched/ActionManager.h"

namespace eng {

namespace {
constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;
}

RefPtr<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children may outlive this node in other hands; they must not point back at it.
    for (auto& child : children_) child->parent_ = nullptr;
}

// --- hierarchy ------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

// A null child passes through here unharmed; the virtual three-argument overload does the checks,
// so overriding that one catches the short forms too.
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    if (child->parent_ || child == this) {
        log(LOG_WARN, "engine", "Node::addChild: the child already has a parent");
        return;
    }
    // Only a child without a parent gets this far, so it can be an ancestor only as the root of
    // this node's own tree. Adding it would close a loop, and walks up parent_ would not end.
    for (Node* p = parent_; p; p = p->parent_) {
        if (p == child) {
            log(LOG_WARN, "engine", "Node::addChild: a node cannot hold its own ancestor");
            return;
        }
    }
    // The tag comes before insertChild, which files the child in the tag index under it. The
    // parent is set before onEnter, so that handlers can already use it.
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    if (running_) child->onEnter();
}

// Adding z-order 0 to children with 0, 0 and 5 places the new one at index 2, before the 5.
void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    // After every child with the same z-order: equal z-orders keep their order of arrival.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const RefPtr<Node>& c) { return z < c->zOrder_; });
    children_.insert(at, RefPtr<Node>(child));
    indexChildTag(child);
}

void Node::indexChildTag(Node* child) {
    if (childrenByTag_) childrenByTag_->emplace(child->tag_, child);
}

void Node::unindexChildTag(Node* child) {
    if (!childrenByTag_) return;
    // Siblings may share a tag, so the entry is matched by pointer and the others stay.
    auto range = childrenByTag_->equal_range(child->tag_);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == child) {
            childrenByTag_->erase(it);
            return;
        }
    }
}

void Node::setTag(int tag) {
    // Taken out under the old tag first; once tag_ has changed, the old entry could no longer be
    // found.
    if (parent_) parent_->unindexChildTag(this);
    tag_ = tag;
    if (parent_) parent_->indexChildTag(this);
}

void Node::detachChild(size_t index, bool cleanup) {
    // This reference keeps the child alive through its exit handlers and the erase, even if the
    // list held the last one.
    RefPtr<Node> child = children_[index];
    // Exit and clean up while the child is still attached, as it was when it entered.
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Exit handlers may have changed the children: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Not found means that a handler has already removed the child, and that removal did the rest.
    if (it != children_.end()) {
        child->parent_ = nullptr;
        unindexChildTag(child.get());
        children_.erase(it);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), RefPtr<Node>(child));
    // parent_ can still name this node when the list no longer holds the child, as in a handler
    // run by removeAllChildren.
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Taken out first so that handlers that run on exit see a consistent, empty list.
    std::vector<RefPtr<Node>> old;
    old.swap(children_);
    // The index holds plain pointers to the children just taken out. A later lookup builds a new
    // one if it is needed.
    childrenByTag_.reset();
    for (auto& child : old) {
        if (running_ && child->running_) child->onExit();
        if (cleanup) child->cleanup();
        // Cleared last, so the child's handlers still see their parent.
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    // If the parent held the last reference, this node is destroyed by the time the call returns;
    // a caller that goes on using it must hold its own.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    // Erasing drops the list's reference, which may be the only one, before insertChild takes a
    // new one.
    RefPtr<Node> keep(child);
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it == children_.end()) return;
    // insertChild adds an index entry again, so the old one has to go or the child would be listed
    // twice. The child neither exits nor enters during the move.
    unindexChildTag(child);
    children_.erase(it);
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    if (parent_) parent_->reorderChild(this, zOrder);
    else zOrder_ = zOrder;
}

Node* Node::getChildByTag(int tag) const {
    auto firstInOrder = [&]() -> Node* {
        for (const auto& child : children_)
            if (child->tag_ == tag) return child.get();
        return nullptr;
    };
    constexpr size_t kChildrenWorthAnIndex = 32;
    // With 31 children or fewer and no index yet, a plain scan answers. Once built at 32 or more,
    // the index is kept up to date and used even if the count falls again, until removeAllChildren
    // drops it.
    if (!childrenByTag_) {
        if (children_.size() < kChildrenWorthAnIndex) return firstInOrder();
        childrenByTag_ = std::make_unique<std::unordered_multimap<int, Node*>>();
        for (const auto& child : children_) childrenByTag_->emplace(child->tag_, child.get());
    }
    auto range = childrenByTag_->equal_range(tag);
    if (range.first == range.second) return nullptr;
    // Several children with the tag: the first in drawing order, as without the index.
    if (std::next(range.first) != range.second) return firstInOrder();
    return range.first->second;
}

// --- geometry --------------------------------------------------------------------------

void Node::setPosition(const Point& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Point& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

Point Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(Point(), contentSize_));
}

// --- transforms -------------------------------------------------------------------------

const AffineTransform& Node::nodeToParentTransform() const {
    // The cached result holds until a setter marks it out of date, so code that changes position,
    // anchor, size, scale or rotation must set transformDirty_. Example: size 100 by 50, centre
    // anchor, scale 2, position (200, 100). The local corner (0, 0) moves to (-50, -25), scales to
    // (-100, -50) and lands at (100, 50); with the anchor ignored it lands at (150, 75).
    if (!transformDirty_) return transform_;
    // parent point = position (+ anchor when the anchor is ignored for positioning)
    //               + rotate(scale(local point - anchor))
    Point anchor = getAnchorPointInPoints();
    Point origin = position_;
    if (ignoreAnchorPointForPosition_) origin = origin + anchor;
    AffineTransform t = AffineTransform::translation(-anchor.x, -anchor.y)
                            .concat(AffineTransform::scaling(scaleX_, scaleY_));
    // The sign flips because rotation_ counts clockwise: 90 degrees becomes about -1.571 radians.
    if (rotation_ != 0.0f) t = t.concat(AffineTransform::rotation(-rotation_ * kRadiansPerDegree));
    transform_ = t.concat(AffineTransform::translation(origin.x, origin.y));
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverted(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Order matters: the node's own transform applies first, then its parent's, and so on up to
    // the root. The product is not cached, so each conversion walks the whole chain of ancestors.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives the origin, which a caller cannot tell from a real touch there.
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Point();
}

// --- life cycle --------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child that a handler adds meanwhile enters through
    // addChild. The running_ test below then keeps it from entering twice, and the parent_ test
    // skips children removed in the meantime.
    running_ = true;
    // A copy: a child's handler may add or remove siblings.
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
    resumeSchedulerAndActions();
}

void Node::onExit() {
    // The node itself is paused and marked as not running before its children exit, so a child
    // added by their handlers does not enter.
    pauseSchedulerAndActions();
    running_ = false;
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children)
        if (child->parent_ == this && child->running_) child->onExit();
}

// Leaves the tree and running_ as they are; only actions and scheduled calls go.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) child->cleanup();
}

// --- drawing hooks ------------------------------------------------------------------------

void Node::visit() {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    MatrixStack* matrices = MatrixStack::getInstance();
    matrices->push(MatrixMode::ModelView);
    transform();
    // Shared by both loops: the second goes on where the first stopped, which relies on the
    // z-order sorting. With z-orders -2, -1, 0 and 3, two children are drawn, then the node
    // itself, then the other two.
    size_t i = 0;
    // Index loops re-read the list: drawing must not change children, but a bug that does
    // must not read freed memory.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        RefPtr<Node> child = children_[i];
        child->visit();
    }
    draw();
    for (; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        child->visit();
    }
    matrices->pop(MatrixMode::ModelView);
}

void Node::transform() {
    Mat4 matrix;
    nodeToParentTransform().toMatrix4(matrix.m);
    MatrixStack::getInstance()->multiply(MatrixMode::ModelView, matrix);
}

void Node::draw() {}

// --- actions --------------------------------------------------------------------------------

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node outside the running scene starts paused, and onEnter resumes it.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::numberOfRunningActions() const {
    return getActionManager()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// --- scheduled calls ------------------------------------------------------------------------

void Node::scheduleUpdate() { schedule(&Node::update, 0.0f); }

void Node::unscheduleUpdate() { unschedule(&Node::update); }

void Node::update(float) {}

void Node::unscheduleAllSelectors() { getScheduler()->unscheduleAllForTarget(this); }

// Covers this node alone; children are paused by their own onExit.
void Node::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

}  // namespace eng
