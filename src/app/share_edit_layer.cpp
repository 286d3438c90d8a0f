#include "app/share_edit_layer.h"

#include "engine/base/ref.h"
#include "engine/platform/text_input_dialog.h"

ShareEditLayer* ShareEditLayer::create(const std::string& text) {
    return engine::createAutoreleased<ShareEditLayer>(text);
}

bool ShareEditLayer::init(const std::string& text) {
    if (!engine::Layer::init()) return false;
    text_ = text;
    maxLength_ = 0;
    return true;
}

void ShareEditLayer::beginEdit() {
    // The dialog may complete inside this call, and endEdit drops the
    // parent's reference to this layer.
    engine::RefPtr<ShareEditLayer> self(this);
    engine::TextInputDialog::open("", text_, 0, 1, 2, maxLength_, [this](const std::string& entered) {
        editDidEnd(entered);
        endEdit();
    });
}

void ShareEditLayer::endEdit() {
    if (delegate_) delegate_->editFinished(text_);
    removeFromParentAndCleanup(true);
}
