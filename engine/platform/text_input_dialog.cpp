/*
 * Hands the opening text straight to the completion, if there is one, before open returns.
 */
#include "engine/platform/text_input_dialog.h"

namespace engine {

void TextInputDialog::open(const std::string&, const std::string& text, int, int, int, int,
                           const Completion& completion) {
    if (completion) completion(text);
}

}  // namespace engine
