/*
 * Draws a panel's background as one filled rectangle over its content box, and takes the colour
 * along when properties are copied.
 */
#include "engine/ui/layout.h"

#include "engine/scene/draw_context.h"

namespace engine::ui {

Layout* Layout::create() { return createAutoreleased<Layout>(); }

Layout::Layout() { setAnchorPoint(Point(0, 0)); }

void Layout::draw(DrawContext& context, const DrawState& state) {
    if (background_.a == 0) return;
    const Size& size = getContentSize();
    context.fillRect(state, Rectangle(0, 0, size.width, size.height), background_);
}

void Layout::copyProperties(const Widget& from) {
    Widget::copyProperties(from);
    // The cast is unchecked, so `from` must be a Layout.
    background_ = static_cast<const Layout&>(from).background_;
}

}  // namespace engine::ui
