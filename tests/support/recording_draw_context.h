#pragma once

#include <vector>

#include "engine/scene/draw_context.h"

namespace engine {
class Node;
}

namespace testing_support {

// A DrawContext that keeps what nodes ask it to draw, for tests that check a
// node's drawing without a real renderer.
class RecordingDrawContext : public engine::DrawContext {
public:
    struct Batch {
        engine::Texture2D* texture = nullptr;
        std::vector<engine::DrawVertex> vertices;
        std::vector<int> indices;
        bool additive = false;
    };

    void drawTriangles(engine::Texture2D* texture, const engine::DrawVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void setAdditiveBlending(bool additive) override { additive_ = additive; }
    void pushClip(const engine::Rectangle&) override {}
    void popClip() override {}

    const std::vector<Batch>& batches() const { return batches_; }
    // Every vertex of every batch, in order.
    std::vector<engine::DrawVertex> vertices() const;
    size_t triangleCount() const;
    // The area all triangles cover, in world units (overlaps counted twice).
    double triangleArea() const;
    bool isAdditive() const { return additive_; }
    void clear() { batches_.clear(); }

private:
    std::vector<Batch> batches_;
    bool additive_ = false;
};

// Draws one node (not its children) as the renderer would: with its world
// transform and its displayed opacity and colour.
void drawNode(engine::Node* node, engine::DrawContext& context);

}  // namespace testing_support
