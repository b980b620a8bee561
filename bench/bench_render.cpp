// Drawing 1,000 sprites that share one texture, held by a plain node and by a sprite batch
// node. Counters: draw calls per frame (merging should make it 1 for both) and, measured in
// the same run, how much longer the same frame takes with every sprite its own draw call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/headless/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kFrameSide = 256;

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
        sprite->setPosition(eng::Point(static_cast<float>((i * 37) % kFrameSide),
                                       static_cast<float>((i * 91) % kFrameSide)));
        sprite->setRotation(static_cast<float>(i % 90));
        sprite->setOpacity(static_cast<uint8_t>(128 + i % 128));
        holder->addChild(sprite.get(), i % 3);
    }
    director->runWithScene(scene.get());
    return scene;
}

double secondsPerFrame(int frames) {
    eng::Director* director = eng::Director::getInstance();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) director->mainLoop(0);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count() / frames;
}

void runFrames(benchmark::State& state, bool batch, bool merging) {
    auto texture = makeTexture();
    auto scene = buildScene(texture.get(), batch);
    eng::Director* director = eng::Director::getInstance();
    eng::Renderer* renderer = eng::Renderer::getInstance();

    // The baseline of the same run: every sprite its own draw call.
    renderer->setMergingEnabled(false);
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
    const double perFrame = state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
    state.counters["draw_calls"] = director->getDrawCallsLastFrame();
    state.counters["sprites"] = kSprites;
    state.counters["frame_ms"] = perFrame * 1000.0;
    state.counters["one_call_each_ms"] = unmerged * 1000.0;
    state.counters["time_vs_one_call_each"] = unmerged > 0 ? perFrame / unmerged : 0;
    renderer->setMergingEnabled(true);
    director->reset();
}

void BM_PlainNodeMerged(benchmark::State& state) { runFrames(state, false, true); }
void BM_BatchNodeMerged(benchmark::State& state) { runFrames(state, true, true); }
void BM_PlainNodeOneCallEach(benchmark::State& state) { runFrames(state, false, false); }
void BM_BatchNodeOneCallEach(benchmark::State& state) { runFrames(state, true, false); }

}  // namespace

BENCHMARK(BM_PlainNodeMerged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchNodeMerged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainNodeOneCallEach)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchNodeOneCallEach)->Unit(benchmark::kMillisecond);
