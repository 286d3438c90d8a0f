#pragma once

#include "engine/base/geometry.h"

namespace engine {

class DrawContext;
class Node;

// Walks a node tree in draw order and asks each node to draw itself: children
// by z, then arrival (children below z 0 before their parent, the rest after
// it), each with its full transform to design space and its cascaded opacity
// and colour. Hidden nodes are skipped with their subtrees; a node that clips
// its children clips them (and itself) to its content box.
//
// Nothing that would land wholly outside the screen or the clip in force is
// drawn: each draw's bounds (the box around its triangles, whatever node
// made them: sprites, texts, particles, trails) are checked against them, and
// a clipping node whose box lies outside them is skipped with its subtree.
class SceneVisitor {
public:
    // The screen in design coordinates, grown by `margin` design units on
    // every side (at least what a pixel spans: a renderer rounds clips
    // outwards to whole pixels).
    static void visit(Node* root, DrawContext& context, const Rectangle& screen, float margin);
    // Without a screen: only clips cull.
    static void visit(Node* root, DrawContext& context);
};

}  // namespace engine
