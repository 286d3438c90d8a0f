/*
 * Formats the engine clock's current time as local text.
 */
#include "storage/local_time_text.h"

#include <ctime>

#include "engine/base/clock.h"

std::string localTimeText(const char* format) {
    time_t now = engine::time(nullptr);
    // Zero-filled so that a null from localtime yields an empty string.
    char buffer[64] = {0};
    if (const struct tm* local = engine::localtime(&now)) std::strftime(buffer, sizeof buffer, format, local);
    return buffer;
}

std::string localDateText() { return localTimeText("%Y-%m-%d %H:%M:%S"); }
