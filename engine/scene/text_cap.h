#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The longest text a label draws. Texts come from files and the save (a
// stored score, a layout's text); a damaged one could be megabytes, far past
// any picture the renderer can hold, so labels cut what is longer.
constexpr size_t kMaxLabelText = 1024;

// The text, or its first kMaxLabelText bytes cut back to a whole UTF-8
// character. `cut` tells whether anything was cut.
std::string capLabelText(const std::string& text, bool& cut);

}  // namespace engine
