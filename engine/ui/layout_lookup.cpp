#include "engine/ui/layout_lookup.h"

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"

namespace engine::ui {

void LayoutLookup::tell(const std::string& name, bool standIn) const {
    // A file that could not be read whole was told once already.
    if (LayoutReader::isFaulty(file_)) return;
    log("%s: %s has no usable node \"%s\"; %s", owner_.c_str(), file_.c_str(), name.c_str(),
        standIn ? "it shows nothing there" : "it is left out");
}

}  // namespace engine::ui
