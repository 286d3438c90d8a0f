#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform's text-input dialog. The desktop has no such dialog: it
// completes at once with the text it was opened with, as if the player
// confirmed it unchanged.
class TextInputDialog {
public:
    using Completion = std::function<void(const std::string& text)>;

    static void open(const std::string& title, const std::string& text, int inputMode, int inputFlag,
                     int returnType, int maxLength, const Completion& completion);
};

}  // namespace engine
