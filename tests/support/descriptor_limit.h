#pragma once

#include <sys/resource.h>

namespace testing_support {

// While it lives, the process has no free file descriptor: every open fails
// with EMFILE, as when a game runs into its descriptor limit. The limit is
// put back after.
class NoFreeDescriptor {
public:
    NoFreeDescriptor();
    ~NoFreeDescriptor();
    NoFreeDescriptor(const NoFreeDescriptor&) = delete;
    NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;

private:
    rlimit saved_{};
};

}  // namespace testing_support
