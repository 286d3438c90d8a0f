#pragma once

#include <cstddef>
#include <functional>

namespace testing_support {

// About what the game's main thread has left once the Java VM is up: deep
// recursion that a test process's 8 MiB would survive dies there.
constexpr size_t kGameStackBytes = 1 << 20;

// Runs `work` on a thread of its own with a stack of `bytes`, and waits for it.
void runOnStack(size_t bytes, const std::function<void()>& work);

}  // namespace testing_support
