/*
 * Keeps one stack of matrices per mode, and the drawing code changes and reads the top entry. Both
 * stacks hold at least one matrix from construction on, so the top can be used without a check for
 * emptiness.
 */
#include "engine/render/MatrixStack.h"

namespace eng {

MatrixStack* MatrixStack::getInstance() {
    static MatrixStack instance;
    return &instance;
}

MatrixStack::MatrixStack() { reset(); }

void MatrixStack::reset() {
    modelView_.assign(1, Mat4());
    projection_.assign(1, Mat4());
}

std::vector<Mat4>& MatrixStack::stack(MatrixMode mode) {
    return mode == MatrixMode::ModelView ? modelView_ : projection_;
}

const std::vector<Mat4>& MatrixStack::stack(MatrixMode mode) const {
    return mode == MatrixMode::ModelView ? modelView_ : projection_;
}

void MatrixStack::push(MatrixMode mode) {
    auto& s = stack(mode);
    // The new top starts as a copy, so later multiplications build on the enclosing transform and
    // pop brings that back unchanged.
    s.push_back(s.back());
}

void MatrixStack::pop(MatrixMode mode) {
    auto& s = stack(mode);
    // The last entry is reset instead of removed, because back() on an empty vector is undefined.
    if (s.size() > 1) {
        s.pop_back();
    } else {
        s.back().setIdentity();
    }
}

void MatrixStack::loadIdentity(MatrixMode mode) { stack(mode).back().setIdentity(); }

void MatrixStack::load(MatrixMode mode, const Mat4& matrix) { stack(mode).back() = matrix; }

void MatrixStack::multiply(MatrixMode mode, const Mat4& matrix) {
    auto& s = stack(mode);
    s.back() = s.back() * matrix;
}

const Mat4& MatrixStack::top(MatrixMode mode) const { return stack(mode).back(); }

Mat4 MatrixStack::getModelViewProjection() const { return projection_.back() * modelView_.back(); }

}  // namespace eng
