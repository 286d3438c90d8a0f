#pragma once

#include "engine/platform/jni_helper.h"

// The app's Java activity: the class the bridge calls into, and whose two
// native methods (quit, log a line) this library implements.
class JavaActivity {
public:
    static constexpr const char* kClassName = "org/zorvi/app/ZorviActivity";

    // For the host at start: creates the VM over the class path and binds the
    // activity's native methods. Without a VM it logs that once and every
    // bridge call does nothing.
    static bool start(const engine::JavaVmConfig& config);
};
