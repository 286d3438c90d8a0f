#include "engine/render/scene_visitor.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/scene/draw_context.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// What a node passes down: its transform, and the opacity and colour its
// children inherit (its displayed values where it cascades, else neutral).
struct Inherited {
    AffineTransform transform;
    float opacity = 1;
    float r = 1, g = 1, b = 1;
};

// An axis-aligned box as its four edges.
struct Bounds {
    float minX, minY, maxX, maxY;

    static Bounds of(const Rectangle& r) { return {r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY()}; }
    static Bounds everywhere() {
        const float big = std::numeric_limits<float>::max();
        return {-big, -big, big, big};
    }
    Bounds grown(float by) const { return {minX - by, minY - by, maxX + by, maxY + by}; }
    Bounds meet(const Bounds& o) const {
        return {std::max(minX, o.minX), std::max(minY, o.minY), std::min(maxX, o.maxX), std::min(maxY, o.maxY)};
    }
    bool overlaps(const Bounds& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
};

// Passes draws on to the real context, dropping those wholly outside what
// can be seen: the screen, narrowed by every clip in force.
class CullingContext : public DrawContext {
public:
    CullingContext(DrawContext& target, const Bounds& screen, float margin) : target_(target), margin_(margin) {
        seen_.push_back(screen);
    }

    bool sees(const Bounds& box) const { return box.overlaps(seen_.back()); }

    void drawTriangles(Texture2D* texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override {
        if (vertexCount <= 0) return;
        const Point& first = vertices[0].position;
        Bounds box{first.x, first.y, first.x, first.y};
        for (int i = 1; i < vertexCount; ++i) {
            const Point& p = vertices[i].position;
            box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
        }
        if (sees(box)) target_.drawTriangles(texture, vertices, vertexCount, indices, indexCount);
    }
    void setAdditiveBlending(bool additive) override { target_.setAdditiveBlending(additive); }
    void pushClip(const Rectangle& worldRect) override {
        seen_.push_back(seen_.back().meet(Bounds::of(worldRect).grown(margin_)));
        target_.pushClip(worldRect);
    }
    void popClip() override {
        if (seen_.size() > 1) seen_.pop_back();
        target_.popClip();
    }

private:
    DrawContext& target_;
    float margin_;
    std::vector<Bounds> seen_;
};

void visitNode(Node* node, const Inherited& parent, CullingContext& context) {
    if (!node->isVisible()) return;

    DrawState state;
    state.transform = parent.transform * node->getNodeToParentTransform();
    state.opacity = parent.opacity * (node->getOpacity() / 255.0f);
    const Color3B& own = node->getColor();
    float r = parent.r * own.r / 255.0f, g = parent.g * own.g / 255.0f, b = parent.b * own.b / 255.0f;
    auto channel = [](float v) { return static_cast<unsigned char>(v * 255.0f + 0.5f); };
    state.color = Color3B(channel(r), channel(g), channel(b));

    Inherited forChildren;
    forChildren.transform = state.transform;
    if (node->isCascadeOpacityEnabled()) forChildren.opacity = state.opacity;
    if (node->isCascadeColorEnabled()) {
        forChildren.r = r;
        forChildren.g = g;
        forChildren.b = b;
    }

    bool clip = node->clipsChildren();
    if (clip) {
        const Size& size = node->getContentSize();
        Rectangle box = state.transform.applyToRect({0, 0, size.width, size.height});
        // Everything below is cut to the box: none of it can show.
        if (!context.sees(Bounds::of(box))) return;
        context.pushClip(box);
    }
    // Drawing never changes the tree, so the list can be walked as it is.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        visitNode(children.at(i), forChildren, context);
    }
    node->draw(context, state);
    // A node that switched to additive blending affects no other node.
    context.setAdditiveBlending(false);
    for (; i < children.size(); ++i) visitNode(children.at(i), forChildren, context);
    if (clip) context.popClip();
}

}  // namespace

void SceneVisitor::visit(Node* root, DrawContext& context, const Rectangle& screen, float margin) {
    if (!root) return;
    CullingContext culling(context, Bounds::of(screen).grown(margin), margin);
    visitNode(root, Inherited{}, culling);
}

void SceneVisitor::visit(Node* root, DrawContext& context) {
    if (!root) return;
    CullingContext culling(context, Bounds::everywhere(), 0);
    visitNode(root, Inherited{}, culling);
}

}  // namespace engine
