#include "support/descriptor_limit.h"

#include <unistd.h>

namespace testing_support {

NoFreeDescriptor::NoFreeDescriptor() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    // Every descriptor below the lowest free one is taken: a limit set there
    // makes the next open fail.
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit low = saved_;
    low.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &low);
}

NoFreeDescriptor::~NoFreeDescriptor() { setrlimit(RLIMIT_NOFILE, &saved_); }

}  // namespace testing_support
