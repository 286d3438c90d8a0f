#pragma once

#include <functional>
#include <string>

#include "engine/event/event.h"
#include "engine/event/touch.h"

namespace engine {

class EventListener {
public:
    enum class Kind { Custom, TouchOneByOne, Keyboard };
    explicit EventListener(Kind kind) : kind_(kind) {}
    virtual ~EventListener() = default;
    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    Kind kind_;
    bool enabled_ = true;
};

class EventListenerCustom : public EventListener {
public:
    EventListenerCustom(std::string name, std::function<void(EventCustom*)> callback)
        : EventListener(Kind::Custom), name_(std::move(name)), callback_(std::move(callback)) {}
    const std::string& getEventName() const { return name_; }
    void invoke(EventCustom* event) const { if (callback_) callback_(event); }

private:
    std::string name_;
    std::function<void(EventCustom*)> callback_;
};

// One touch at a time. Moved, ended and cancelled of a touch go only to the
// listeners whose began claimed it (returned true). A swallowing listener that
// claims a touch keeps it from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
