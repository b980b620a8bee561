// Drawing 1,000 sprites that share one texture, held by a plain node and by a sprite batch
// node. Counters: draw calls per frame (merging should make it 1 for both) and, measured in
// the same run, how much longer the same frame takes with every sprite its own draw call.
//
// Then a board-like frame: 1,000 sprites of ten different image files in turn with 100
// filled crosses and a grid of lines among them, with the texture atlas (one call) and
// without it (each file its own texture), against one call per sprite and primitive.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/headless/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kFrameSide = 256;

// The view is made at the first call and kept for the rest of the process, so every benchmark here
// draws into the same GL context. A context that can't be created ends the program with status 1,
// since no benchmark could run without it.
eng::HeadlessGLView* sharedView() {
    static eng::RefPtr<eng::HeadlessGLView> view = [] {
        auto v = eng::makeRef<eng::HeadlessGLView>();
        v->setFrameSize(kFrameSide, kFrameSide);
        if (!v->createContext()) {
            std::fprintf(stderr, "bench_render: no headless GL context: %s\n", v->getLastError().c_str());
            std::exit(1);
        }
        return v;
    }();
    return view.get();
}

// An 8 x 8 RGBA gradient, opaque throughout. The index i ends at 63, so i * 4 ends at 252 and
// still fits a byte: red climbs from 0 to 252 while blue falls from 255 to 3.
eng::RefPtr<eng::Texture2D> makeTexture() {
    unsigned char pixels[8 * 8 * 4];
    for (int i = 0; i < 8 * 8; ++i) {
        pixels[i * 4 + 0] = static_cast<unsigned char>(i * 4);
        pixels[i * 4 + 1] = 200;
        pixels[i * 4 + 2] = 255 - static_cast<unsigned char>(i * 4);
        pixels[i * 4 + 3] = 255;
    }
    auto texture = eng::makeRef<eng::Texture2D>();
    texture->initWithData(pixels, 8, 8, true);
    return texture;
}

// A scene of kSprites sprites on one texture, under a plain node or a batch node.
eng::RefPtr<eng::Scene> buildScene(eng::Texture2D* texture, bool batch) {
    eng::Director* director = eng::Director::getInstance();
    // The director is shared by all benchmarks, so the scene of an earlier one is cleared first;
    // the view is then handed over again before the new scene runs.
    director->reset();
    director->setOpenGLView(sharedView());
    auto scene = eng::Scene::create();
    eng::RefPtr<eng::Node> holder;
    if (batch) {
        holder = eng::SpriteBatchNode::createWithTexture(texture, kSprites);
    } else {
        holder = eng::Node::create();
    }
    scene->addChild(holder.get());
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = eng::Sprite::createWithTexture(texture);
        // Both factors are odd, so the first 256 sprites get different x and different y values,
        // and from sprite 256 on the places repeat. Sprite 7, for example, lands at x = 259 % 256
        // = 3 and y = 637 % 256 = 125.
        sprite->setPosition(eng::Point(static_cast<float>((i * 37) % kFrameSide),
                                       static_cast<float>((i * 91) % kFrameSide)));
        sprite->setRotation(static_cast<float>(i % 90));
        // The sum stays within 128 to 255, so the cast loses nothing: sprite 127 gets 255 and
        // sprite 128 starts again at 128.
        sprite->setOpacity(static_cast<uint8_t>(128 + i % 128));
        holder->addChild(sprite.get(), i % 3);
    }
    director->runWithScene(scene.get());
    return scene;
}

// Mean wall time of a frame under whatever merging setting the caller has made. frames must be
// above zero, as it is the divisor.
double secondsPerFrame(int frames) {
    eng::Director* director = eng::Director::getInstance();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) director->mainLoop(0);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count() / frames;
}

// Times one scene twice: first unmerged as the baseline, then in the benchmark loop with the
// merging asked for. The setup is repeated each time the library calls the benchmark, but stays
// outside the loop.
void runFrames(benchmark::State& state, bool batch, bool merging) {
    auto texture = makeTexture();
    auto scene = buildScene(texture.get(), batch);
    eng::Director* director = eng::Director::getInstance();
    eng::Renderer* renderer = eng::Renderer::getInstance();

    // The baseline of the same run: every sprite its own draw call.
    renderer->setMergingEnabled(false);
    // One untimed frame after the switch keeps the cost of a first draw out of the baseline.
    director->mainLoop(0);
    const double unmerged = secondsPerFrame(20);

    renderer->setMergingEnabled(merging);
    director->mainLoop(0);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(0);  // draws and finishes the frame (glFinish)
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Guards the division when no iteration ran; the counter is then 0.
    const double perFrame = state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
    // Read before the director is reset below, so it is still the count of the last timed frame.
    state.counters["draw_calls"] = director->getDrawCallsLastFrame();
    state.counters["sprites"] = kSprites;
    state.counters["frame_ms"] = perFrame * 1000.0;
    state.counters["one_call_each_ms"] = unmerged * 1000.0;
    state.counters["time_vs_one_call_each"] = unmerged > 0 ? perFrame / unmerged : 0;
    // Merging is a setting of the shared renderer, so it is put back on for the benchmark that
    // runs next.
    renderer->setMergingEnabled(true);
    director->reset();
}

// Neighbouring sprites take different entries, so without the atlas the texture changes at each
// sprite. The loop that uses the list wraps at a literal 10, which has to change with its length.
const char* const kFiles[] = {"cell_ship128.png",       "cell_ship_ball128.png", "cell_ship_up128.png",
                              "cell_ship_down128.png",  "cell_ship_left128.png", "cell_ship_right128.png",
                              "cell_water128.png",      "cell_ship64.png",       "cell_water64.png",
                              "sym32.png"};

// 100 error-cross-like pairs of filled bars and a grid of 32 lines.
class PrimitivesNode : public eng::Node {
public:
    void draw() override {
        for (int i = 0; i < 100; ++i) {
            const float x = static_cast<float>((i * 23) % kFrameSide), y = static_cast<float>((i * 57) % kFrameSide);
            // The two bars are the diagonals of an 8 x 8 box at (x, y). For i = 5 the box starts
            // at (115, 29), and this bar runs from there to (123, 37).
            const eng::Point a[4] = {{x, y + 1}, {x + 1, y}, {x + 8, y + 7}, {x + 7, y + 8}};
            const eng::Point b[4] = {{x, y + 7}, {x + 1, y + 8}, {x + 8, y + 1}, {x + 7, y}};
            eng::drawSolidPoly(a, 4, eng::Color4F(0.77f, 0.06f, 0.08f, 1));
            eng::drawSolidPoly(b, 4, eng::Color4F(0.77f, 0.06f, 0.08f, 1));
        }
        eng::Point grid[64];
        for (int i = 0; i < 16; ++i) {
            // Each step adds one vertical and one horizontal line, four points in all, so 16 steps
            // fill the 64 points. c goes from 0.5 to 240.5.
            const float c = 16.0f * i + 0.5f;
            grid[4 * i] = {c, 0};
            grid[4 * i + 1] = {c, kFrameSide};
            grid[4 * i + 2] = {0, c};
            grid[4 * i + 3] = {kFrameSide, c};
        }
        eng::setDrawColor4F(0.02f, 0.25f, 0.38f, 1);
        eng::drawLines(grid, 64);
    }
};

void runMixedFiles(benchmark::State& state, bool atlas) {
    eng::FileUtils::getInstance()->setSearchPaths({std::string(NAVORA_BINARY_DIR) + "/assets"});
    // Emptied before the atlas setting changes, so that the files are loaded anew under that
    // setting instead of coming from the cache.
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::TextureCache::getInstance()->setAtlasEnabled(atlas);
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->setOpenGLView(sharedView());
    auto scene = eng::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = eng::Sprite::create(kFiles[i % 10]);
        if (!sprite) {
            state.SkipWithError("assets missing");
            return;
        }
        // Brings files of different sizes to the same drawn width of 16: a content width of 128
        // gives a scale of 0.125, one of 32 gives 0.5.
        sprite->setScale(16.0f / sprite->getContentSize().width);
        sprite->setPosition(eng::Point(static_cast<float>((i * 37) % kFrameSide),
                                       static_cast<float>((i * 91) % kFrameSide)));
        scene->addChild(sprite.get(), 0);
    }
    scene->addChild(eng::makeRef<PrimitivesNode>().get(), 0);
    director->runWithScene(scene.get());
    eng::Renderer* renderer = eng::Renderer::getInstance();

    renderer->setMergingEnabled(false);
    director->mainLoop(0);
    const double unmerged = secondsPerFrame(10);
    // Has to be read here, because the next frame is drawn merged and replaces the count.
    const unsigned unmergedCalls = director->getDrawCallsLastFrame();
    renderer->setMergingEnabled(true);
    director->mainLoop(0);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(0);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perFrame = state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
    state.counters["draw_calls"] = director->getDrawCallsLastFrame();
    state.counters["one_call_each_calls"] = unmergedCalls;
    state.counters["frame_ms"] = perFrame * 1000.0;
    state.counters["one_call_each_ms"] = unmerged * 1000.0;
    state.counters["time_vs_one_call_each"] = unmerged > 0 ? perFrame / unmerged : 0;
    director->reset();
    // Textures loaded under this run's setting are dropped before the atlas is turned back on, so
    // a later run doesn't pick them up.
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::TextureCache::getInstance()->setAtlasEnabled(true);
}

void BM_MixedFilesAndPrimitivesAtlas(benchmark::State& state) { runMixedFiles(state, true); }
void BM_MixedFilesAndPrimitivesOwnTextures(benchmark::State& state) { runMixedFiles(state, false); }

void BM_PlainNodeMerged(benchmark::State& state) { runFrames(state, false, true); }
void BM_BatchNodeMerged(benchmark::State& state) { runFrames(state, true, true); }
// With merging off in the loop as well, both measurements draw the same way, so
// time_vs_one_call_each should come out near 1 and shows the noise of the comparison.
void BM_PlainNodeOneCallEach(benchmark::State& state) { runFrames(state, false, false); }
void BM_BatchNodeOneCallEach(benchmark::State& state) { runFrames(state, true, false); }

}  // namespace

// The unit applies to the library's own time columns; the counters ending in _ms are converted by
// hand.
BENCHMARK(BM_PlainNodeMerged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchNodeMerged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainNodeOneCallEach)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchNodeOneCallEach)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedFilesAndPrimitivesAtlas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedFilesAndPrimitivesOwnTextures)->Unit(benchmark::kMillisecond);
