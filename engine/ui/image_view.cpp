#include "engine/ui/image_view.h"

namespace engine::ui {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& path) { return createAutoreleased<ImageView>(path); }

bool ImageView::init(const std::string& path) {
    loadTexture(path);
    return true;
}

void ImageView::loadTexture(const std::string& path) {
    picture_.load(path);
    if (!customSize_) Node::setContentSize(picture_.getSize());
}

void ImageView::setContentSize(const Size& size) {
    customSize_ = true;
    Node::setContentSize(size);
}

void ImageView::draw(DrawContext& context, const DrawState& state) {
    const Size& size = getContentSize();
    picture_.draw(context, state, Rectangle(0, 0, size.width, size.height));
}

void ImageView::copyProperties(const Widget& from) {
    Widget::copyProperties(from);
    const auto& other = static_cast<const ImageView&>(from);
    picture_ = other.picture_;
    customSize_ = other.customSize_;
    Node::setContentSize(other.getContentSize());
}

}  // namespace engine::ui
