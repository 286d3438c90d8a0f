/*
 * Subscribes a callback per listened name and appends an entry to one shared list for each event,
 * so entries of different names keep their order of arrival.
 */
#include "support/event_recorder.h"

#include "engine/runtime/director.h"

namespace testing_support {

EventRecorder::~EventRecorder() {
    for (const auto& handle : handles_) engine::EventDispatcher::removeListener(handle);
}

void EventRecorder::listen(const std::string& name, int ints) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The callback keeps a pointer to this recorder, which must stay where it is until its
    // destructor removes the listeners.
    handles_.push_back(dispatcher->addCustomEventListener(name, [this, name, ints](engine::EventCustom* event) {
        Entry entry{name, {}, event->getUserData()};
        const int* values = static_cast<const int*>(event->getUserData());
        // A null payload leaves the list empty, whatever count was asked for.
        for (int i = 0; values && i < ints; ++i) entry.ints.push_back(values[i]);
        entries_.push_back(entry);
    }));
}

std::vector<std::string> EventRecorder::names() const {
    std::vector<std::string> out;
    for (const Entry& entry : entries_) out.push_back(entry.name);
    return out;
}

size_t EventRecorder::count(const std::string& name) const {
    size_t n = 0;
    for (const Entry& entry : entries_) n += entry.name == name;
    return n;
}

}  // namespace testing_support
