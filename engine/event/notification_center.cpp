/*
 * Keeps one flat list of handlers keyed by target and name, and calls the matching ones
 * synchronously in the order they were added. Adding and removing edit that list at once, while
 * posting walks a copy.
 */
#include "engine/event/notification_center.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, std::function<void(Ref*)> handler, const std::string& name) {
    for (const Observer& o : observers_) {
        // The first handler wins: a second one for the same target and name is dropped, not
        // swapped in.
        if (o.target == target && o.name == name) return;
    }
    observers_.push_back({target, name, std::move(handler), nextId_++});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) { return o.target == target && o.name == name; }),
                     observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* sender) {
    // Observers may come and go inside a handler: call a snapshot, skipping any
    // that were removed meanwhile.
    std::vector<Observer> snapshot;
    for (const Observer& o : observers_) {
        if (o.name == name) snapshot.push_back(o);
    }
    for (const Observer& o : snapshot) {
        // Matched by id, so an observer removed and added again during this post waits for the
        // next.
        bool stillThere = std::any_of(observers_.begin(), observers_.end(),
                                      [&](const Observer& current) { return current.id == o.id; });
        if (stillThere) o.handler(sender);
    }
}

}  // namespace engine
