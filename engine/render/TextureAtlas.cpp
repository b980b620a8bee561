/*
 * Places images on shelves in 1024 x 1024 pages and hands them out as region textures. addImage()
 * reserves a framed block, adding a page if none has room, writes the pixels through the page's
 * updateRegion() and wraps the inner rectangle as a region. Each page keeps a copy of its pixels,
 * so a page lost with its context returns with the images already packed.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>

#include "engine/render/GLStateCache.h"

namespace eng {
namespace {

// The white block of page 0: 8 x 8 texels at the page's corner. Primitives sample its centre,
// far from any neighbour, whatever the filtering.
constexpr int kSolidBlockSide = 8;

}  // namespace

Texture2D* TextureAtlas::getPage(size_t index) const {
    return index < pages_.size() ? pages_[index].texture.get() : nullptr;
}

// The next page made is page 0 again and gets its own white block. A name obtained earlier from
// getSolidTexel() may be deleted along with its page, so it has to be asked for again.
void TextureAtlas::clear() { pages_.clear(); }

bool TextureAtlas::newPage() {
    RefPtr<Image> blank = Image::create(kPageSize, kPageSize, Color4B(0, 0, 0, 0));
    if (!blank) return false;
    blank->setPremultipliedAlpha(true);
    // The block is drawn before initWithData() takes its copy, so it also comes back on a reload.
    if (pages_.empty()) {
        for (int y = 0; y < kSolidBlockSide; ++y) {
            for (int x = 0; x < kSolidBlockSide; ++x) blank->setPixel(x, y, Color4B(255, 255, 255, 255));
        }
    }
    RefPtr<Texture2D> texture = makeRef<Texture2D>();
    if (!texture->initWithData(blank->getData(), kPageSize, kPageSize, true)) return false;
    Page page;
    page.texture = texture;
    // Starts packing to the right of the white block so that no image overwrites it. This test,
    // like the one above, must precede push_back().
    if (pages_.empty()) {
        page.shelfX = kSolidBlockSide;
        page.shelfHeight = kSolidBlockSide;
    }
    pages_.push_back(page);
    return true;
}

// Tries pages from the oldest, so smaller images can still fill room left in earlier ones. On a
// fresh page 0, a 104 x 54 block lands at (8, 0) and leaves shelfX at 112 and shelfHeight at 54.
bool TextureAtlas::reserve(int w, int h, size_t* pageIndex, int* x, int* y) {
    for (size_t i = 0; i < pages_.size(); ++i) {
        Page& page = pages_[i];
        // On the current shelf.
        if (page.shelfX + w <= kPageSize && page.shelfY + std::max(page.shelfHeight, h) <= kPageSize) {
            *pageIndex = i;
            *x = page.shelfX;
            *y = page.shelfY;
            page.shelfX += w;
            page.shelfHeight = std::max(page.shelfHeight, h);
            return true;
        }
        // On a new shelf above it.
        const int nextShelf = page.shelfY + page.shelfHeight;
        // The open shelf is closed for good here: whatever width it had left is not used again.
        if (w <= kPageSize && nextShelf + h <= kPageSize) {
            page.shelfY = nextShelf;
            page.shelfX = w;
            page.shelfHeight = h;
            *pageIndex = i;
            *x = 0;
            *y = nextShelf;
            return true;
        }
    }
    return false;
}

bool TextureAtlas::ensureCurrent(Page& page) {
    Texture2D* texture = page.texture.get();
    if (texture->isNameCurrent()) return true;
    return texture->reload();
}

RefPtr<Texture2D> TextureAtlas::addImage(Image* image, const std::string& path) {
    // The page has one blending mode for all its regions, so straight alpha cannot be mixed in.
    if (!image || !image->isPremultipliedAlpha()) return nullptr;
    const int w = image->getWidth(), h = image->getHeight();
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return nullptr;
    const int blockW = w + 2 * kGutter, blockH = h + 2 * kGutter;

    size_t pageIndex = 0;
    int x = 0, y = 0;
    if (!reserve(blockW, blockH, &pageIndex, &x, &y)) {
        // The largest block is 256 + 2 * 2 = 260 texels a side, which fits any new page, even
        // beside the white block.
        if (!newPage() || !reserve(blockW, blockH, &pageIndex, &x, &y)) return nullptr;
    }
    // Taken only after newPage(), whose push_back() may move the pages and leave an earlier
    // reference dangling.
    Page& page = pages_[pageIndex];
    if (!ensureCurrent(page)) return nullptr;

    // The image framed by copies of its edge pixels.
    std::vector<uint8_t> block(static_cast<size_t>(blockW) * blockH * 4);
    const uint8_t* src = image->getData();
    for (int by = 0; by < blockH; ++by) {
        // Clamping repeats the edges: for h = 3, by from 0 to 6 reads source rows 0, 0, 0, 1, 2,
        // 2, 2.
        const int sy = std::min(std::max(by - kGutter, 0), h - 1);
        for (int bx = 0; bx < blockW; ++bx) {
            const int sx = std::min(std::max(bx - kGutter, 0), w - 1);
            const uint8_t* from = src + (static_cast<size_t>(sy) * w + sx) * 4;
            std::copy(from, from + 4, &block[(static_cast<size_t>(by) * blockW + bx) * 4]);
        }
    }
    if (!page.texture->updateRegion(x, y, blockW, blockH, block.data())) return nullptr;

    RefPtr<Texture2D> region = makeRef<Texture2D>();
    // The region skips the gutter: a block at (8, 0) gives a region at (10, 2).
    if (!region->initAsRegion(page.texture.get(), x + kGutter, y + kGutter, w, h, path)) {
        return nullptr;
    }
    return region;
}

// The centre of the block is texel 4, so both coordinates are 4/1024. The page is made current
// first because the name returned must belong to the present context.
bool TextureAtlas::getSolidTexel(GLuint* name, float* u, float* v) {
    if (pages_.empty() && !newPage()) return false;
    Page& page = pages_.front();
    if (!ensureCurrent(page)) return false;
    *name = page.texture->getName();
    *u = *v = (kSolidBlockSide / 2.0f) / static_cast<float>(kPageSize);
    return true;
}

}  // namespace eng
