#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

namespace engine {

// A gauge that shows part of a picture: radial, the shown part a pie slice
// from 12 o'clock clockwise, its angle percentage / 100 of the full turn.
// Values above 100 draw the whole picture and values below 0 nothing; the
// value reads back as it was set.
class ProgressTimer : public Node {
public:
    enum class Type { Radial };

    static ProgressTimer* create(Texture2D* texture);
    // The picture through the texture cache.
    static ProgressTimer* create(const std::string& picture);

    using Node::init;
    bool init(Texture2D* texture);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setPercentage(double percentage) { percentage_ = percentage; }
    double getPercentage() const { return percentage_; }
    Texture2D* getTexture() const { return texture_.get(); }

    void draw(DrawContext& context, const DrawState& state) override;

private:
    RefPtr<Texture2D> texture_;
    Type type_ = Type::Radial;
    double percentage_ = 0;
};

}  // namespace engine
