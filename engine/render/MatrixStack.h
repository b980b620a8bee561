#pragma once
// The model-view and projection matrices of the drawing in progress. Nodes push the
// model-view matrix around their visit; the programs read the product of both.
#include <vector>

#include "engine/render/Mat4.h"

namespace eng {

enum class MatrixMode { ModelView, Projection };

class MatrixStack {
public:
    static MatrixStack* getInstance();

    void push(MatrixMode mode);
    // Popping the last matrix of a stack leaves the identity.
    void pop(MatrixMode mode);
    void loadIdentity(MatrixMode mode);
    void load(MatrixMode mode, const Mat4& matrix);
    // top = top * matrix (the new transform applies first to the vertices).
    void multiply(MatrixMode mode, const Mat4& matrix);
    const Mat4& top(MatrixMode mode) const;
    // Projection times model-view.
    Mat4 getModelViewProjection() const;
    // Back to one identity matrix in each stack.
    void reset();

private:
    MatrixStack();
    std::vector<Mat4>& stack(MatrixMode mode);
    const std::vector<Mat4>& stack(MatrixMode mode) const;

    std::vector<Mat4> modelView_;
    std::vector<Mat4> projection_;
};

}  // namespace eng
