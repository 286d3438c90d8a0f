/*
 * Passes the caller's function by pointer to a new thread with a chosen stack size; the join keeps
 * that function alive until the thread ends.
 */
#include "support/small_stack.h"

#include <pthread.h>

#include <stdexcept>

namespace testing_support {

namespace {

void* runWork(void* work) {
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

}  // namespace

void runOnStack(size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    // pthreads takes a plain void pointer, hence the const_cast; runWork restores the const.
    int failed = pthread_create(&thread, &attributes, runWork, const_cast<std::function<void()>*>(&work));
    pthread_attr_destroy(&attributes);
    if (failed) throw std::runtime_error("cannot start a thread");
    pthread_join(thread, nullptr);
}

}  // namespace testing_support
