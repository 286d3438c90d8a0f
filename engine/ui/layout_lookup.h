#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/helper.h"

namespace engine::ui {

// Finds the named nodes of one layout file for the part of the app that
// built it (the owner). A node the file lacks, or holds as another kind than
// the one asked for, gives one log line, in one format for every owner:
//
//   <owner>: <file> has no usable node "<name>"; <what follows>
//
// (none when the layout reader has already told that the file itself could
// not be read), and then what the owner chose when it made the lookup:
//   - StandIn: an empty node of the kind asked for, added where it was
//     looked for and named so: the owner shows less there but runs on;
//   - Refuse: null: the owner leaves that part out.
class LayoutLookup {
public:
    enum Missing { StandIn, Refuse };

    LayoutLookup(std::string owner, std::string file, Missing missing)
        : owner_(std::move(owner)), file_(std::move(file)), missing_(missing) {}

    // Anywhere below `root` (the root included), by the node search.
    template <class T>
    T* seek(Node* root, const std::string& name) const {
        return chosen<T>(Helper::seekNodeByName(root, name), root, name);
    }
    // Anywhere below `root`, by the widget search.
    template <class T>
    T* widget(Node* root, const std::string& name) const {
        return chosen<T>(Helper::seekWidgetByName(root, name), root, name);
    }
    // A direct child of `parent`.
    template <class T>
    T* child(Node* parent, const std::string& name) const {
        return chosen<T>(parent ? parent->getChildByName(name) : nullptr, parent, name);
    }

private:
    template <class T>
    T* chosen(Node* found, Node* parent, const std::string& name) const {
        if (T* node = dynamic_cast<T*>(found)) return node;
        // Without a parent there is nowhere to keep a stand-in.
        const bool standIn = missing_ == StandIn && parent;
        tell(name, standIn);
        if (!standIn) return nullptr;
        T* node = T::create();
        node->setName(name);
        parent->addChild(node);
        return node;
    }
    void tell(const std::string& name, bool standIn) const;

    std::string owner_;
    std::string file_;
    Missing missing_;
};

}  // namespace engine::ui
