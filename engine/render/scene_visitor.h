#pragma once

namespace engine {

class DrawContext;
class Node;

// Walks a node tree in draw order and asks each node to draw itself: children
// by z, then arrival (children below z 0 before their parent, the rest after
// it), each with its full transform to design space and its cascaded opacity
// and colour. Hidden nodes are skipped with their subtrees; a node that clips
// its children clips them (and itself) to its content box.
class SceneVisitor {
public:
    static void visit(Node* root, DrawContext& context);
};

}  // namespace engine
