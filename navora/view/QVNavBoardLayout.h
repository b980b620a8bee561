#pragma once
// Where the ship board and its ships panel go on a surface of any size: plain arithmetic over
// the board's measures, with no scene, so a host or a test can ask it directly.
//
// Lengths in board points: the grid spans x 0..cols * cell and y 0..rows * cell, the row
// clues stand right of it and the column clues below it (one cell each), and the panel's rows
// start one gap below the column clues at x = gap / 2 (their home). A layout is a scale, the
// layer's position on the surface, and an offset of the panel from its home.
//
// Two rules place them:
// - The device's own formulas (the panel below the board on phones and portrait tablets,
//   beside it on landscape tablets). They are kept wherever they fit: both the board with its
//   clues and the panel inside the surface and apart, at the scale the view will use (the
//   formula's zoom held at the view's largest).
// - Otherwise, and on every phone in landscape, the fitted layout: the panel below the board
//   on a portrait surface and beside it (right, or left for left-handed players) on a
//   landscape one, the two together scaled to fit within the margins and centred.
//
// A scale above the fitting one (a player's pinch on a large board) keeps the content over
// the surface: the asked position is held so that no margin opens at an edge the content
// passes, and content smaller than the surface along an axis stays centred there.
#include "engine/base/Geometry.h"

struct QVNavBoardMeasures {
    int rows = 0;
    int cols = 0;
    float cell = 0;         // cell size
    float gap = 0;          // between panel ships and panel rows
    float panelWidth = 0;   // the widest panel row
    int panelRows = 0;      // distinct ship lengths (0: no panel)
    int maxShip = 0;        // the longest ship
    float margin = 0;       // the view's margin
    float maxScale = 0;     // the largest scale the view takes (0: none)
    bool tablet = false;
    bool leftHanded = false;
};

struct QVNavBoardLayout {
    bool formulas = false;  // the device's formulas (false: the fitted layout)
    bool beside = false;    // the panel beside the board (false: below it)
    float scale = 1;        // the fitting scale
    eng::Point panelOffset; // the panel's offset from its home, in board points

    // The layout for a surface.
    static QVNavBoardLayout forSurface(const QVNavBoardMeasures& m, const eng::Size& surface);
    // The layer's position at `scale` (the fitting scale or another), with `asked` the
    // position a pan or zoom asks for (used only above the fitting scale).
    eng::Point positionAt(const QVNavBoardMeasures& m, const eng::Size& surface, float scale,
                          const eng::Point& asked) const;

    // In board points: the grid with its clues, and the panel where this layout puts it
    // (empty without panel rows).
    static eng::Rect boardRect(const QVNavBoardMeasures& m);
    eng::Rect panelRect(const QVNavBoardMeasures& m) const;
    // A board-point rectangle on the surface for a layer at `position` and `scale`.
    static eng::Rect onSurface(const eng::Rect& r, const eng::Point& position, float scale);
};
