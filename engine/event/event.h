#pragma once

#include <string>

namespace engine {

// What a listener's callback receives besides its own arguments.
class Event {
public:
    enum class Type { Custom, Touch, Keyboard };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }

private:
    Type type_;
};

// A named event with an untyped payload. The payload may point to the poster's
// stack: it is valid only while the dispatch runs.
class EventCustom : public Event {
public:
    EventCustom(std::string name, void* userData) : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

enum class KeyCode { Unknown, Back, Escape, Backspace, Enter, Space, Menu };

}  // namespace engine
