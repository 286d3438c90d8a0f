#pragma once

#include <string>

// The present local time, read through the engine's clock and formatted with
// strftime into a 64-byte buffer.
std::string localTimeText(const char* format);

// The present as "%Y-%m-%d %H:%M:%S", the form of every date the game stores.
std::string localDateText();
