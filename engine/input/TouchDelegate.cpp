/*
 * Default handler that claims no touch and ignores the rest, so subclasses override selectively.
 */
#include "engine/input/TouchDelegate.h"

namespace eng {

TouchDelegate::~TouchDelegate() = default;

bool TouchDelegate::touchBegan(Touch*) { return false; }

void TouchDelegate::touchMoved(Touch*) {}

void TouchDelegate::touchEnded(Touch*) {}

void TouchDelegate::touchCancelled(Touch*) {}

}  // namespace eng
