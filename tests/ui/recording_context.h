#pragma once

#include <cmath>
#include <vector>

#include "engine/render/texture_2d.h"
#include "engine/scene/draw_context.h"

// Keeps every quad a node draws: its texture, the picture's pixels it shows
// and where (in the node's space when the state is the identity).
class RecordingContext : public engine::DrawContext {
public:
    struct Quad {
        engine::Texture2D* texture;
        engine::Rectangle source;  // pixels, origin top-left
        engine::Rectangle target;
        engine::Color4B color;
    };

    void drawTriangles(engine::Texture2D* texture, const engine::DrawVertex* v, int vertexCount, const int*,
                       int) override {
        if (vertexCount != 4) return;
        float w = texture ? static_cast<float>(texture->getPixelsWide()) : 1;
        float h = texture ? static_cast<float>(texture->getPixelsHigh()) : 1;
        // Corners: bottom-left, bottom-right, top-right, top-left. Pixels come
        // back whole from the texture coordinates.
        auto px = [](float v) { return std::round(v * 100) / 100; };
        quads.push_back({texture,
                         {px(v[3].texCoord.x * w), px(v[3].texCoord.y * h), px((v[1].texCoord.x - v[3].texCoord.x) * w),
                          px((v[1].texCoord.y - v[3].texCoord.y) * h)},
                         {v[0].position, engine::Size(v[2].position.x - v[0].position.x,
                                                      v[2].position.y - v[0].position.y)},
                         v[0].color});
    }
    void setAdditiveBlending(bool) override {}
    void pushClip(const engine::Rectangle&) override {}
    void popClip() override {}

    // Draws one node alone, in its own space.
    void drawNode(engine::Node* node) {
        quads.clear();
        node->draw(*this, engine::DrawState{});
    }

    std::vector<Quad> quads;
};
