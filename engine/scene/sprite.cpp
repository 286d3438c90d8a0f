/*
 * Shows a texture, or part of one, as a quad. The init overloads build on each other and pass
 * through setTexture to setTextureRect, which sets the content size from the rectangle. Drawing
 * stretches that rectangle over whatever the content size is by then.
 */
#include "engine/scene/sprite.h"

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/draw_context.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& path) { return createAutoreleased<Sprite>(path); }

Sprite* Sprite::createWithTexture(Texture2D* texture) { return createAutoreleased<Sprite>(texture); }

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rectangle& rect) {
    return createAutoreleased<Sprite>(texture, rect);
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& path) {
    if (!init()) return false;
    setTexture(path);
    return true;
}

bool Sprite::init(Texture2D* texture) {
    if (!init()) return false;
    if (!texture) log("Sprite: no texture given, the sprite stays empty");
    setTexture(texture);
    return true;
}

bool Sprite::init(Texture2D* texture, const Rectangle& rect) {
    if (!init(texture)) return false;
    // Must follow the texture, since setTexture resets the rectangle to the whole picture. Without
    // a texture the rectangle is ignored and the size stays 0.
    if (texture) setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    setTextureRect(texture ? Rectangle({0, 0}, texture->getContentSize()) : Rectangle());
}

void Sprite::setTexture(const std::string& path) { setTexture(TextureCache::getInstance()->addImage(path)); }

// Overwrites any content size set earlier, so a custom size has to be set after this call.
void Sprite::setTextureRect(const Rectangle& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(DrawContext& context, const DrawState& state) {
    if (!texture_) return;
    const Size& size = getContentSize();
    context.drawTexturedQuad(state, texture_.get(), rect_, {0, 0, size.width, size.height}, flippedX_, flippedY_);
}

}  // namespace engine
