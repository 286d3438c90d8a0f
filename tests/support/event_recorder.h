#pragma once

#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"

namespace testing_support {

// Records custom events posted on the global dispatcher, in order, with the
// ints their payload points to (copied during the dispatch, while valid).
class EventRecorder {
public:
    struct Entry {
        std::string name;
        std::vector<int> ints;
        void* payload;
    };

    ~EventRecorder();

    // Reads `ints` ints from each payload of the event (0: keeps the pointer only).
    void listen(const std::string& name, int ints = 0);

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> names() const;
    size_t count(const std::string& name) const;
    void clear() { entries_.clear(); }

private:
    std::vector<engine::ListenerHandle> handles_;
    std::vector<Entry> entries_;
};

}  // namespace testing_support
