#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

namespace engine {

// A picture on screen, anchored at its middle. Its content size is the
// picture's (or the sub-rectangle's) size in pixels, one design unit each;
// setting a texture resizes it and keeps anchor, scale, rotation and look.
class Sprite : public Node {
public:
    // Empty: no texture, content size 0 (a container).
    static Sprite* create();
    // Through the texture cache; a missing picture gives the fallback texture.
    static Sprite* create(const std::string& path);
    static Sprite* createWithTexture(Texture2D* texture);
    // A sub-rectangle of the texture, in pixels, origin top-left.
    static Sprite* createWithTexture(Texture2D* texture, const Rectangle& rect);

    bool init() override;
    bool init(const std::string& path);
    bool init(Texture2D* texture);
    bool init(Texture2D* texture, const Rectangle& rect);

    // Null gives an empty sprite again.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& path);
    Texture2D* getTexture() const { return texture_.get(); }
    void setTextureRect(const Rectangle& rect);
    const Rectangle& getTextureRect() const { return rect_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    void draw(DrawContext& context, const DrawState& state) override;

private:
    RefPtr<Texture2D> texture_;
    Rectangle rect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
