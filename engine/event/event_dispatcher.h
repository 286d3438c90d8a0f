#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/event/event_listener.h"

namespace engine {

class Node;

// Names one registered listener. A handle carries its dispatcher and a
// generation, so a handle to a listener that is gone (removed by name, or its
// dispatcher destroyed) never reaches another listener, even one that reuses
// the slot.
struct ListenerHandle {
    uint32_t dispatcher = 0;
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool isValid() const { return generation != 0; }
};

// One type serves as the global dispatcher (Director::getEventDispatcher()) and
// as the private dispatchers of game objects. Dispatch is synchronous and
// re-entrant: a handler may post, add or remove listeners (its own too) or
// remove the node that owns it. A listener removed during a dispatch is not
// called later in that dispatch; one added during a dispatch is first called on
// the next one.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Custom events: lower priority values first, equal ones in registration order.
    ListenerHandle addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> callback,
                                          int fixedPriority = 1);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
    // Removes every custom listener of that name, whoever registered it.
    void removeCustomEventListeners(const std::string& name);

    // Touch and keyboard listeners, by scene-graph priority: the node drawn on
    // top is asked first; the listener pauses and resumes with its node and
    // goes away with it.
    ListenerHandle addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node);

    // Does nothing for a stale handle or one of another dispatcher.
    void removeEventListener(const ListenerHandle& handle);
    // Removes through whichever dispatcher made the handle, if it still exists.
    static void removeListener(const ListenerHandle& handle);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    bool hasListener(const ListenerHandle& handle) const;
    // Across every live dispatcher: a node's listeners follow its pause and go
    // away with it, whichever dispatcher they were registered on.
    static void removeListenersOfNodeEverywhere(Node* node);
    static void pauseListenersOfNodeEverywhere(Node* node, bool paused);
    size_t getListenerCount() const;

    // Input, called by the frame loop. Touches are ordered against the tree of
    // `scene` (the running scene).
    void dispatchTouch(TouchPhase phase, Touch* touch, Node* scene);
    void dispatchKey(KeyCode key, bool pressed, Node* scene);
    // Cancels the touch in progress, telling every listener that claimed it.
    void cancelTouches(Touch* touch, Node* scene);
    bool hasTouchClaims() const { return !touchClaims_.empty(); }

private:
    struct Record;

    ListenerHandle add(std::shared_ptr<Record> record);
    void remove(uint32_t slot);
    // Applies `action` to the slot of every listener bound to `node` (and, when
    // recursive, to its descendants); the slots are copied first, so `action`
    // may remove them.
    template <class Action>
    void forNodeListeners(Node* node, bool recursive, const Action& action);
    std::vector<std::shared_ptr<Record>> orderedInputListeners(EventListener::Kind kind, Node* scene) const;

    uint32_t id_;
    bool enabled_ = true;
    uint64_t nextSequence_ = 0;
    struct Slot {
        uint32_t generation = 1;
        std::shared_ptr<Record> record;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    // The occupied slots by the node a listener is bound to, and the custom
    // listeners' slots by event name: a node's enter, exit and destruction and
    // a post touch only their own listeners.
    std::unordered_map<const Node*, std::vector<uint32_t>> slotsByNode_;
    std::unordered_map<std::string, std::vector<uint32_t>> slotsByName_;
    std::vector<std::shared_ptr<Record>> touchClaims_;
};

}  // namespace engine
