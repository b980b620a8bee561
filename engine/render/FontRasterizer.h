#pragma once
// Draws text into an image with FreeType: lines broken at '\n' and, inside a box, at spaces
// between words; aligned in the box; shadow below the stroke below the fill.
#include <string>

#include "engine/render/FontDefinition.h"
#include "engine/render/Image.h"

namespace eng {

class FontRasterizer {
public:
    // A premultiplied image of the text, or null when the font cannot be loaded or the text
    // has no size. Glyphs that do not fit the box are cut at its edges.
    static RefPtr<Image> renderText(const std::string& text, const FontDefinition& definition);
    // Closes every font file opened so far.
    static void purgeFonts();
};

}  // namespace eng
