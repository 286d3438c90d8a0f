#include "engine/scene/text_cap.h"

namespace engine {

std::string capLabelText(const std::string& text, bool& cut) {
    cut = text.size() > kMaxLabelText;
    if (!cut) return text;
    size_t end = kMaxLabelText;
    // Back over continuation bytes (10xxxxxx) to the start of a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace engine
