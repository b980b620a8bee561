#include "engine/input/TouchDelegate.h"

namespace eng {

TouchDelegate::~TouchDelegate() = default;

bool TouchDelegate::ccTouchBegan(Touch*) { return false; }

void TouchDelegate::ccTouchMoved(Touch*) {}

void TouchDelegate::ccTouchEnded(Touch*) {}

void TouchDelegate::ccTouchCancelled(Touch*) {}

}  // namespace eng
