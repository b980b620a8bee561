#pragma once
// How a text texture is drawn: font file and size, the box and the alignment in it, the fill
// colour, and an optional shadow and stroke.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalTextAlignment { Top = 0, Center = 1, Bottom = 2 };

struct FontShadow {
    bool shadowEnabled = false;
    Size shadowOffset;          // in pixels, y up
    float shadowBlur = 0;       // blur radius in pixels
    float shadowOpacity = 0;    // 0 to 1
};

struct FontStroke {
    bool strokeEnabled = false;
    Color3B strokeColor = colors::kWhite;
    float strokeSize = 0;       // outline width in pixels
};

struct FontDefinition {
    std::string fontName;       // a font file (through FileUtils' search paths)
    int fontSize = 12;          // pixels per em
    Size dimensions;            // the box; zero: as large as the text
    TextAlignment alignment = TextAlignment::Center;
    VerticalTextAlignment vertAlignment = VerticalTextAlignment::Top;
    Color3B fontFillColor = colors::kWhite;
    FontShadow shadow;
    FontStroke stroke;
};

}  // namespace eng
