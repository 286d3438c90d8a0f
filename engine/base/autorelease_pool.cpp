/*
 * Keeps references in one process-wide list and releases them in batches.
 */
#include "engine/base/autorelease_pool.h"

#include <algorithm>

#include "engine/base/ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // release() may run destructors that add to objects_; looping over a separate batch keeps
        // the iterators valid.
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
