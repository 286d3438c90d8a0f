/*
 * Ends an object's life: the release that brings the count to zero deletes it, so a caller must
 * not touch the object afterwards.
 */
#include "engine/base/ref.h"

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    if (references_ == 0) {
        log("Ref::release on an object with no references left");
        return;
    }
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().add(this);
    return this;
}

}  // namespace engine
