#pragma once
// Packs small images into a few large textures ("pages") at load time, so that sprites of
// different image files share one GL texture and the renderer can send them in one draw call.
//
// What a caller gets for an image is a region texture (Texture2D::initAsRegion): it keeps the
// image's own size, file name and texel coordinates, so nodes, their content sizes and texture
// rectangles look exactly as with a texture of its own; only the GL name and the texture
// coordinates the renderer sends point into the page.
//
// Every image is framed by a gutter of its own edge pixels repeated, so that linear filtering
// at the edge of a region never picks up a neighbour. Page 0 also holds a block of white
// texels: the drawing primitives fill with it, so that filled shapes and lines ride in the
// same draw call as the sprites around them.
//
// Depends on: Texture2D, Image, GLStateCache (context generations).
#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace eng {

class TextureAtlas {
public:
    static constexpr int kPageSize = 1024;
    // Larger images keep textures of their own: they would fill a page alone.
    static constexpr int kMaxImageSide = 256;
    // Repeated edge pixels around every image.
    static constexpr int kGutter = 2;

    // A region texture holding the image, or null when the image does not belong in a page
    // (too large, empty, or with straight alpha while pages are premultiplied).
    RefPtr<Texture2D> addImage(Image* image, const std::string& path);

    // The GL name of page 0 and texture coordinates inside its white block (made on first
    // use; made again when the page's GL texture belongs to an older context).
    bool getSolidTexel(GLuint* name, float* u, float* v);

    size_t getPageCount() const { return pages_.size(); }
    Texture2D* getPage(size_t index) const;

    // Forgets every page. Region textures still held keep their page alive.
    void clear();

private:
    struct Page {
        RefPtr<Texture2D> texture;
        // Shelf packing: images go left to right on the current shelf; a new shelf starts
        // above the tallest image of the previous one.
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
    };

    bool newPage();
    // Finds room for a w x h block (gutter included) in a page; false when no page has room.
    bool reserve(int w, int h, size_t* page, int* x, int* y);
    bool ensureCurrent(Page& page);

    std::vector<Page> pages_;
};

}  // namespace eng
