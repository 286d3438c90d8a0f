#pragma once

#include "engine/ui/widget.h"

namespace engine::ui {

// A panel: a plain widget that groups others, with an optional flat
// background colour over its content box. Its anchor is the bottom-left.
class Layout : public Widget {
public:
    static Layout* create();
    Layout();

    // Alpha 0 (the default) draws nothing.
    void setBackgroundColor(const Color4B& color) { background_ = color; }
    const Color4B& getBackgroundColor() const { return background_; }

    void draw(DrawContext& context, const DrawState& state) override;

protected:
    Widget* createCloneInstance() const override { return Layout::create(); }
    void copyProperties(const Widget& from) override;

private:
    Color4B background_{0, 0, 0, 0};
};

}  // namespace engine::ui
