#pragma once

#include <string>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_reader.h"

// Finds the named nodes of one heads-up layout file. A node the file lacks
// (or holds as another kind) gives one log line (none when the file itself
// was told damaged or missing) and an empty stand-in of the kind asked for, added where it was looked for, so a damaged layout shows
// less but never breaks the widget that reads it.
class LayoutLookup {
public:
    LayoutLookup(std::string owner, std::string file) : owner_(std::move(owner)), file_(std::move(file)) {}

    // Anywhere below `root` (the root included), by the node search.
    template <class T>
    T* seek(engine::Node* root, const std::string& name) const {
        return orStandIn<T>(engine::ui::Helper::seekNodeByName(root, name), root, name);
    }
    // Anywhere below `root`, by the engine's widget search.
    template <class T>
    T* widget(engine::Node* root, const std::string& name) const {
        return orStandIn<T>(engine::ui::Helper::seekWidgetByName(root, name), root, name);
    }
    // A direct child of `parent`.
    template <class T>
    T* child(engine::Node* parent, const std::string& name) const {
        return orStandIn<T>(parent->getChildByName(name), parent, name);
    }

private:
    template <class T>
    T* orStandIn(engine::Node* found, engine::Node* parent, const std::string& name) const {
        if (T* node = dynamic_cast<T*>(found)) return node;
        // A file that could not be read whole was told once already.
        if (!engine::ui::LayoutReader::isFaulty(file_)) {
            engine::log("%s: %s has no usable node \"%s\"; it shows nothing there", owner_.c_str(), file_.c_str(),
                        name.c_str());
        }
        T* standIn = T::create();
        standIn->setName(name);
        parent->addChild(standIn);
        return standIn;
    }

    std::string owner_;
    std::string file_;
};
