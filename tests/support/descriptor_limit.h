#pragma once

#include <sys/resource.h>

namespace testing_support {

// While it lives, the process has no free file descriptor: every open fails
// with EMFILE, as when a game runs into its descriptor limit. The limit is
// put back after.
//
// The undefined-behaviour sanitizer opens a pipe the first time it checks an
// object of a kind it has not met, and takes a failure there for a bad
// object: run the same code once before the limit, so that it knows them.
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
