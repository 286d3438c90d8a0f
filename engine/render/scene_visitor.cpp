#include "engine/render/scene_visitor.h"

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

void visitNode(Node* node, const Inherited& parent, DrawContext& context) {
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
        context.pushClip(state.transform.applyToRect({0, 0, size.width, size.height}));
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

void SceneVisitor::visit(Node* root, DrawContext& context) {
    if (root) visitNode(root, Inherited{}, context);
}

}  // namespace engine
