/*
 * Shows a single picture stretched over the widget's content size, with loading and drawing left
 * to the picture member.
 */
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
    // Passes on the new picture's size as the natural size only, so a size set explicitly can
    // persist.
    setNaturalSize(picture_.getSize());
}

void ImageView::draw(DrawContext& context, const DrawState& state) {
    const Size& size = getContentSize();
    picture_.draw(context, state, Rectangle(0, 0, size.width, size.height));
}

void ImageView::copyProperties(const Widget& from) {
    Widget::copyProperties(from);
    // The source must be an ImageView, since the cast isn't checked.
    picture_ = static_cast<const ImageView&>(from).picture_;
}

}  // namespace engine::ui
