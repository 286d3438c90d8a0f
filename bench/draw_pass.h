#pragma once

// A draw pass without a GPU: every visible node draws as the renderer would
// have it draw (labels render their text, particles build their quads), and
// the triangles are only counted. What a frame costs the main thread before
// the upload.
#include "engine/render/scene_visitor.h"
#include "engine/scene/draw_context.h"

namespace bench_support {

class CountingDrawContext : public engine::DrawContext {
public:
    void drawTriangles(engine::Texture2D*, const engine::DrawVertex*, int, const int*, int indexCount) override {
        triangles += indexCount / 3;
    }
    void setAdditiveBlending(bool) override {}
    void pushClip(const engine::Rectangle&) override {}
    void popClip() override {}

    long triangles = 0;
};

inline long drawOnce(engine::Node* root) {
    CountingDrawContext context;
    engine::SceneVisitor::visit(root, context);
    return context.triangles;
}

}  // namespace bench_support
