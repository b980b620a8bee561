// The ship board's layout on a surface: the device's formulas where they fit, the fitted
// layout elsewhere, and the hold of a zoomed-in board over the surface.
#include "navora/view/QVNavBoardLayout.h"

#include <algorithm>
#include <cmath>

namespace {

bool isLandscape(const eng::Size& surface) { return surface.width >= surface.height; }

// The device's formulas apply on tablets in both orientations and on phones in portrait.
bool formulasApply(const QVNavBoardMeasures& m, const eng::Size& surface) {
    return m.tablet || !isLandscape(surface);
}

// The board with its clues, as the view counts it.
eng::Size clueBoardSize(const QVNavBoardMeasures& m) {
    return eng::Size((m.cols + 1) * m.cell, (m.rows + 1) * m.cell);
}

float formulaScale(const QVNavBoardMeasures& m, const eng::Size& surface) {
    const eng::Size b = clueBoardSize(m);
    const float s = m.cell, gap = m.gap, ships = static_cast<float>(m.maxShip);
    eng::Size content;
    if (m.tablet && isLandscape(surface)) {
        content = eng::Size(b.width + 6 + m.panelWidth + s, b.height);
    } else if (m.tablet) {
        content = eng::Size(b.width, b.height + 6 + ships * (gap + s) + s);
    } else {
        content = eng::Size(b.width, b.height + 12 + ships * (gap + s));
    }
    return std::min((surface.width - 2 * m.margin) / content.width,
                    (surface.height - 2 * m.margin) / content.height);
}

eng::Point formulaPosition(const QVNavBoardMeasures& m, const eng::Size& surface, double z) {
    const eng::Size b = clueBoardSize(m);
    const double s = m.cell, gap = m.gap;
    const double panelHeight = m.maxShip * (gap + s) + 2 * s + 6;
    const double W = surface.width, H = surface.height;
    double x = 0, y = 0;
    if (m.tablet && isLandscape(surface)) {
        const double w = (b.width + 6 + m.panelWidth) * z, h = (b.height - 2 * s) * z;
        const double dy = std::trunc((H - h) / 2);
        x = (W - w) / 2;
        y = H - h - dy;
        if (m.leftHanded) x = x + m.panelWidth * z + m.margin;
    } else if (m.tablet) {
        const double w = b.width * z, h = (b.height + panelHeight) * z;
        const double dy = std::trunc((H - h) / 2);
        const double dx = std::trunc((W - w) / 2);
        y = panelHeight * z + (H - h - dy);
        x = dx + m.margin;
    } else {
        const double w = b.width * z, h = (b.height - s) * z;
        const double top = std::trunc(H - h);
        const double dx = std::trunc((W - w) / 2);
        y = top - dx;
        x = dx;
    }
    return eng::Point(static_cast<float>(x), static_cast<float>(y));
}

eng::Point formulaPanelOffset(const QVNavBoardMeasures& m, const eng::Size& surface) {
    if (!(m.tablet && isLandscape(surface))) return eng::Point(0, 0);
    const int s = static_cast<int>(m.cell);
    const eng::Size b = clueBoardSize(m);
    eng::Point offset;
    offset.y = m.maxShip * (m.gap + s) + s;
    offset.x = m.leftHanded ? -m.panelWidth - static_cast<float>(s / 2)
                            : b.width + static_cast<float>(s / 2) - m.gap;
    return offset;
}

// The panel's home: its rows from one gap below the column clues downwards.
eng::Rect panelHome(const QVNavBoardMeasures& m) {
    if (m.panelRows <= 0) return eng::Rect();
    const float s = m.cell, gap = m.gap, n = static_cast<float>(m.panelRows);
    return eng::Rect(gap / 2, -(n + 1) * s - n * gap, m.panelWidth, n * s + (n - 1) * gap);
}

bool hasPanel(const QVNavBoardMeasures& m) { return m.panelRows > 0; }

// The board and the panel as a layout puts them, together.
eng::Rect contentRect(const QVNavBoardMeasures& m, const QVNavBoardLayout& layout) {
    const eng::Rect board = QVNavBoardLayout::boardRect(m);
    return hasPanel(m) ? board.unionWithRect(layout.panelRect(m)) : board;
}

bool insideSurface(const eng::Rect& r, const eng::Size& surface) {
    // Half a pixel of rounding either way.
    const float e = 0.5f;
    return r.getMinX() >= -e && r.getMinY() >= -e && r.getMaxX() <= surface.width + e &&
           r.getMaxY() <= surface.height + e;
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    // Sharing an edge is not overlapping.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

}  // namespace

eng::Rect QVNavBoardLayout::boardRect(const QVNavBoardMeasures& m) {
    return eng::Rect(0, -m.cell, (m.cols + 1) * m.cell, (m.rows + 1) * m.cell);
}

eng::Rect QVNavBoardLayout::panelRect(const QVNavBoardMeasures& m) const {
    eng::Rect home = panelHome(m);
    home.origin.x += panelOffset.x;
    home.origin.y += panelOffset.y;
    return home;
}

eng::Rect QVNavBoardLayout::onSurface(const eng::Rect& r, const eng::Point& position, float scale) {
    return eng::Rect(position.x + r.origin.x * scale, position.y + r.origin.y * scale, r.size.width * scale,
                     r.size.height * scale);
}

QVNavBoardLayout QVNavBoardLayout::forSurface(const QVNavBoardMeasures& m, const eng::Size& surface) {
    QVNavBoardLayout layout;
    if (!(m.cell > 0) || m.rows <= 0 || m.cols <= 0 || !(surface.width > 0) || !(surface.height > 0)) {
        return layout;
    }
    if (formulasApply(m, surface)) {
        layout.formulas = true;
        layout.beside = m.tablet && isLandscape(surface);
        layout.scale = formulaScale(m, surface);
        layout.panelOffset = formulaPanelOffset(m, surface);
        // Checked at the scale the view shows: the formula's, held at the view's largest.
        const float shown = m.maxScale > 0 ? std::min(layout.scale, m.maxScale) : layout.scale;
        const eng::Point at = formulaPosition(m, surface, shown);
        const eng::Rect board = onSurface(boardRect(m), at, shown);
        bool fits = shown > 0 && insideSurface(board, surface);
        if (fits && hasPanel(m)) {
            const eng::Rect panel = onSurface(layout.panelRect(m), at, shown);
            fits = insideSurface(panel, surface) && !overlap(board, panel);
        }
        if (fits) return layout;
    }

    // The fitted layout: the panel below on a portrait surface, beside on a landscape one.
    layout = QVNavBoardLayout();
    layout.beside = isLandscape(surface) && hasPanel(m);
    if (layout.beside) {
        const eng::Rect board = boardRect(m), home = panelHome(m);
        // Level with the top of the grid, one gap from the clues.
        layout.panelOffset.y = board.getMaxY() - home.getMaxY();
        layout.panelOffset.x = m.leftHanded ? board.getMinX() - m.gap - home.getMaxX()
                                            : board.getMaxX() + m.gap - home.getMinX();
    }
    const eng::Rect content = contentRect(m, layout);
    layout.scale = std::min((surface.width - 2 * m.margin) / content.size.width,
                            (surface.height - 2 * m.margin) / content.size.height);
    return layout;
}

eng::Point QVNavBoardLayout::positionAt(const QVNavBoardMeasures& m, const eng::Size& surface, float z,
                                        const eng::Point& asked) const {
    const float fitting = m.maxScale > 0 ? std::min(scale, m.maxScale) : scale;
    const eng::Rect content = contentRect(m, *this);
    if (z > fitting * 1.0001f) {
        // Zoomed in: the asked position, held so the content covers the surface where it is
        // larger than it, and centred where it is not.
        auto hold = [&](float asked1, float origin, float extent, float side) {
            const float lo = side - m.margin - (origin + extent) * z;
            const float hi = m.margin - origin * z;
            if (lo > hi) return std::trunc((side - extent * z) / 2 - origin * z);
            return std::max(lo, std::min(hi, asked1));
        };
        return eng::Point(hold(asked.x, content.origin.x, content.size.width, surface.width),
                          hold(asked.y, content.origin.y, content.size.height, surface.height));
    }
    if (formulas) return formulaPosition(m, surface, z);
    // Centred, on whole points so the grid lines stay sharp.
    return eng::Point(std::trunc((surface.width - content.size.width * z) / 2 - content.origin.x * z),
                      std::trunc((surface.height - content.size.height * z) / 2 - content.origin.y * z));
}
