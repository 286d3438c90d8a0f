/*
 * Stores a frame's draw and clip calls as a list of commands, which can be compared with another
 * frame's and replayed, in whole or in part, into another DrawContext. Draws copy their geometry
 * into two shared arrays and keep offsets into them; blending is no command of its own but is
 * stamped on each draw. Calls append, so clear() has to come before a new frame is recorded.
 */
#include "engine/render/frame_recording.h"

#include <cstring>

namespace engine {

namespace {

bool sameVertices(const DrawVertex* a, const DrawVertex* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (a[i].position != b[i].position || a[i].texCoord != b[i].texCoord || !(a[i].color == b[i].color)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void FrameRecording::clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    // One entry more than commands_, so depth_.back() is valid even when empty: push, draw, pop
    // gives 0, 1, 1, 0.
    depth_.assign(1, 0);
    draws_ = 0;
    additive_ = false;
}

void FrameRecording::drawTriangles(Texture2D* texture, const DrawVertex* vertices, int vertexCount,
                                   const int* indices, int indexCount) {
    if (!vertices || vertexCount <= 0) return;
    Command c{Kind::Draw, texture, texture ? texture->getVersion() : 0, additive_};
    // An offset, not a pointer, because vertices_ may move as it grows. The indices stay relative
    // to this draw's first vertex, as replay() passes that vertex's address.
    c.firstVertex = vertices_.size();
    c.vertexCount = static_cast<size_t>(vertexCount);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    c.firstIndex = indices_.size();
    if (indices && indexCount > 0) {
        c.indexCount = static_cast<size_t>(indexCount);
        indices_.insert(indices_.end(), indices, indices + indexCount);
    }
    commands_.push_back(std::move(c));
    depth_.push_back(depth_.back());
    ++draws_;
}

void FrameRecording::pushClip(const Rectangle& worldRect) {
    Command c{Kind::PushClip};
    c.clip = worldRect;
    commands_.push_back(std::move(c));
    depth_.push_back(depth_.back() + 1);
}

void FrameRecording::popClip() {
    commands_.push_back(Command{Kind::PopClip});
    // An unmatched pop stays at depth 0 instead of going negative.
    depth_.push_back(depth_.back() > 0 ? depth_.back() - 1 : 0);
}

void FrameRecording::replay(DrawContext& target, size_t from, size_t to) const {
    for (size_t i = from; i < to && i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        switch (c.kind) {
            case Kind::Draw:
                target.setAdditiveBlending(c.additive);
                target.drawTriangles(c.texture.get(), &vertices_[c.firstVertex], static_cast<int>(c.vertexCount),
                                     c.indexCount ? &indices_[c.firstIndex] : nullptr,
                                     static_cast<int>(c.indexCount));
                break;
            case Kind::PushClip: target.pushClip(c.clip); break;
            case Kind::PopClip: target.popClip(); break;
        }
    }
    // Leaves the target in normal blending, whatever the last draw used.
    target.setAdditiveBlending(false);
}

bool FrameRecording::sameCommand(const Command& a, const FrameRecording& other, const Command& b) const {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case Kind::Draw:
            // The counts are compared before the contents, so neither comparison reads past the
            // other recording's arrays.
            return a.texture.get() == b.texture.get() && a.version == b.version && a.additive == b.additive &&
                   a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
                   sameVertices(&vertices_[a.firstVertex], &other.vertices_[b.firstVertex], a.vertexCount) &&
                   (a.indexCount == 0 || std::memcmp(&indices_[a.firstIndex], &other.indices_[b.firstIndex],
                                                     a.indexCount * sizeof(int)) == 0);
        case Kind::PushClip: return a.clip == b.clip;
        case Kind::PopClip: return true;
    }
    return false;
}

size_t FrameRecording::commonPrefix(const FrameRecording& other) const {
    size_t n = std::min(commands_.size(), other.commands_.size());
    for (size_t i = 0; i < n; ++i) {
        if (!sameCommand(commands_[i], other, other.commands_[i])) return i;
    }
    // No difference found: with 5 and 7 commands the result is 5.
    return n;
}

}  // namespace engine
