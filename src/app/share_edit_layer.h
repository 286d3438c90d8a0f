#pragma once

#include <string>

#include "engine/scene/layer.h"

// Receives the text once editing ends.
class ShareEditLayerDelegate {
public:
    virtual void editFinished(const std::string& text) = 0;
    virtual ~ShareEditLayerDelegate() = default;
};

// A text-entry layer over the platform's text-input dialog: it opens the
// dialog, passes the entered text to its delegate and removes itself.
class ShareEditLayer : public engine::Layer {
public:
    static ShareEditLayer* create(const std::string& text);
    bool init(const std::string& text);

    void setDelegate(ShareEditLayerDelegate* delegate) { delegate_ = delegate; }
    void beginEdit();
    void endEdit();
    void editDidEnd(const std::string& text) { text_ = text; }
    bool shouldEditChange(int) { return true; }
    void editDidChange(int) {}

private:
    int maxLength_ = 0;
    ShareEditLayerDelegate* delegate_ = nullptr;
    std::string text_;
};
