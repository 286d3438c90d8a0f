#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Observers by target and name; posting is synchronous. Separate from the
// event dispatcher: posts carry no payload object in this game.
class NotificationCenter {
public:
    static NotificationCenter& getInstance();

    void addObserver(const void* target, std::function<void(Ref*)> handler, const std::string& name);
    void removeObserver(const void* target, const std::string& name);
    void postNotification(const std::string& name, Ref* sender = nullptr);
    size_t getObserverCount() const { return observers_.size(); }

private:
    struct Observer {
        const void* target;
        std::string name;
        std::function<void(Ref*)> handler;
        unsigned long id;
    };
    std::vector<Observer> observers_;
    unsigned long nextId_ = 0;
};

}  // namespace engine
