#pragma once

#include <string>

#include "storage/kirsip_db_row_tag.h"

namespace engine {
class Node;
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace popup {

// What the save list, the load list and the overwrite confirmation share of
// "csb/popup/save.csb" and its rows: the panel copy with its list, the row
// templates, and how a row shows one save. A node a layout lacks gives a log
// line naming the layout; the part that needed it is left out.
class SaveLayout {
public:
    // A copy of the layout's "savePanel" (an empty widget when the layout has
    // none), not yet in any tree, placed one visible height above its resting
    // place below the top edge, ready to slide in.
    static engine::ui::Widget* clonePanel(engine::Node* root, const std::string& layout);
    // Hides a title of the panel (nothing when the layout lacks it).
    static void hide(engine::Node* panel, const std::string& name) { show(panel, name, false); }
    static void show(engine::Node* panel, const std::string& name, bool shown);
    // A new vertical list of rows in its place inside the panel.
    static engine::ui::ListView* addList(engine::ui::Widget* panel);

    // The used-row template: the widget "bar" in the node "panel" in the
    // node "bar"; null when the layout lacks it.
    static engine::ui::Widget* usedRow(engine::Node* root, const std::string& layout);
    // A row's direct child "id" set to `id`.
    static void setId(engine::ui::Widget* row, const std::string& id, const std::string& layout);
    // A row's direct child "id" as a decimal number (0 without one).
    static int idOf(engine::ui::Widget* row);
    // A confirmation's card: the node `name` below `root`, or an empty node
    // added to `root` when the layout lacks it.
    static engine::Node* confirmationPanel(engine::Node* root, const std::string& name, const std::string& layout);
    // How a confirmation's card shows: the icon of its "label" hidden,
    // "bottomText" and "no" shown, "bottomText_0" hidden.
    static void showConfirmation(engine::Node* panel);

    // Shows a save's stage and score, widening the stage's backgrounds for
    // two and three digits and moving the labels after them.
    static void fill(engine::ui::Widget* row, const kirsipDBRowTag& save, const std::string& layout);
};

}  // namespace popup
