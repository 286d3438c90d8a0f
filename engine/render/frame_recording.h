#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/draw_context.h"

namespace engine {

// A frame as the scene visitor describes it: every draw (its texture at its
// pixels' version, its vertices and indices, its blending) and every clip, in
// order. Two equal recordings show the same picture on the same output, so a
// frame equal to the one on screen need not be drawn again. The recording
// holds its textures, so none can be freed and another take its place
// unnoticed.
class FrameRecording : public DrawContext {
public:
    void drawTriangles(Texture2D* texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void setAdditiveBlending(bool additive) override { additive_ = additive; }
    void pushClip(const Rectangle& worldRect) override;
    void popClip() override;

    void clear();
    // Draws the commands [from, to) into another context, in order.
    void replay(DrawContext& target, size_t from, size_t to) const;
    void replay(DrawContext& target) const { replay(target, 0, commandCount()); }

    size_t commandCount() const { return commands_.size(); }
    size_t drawCount() const { return draws_; }
    // How many leading commands the two recordings have in common.
    size_t commonPrefix(const FrameRecording& other) const;
    // Whether no clip is open before command `index`: a place where a frame
    // can be cut into what lies under and what lies over.
    bool isUnclippedBefore(size_t index) const { return index <= commands_.size() && depth_[index] == 0; }

    bool operator==(const FrameRecording& other) const {
        return commands_.size() == other.commands_.size() && commonPrefix(other) == commands_.size();
    }
    bool operator!=(const FrameRecording& other) const { return !(*this == other); }

private:
    enum class Kind { Draw, PushClip, PopClip };
    struct Command {
        Kind kind;
        RefPtr<Texture2D> texture;
        unsigned long version = 0;
        bool additive = false;
        // Where its vertices and indices start in the shared arrays, and how many.
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        Rectangle clip;
    };
    bool sameCommand(const Command& a, const FrameRecording& other, const Command& b) const;

    std::vector<Command> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    // The clip depth before each command (and after the last).
    std::vector<int> depth_{0};
    size_t draws_ = 0;
    bool additive_ = false;
};

}  // namespace engine
