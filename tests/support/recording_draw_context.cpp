/*
 * Stores each draw call as a batch that the query methods later walk. Indices count from the start
 * of their own batch, so they do not fit the joined list from vertices().
 */
#include "support/recording_draw_context.h"

#include <cmath>

#include "engine/scene/node.h"

namespace testing_support {

void RecordingDrawContext::drawTriangles(engine::Texture2D* texture, const engine::DrawVertex* vertices,
                                         int vertexCount, const int* indices, int indexCount) {
    // The arrays are copied, so the caller may reuse its buffers; the texture is kept as a bare
    // pointer.
    batches_.push_back({texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}, additive_});
}

std::vector<engine::DrawVertex> RecordingDrawContext::vertices() const {
    std::vector<engine::DrawVertex> all;
    for (const Batch& b : batches_) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    return all;
}

size_t RecordingDrawContext::triangleCount() const {
    size_t n = 0;
    for (const Batch& b : batches_) n += b.indices.size() / 3;
    return n;
}

double RecordingDrawContext::triangleArea() const {
    double area = 0;
    for (const Batch& b : batches_) {
        // Indices left over after the last full three are skipped, as in triangleCount().
        for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
            const engine::Point& p = b.vertices[b.indices[i]].position;
            const engine::Point& q = b.vertices[b.indices[i + 1]].position;
            const engine::Point& r = b.vertices[b.indices[i + 2]].position;
            // Half the cross product of two edges; abs makes the winding irrelevant. For (0,0),
            // (4,0), (0,3) it is 12 / 2 = 6.
            area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        }
    }
    return area;
}

void drawNode(engine::Node* node, engine::DrawContext& context) {
    engine::DrawState state;
    state.transform = node->getNodeToWorldTransform();
    // Scales 0..255 to 0..1, so 51 becomes 0.2.
    state.opacity = node->getDisplayedOpacity() / 255.0f;
    state.color = node->getDisplayedColor();
    node->draw(context, state);
}

}  // namespace testing_support
