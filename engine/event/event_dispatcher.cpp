/*
 * Registers event listeners in numbered slots and calls them for named events, touches and keys.
 * Two indexes, by node and by event name, lead to occupied slots; add() and remove() keep them in
 * step with slots_, so registrations must change through these two. Dispatch works on a list of
 * shared pointers copied from the slots and checks each record again just before its call, which
 * lets callbacks add and remove listeners. Touch dispatch also carries state between calls: Began
 * fills touchClaims_, and the later phases read it. A table of live dispatchers lets the static
 * methods reach them.
 */
#include "engine/event/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/node.h"

namespace engine {

// One registration. It is shared between its slot, running dispatches and touch claims, so it can
// outlive its removal; alive then tells those holders to skip it. The node is a plain pointer and
// is not retained, so the record must be removed before the node is destroyed.
struct EventDispatcher::Record {
    std::shared_ptr<EventListener> listener;
    std::string name;  // custom listeners only
    Node* node = nullptr;
    int fixedPriority = 0;
    uint64_t sequence = 0;
    bool alive = true;
    bool paused = false;
};

namespace {

// Maps ids to dispatchers. A handle stores the id and not a pointer, so a handle that outlives its
// dispatcher simply finds no entry.
std::unordered_map<uint32_t, EventDispatcher*>& liveDispatchers() {
    static std::unordered_map<uint32_t, EventDispatcher*> live;
    return live;
}

uint32_t nextDispatcherId() {
    static uint32_t next = 0;
    // The first id is 1, which keeps 0, the value in a default handle, from matching a dispatcher.
    return ++next;
}

// The slot must be listed if the key exists, because the result of find is erased unchecked. An
// emptied list is dropped with its key, so no entry stays behind under the address of a node that
// is gone.
template <class Key>
void unindex(std::unordered_map<Key, std::vector<uint32_t>>& index, const Key& key, uint32_t slot) {
    auto it = index.find(key);
    if (it == index.end()) return;
    auto& slots = it->second;
    slots.erase(std::find(slots.begin(), slots.end(), slot));
    if (slots.empty()) index.erase(it);
}

bool isCustom(const std::shared_ptr<EventListener>& listener) {
    return listener->getKind() == EventListener::Kind::Custom;
}

// Draw order of every node below the scene: children with z < 0, then the node,
// then the others; later means drawn on top.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by ascending z, since the loop stops at the first one
    // that is not negative. With leaf children at z -1, 0 and 2, the order is: first child 0, the
    // node 1, then the others 2 and 3.
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) collectDrawOrder(children.at(i), order);
    // The right side is evaluated first, so size() does not yet count this node and positions
    // start at 0.
    order[node] = order.size();
    for (; i < children.size(); ++i) collectDrawOrder(children.at(i), order);
}

}  // namespace

EventDispatcher::EventDispatcher() : id_(nextDispatcherId()) { liveDispatchers()[id_] = this; }

EventDispatcher::~EventDispatcher() {
    // Unlisted first, so that a handle released while the listeners are being destroyed no longer
    // leads back to this object.
    liveDispatchers().erase(id_);
    removeAllEventListeners();
}

ListenerHandle EventDispatcher::add(std::shared_ptr<Record> record) {
    record->sequence = nextSequence_++;
    uint32_t slot;
    // A freed slot is used again with the generation remove() left in it, so slots_ grows only
    // when none is free.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    if (record->node) slotsByNode_[record->node].push_back(slot);
    if (isCustom(record->listener)) slotsByName_[record->name].push_back(slot);
    slots_[slot].record = std::move(record);
    return {id_, slot, slots_[slot].generation};
}

void EventDispatcher::remove(uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.record) return;
    // Both indexes are cleaned while the record still exists, because it supplies their keys.
    if (s.record->node) unindex(slotsByNode_, static_cast<const Node*>(s.record->node), slot);
    if (isCustom(s.record->listener)) unindex(slotsByName_, s.record->name, slot);
    s.record->alive = false;
    s.record.reset();
    // Makes old handles stale: after a removal at generation 1 the slot moves to 2, and a handle
    // with 1 no longer matches. Zero is skipped on wraparound because it marks an invalid handle.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(slot);
}

ListenerHandle EventDispatcher::addCustomEventListener(const std::string& name,
                                                       std::function<void(EventCustom*)> callback,
                                                       int fixedPriority) {
    auto record = std::make_shared<Record>();
    record->listener = std::make_shared<EventListenerCustom>(name, std::move(callback));
    record->name = name;
    record->fixedPriority = fixedPriority;
    return add(std::move(record));
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    if (!enabled_) return;
    auto named = slotsByName_.find(name);
    if (named == slotsByName_.end()) return;
    std::vector<std::shared_ptr<Record>> targets;
    targets.reserve(named->second.size());
    // The shared pointers keep each callback alive while it runs, even if it removes itself, and a
    // listener added meanwhile is not in this list.
    for (uint32_t slot : named->second) targets.push_back(slots_[slot].record);
    // Priorities 1, -1 and 1, registered in that order, run as second, first, third.
    std::stable_sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) {
        return a->fixedPriority != b->fixedPriority ? a->fixedPriority < b->fixedPriority : a->sequence < b->sequence;
    });
    EventCustom event(name, userData);
    for (const auto& record : targets) {
        if (!record->alive || record->paused || !record->listener->isEnabled()) continue;
        static_cast<EventListenerCustom*>(record->listener.get())->invoke(&event);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    auto named = slotsByName_.find(name);
    if (named == slotsByName_.end()) return;
    // Copied because remove() shrinks the indexed list and finally erases it.
    const std::vector<uint32_t> slots = named->second;
    for (uint32_t slot : slots) remove(slot);
}

ListenerHandle EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener,
                                                                       Node* node) {
    if (!listener || !node) return {};
    auto record = std::make_shared<Record>();
    record->listener = std::move(listener);
    record->node = node;
    // The listener takes over the node's present state: one added before its node runs stays
    // silent until it is resumed.
    record->paused = !node->isRunning() || node->isPausedByEngine();
    return add(std::move(record));
}

void EventDispatcher::removeEventListener(const ListenerHandle& handle) {
    // The slot range must be checked before slots_ is indexed by the generation test below.
    if (handle.dispatcher != id_ || handle.slot >= slots_.size()) return;
    if (slots_[handle.slot].generation != handle.generation) return;
    remove(handle.slot);
}

void EventDispatcher::removeListener(const ListenerHandle& handle) {
    auto it = liveDispatchers().find(handle.dispatcher);
    if (it != liveDispatchers().end()) it->second->removeEventListener(handle);
}

void EventDispatcher::removeListenersOfNodeEverywhere(Node* node) {
    for (auto& [id, dispatcher] : liveDispatchers()) dispatcher->removeEventListenersForTarget(node);
}

void EventDispatcher::pauseListenersOfNodeEverywhere(Node* node, bool paused) {
    for (auto& [id, dispatcher] : liveDispatchers()) {
        if (paused) {
            dispatcher->pauseEventListenersForTarget(node);
        } else {
            dispatcher->resumeEventListenersForTarget(node);
        }
    }
}

bool EventDispatcher::hasListener(const ListenerHandle& handle) const {
    return handle.dispatcher == id_ && handle.slot < slots_.size() &&
           slots_[handle.slot].generation == handle.generation && slots_[handle.slot].record;
}

size_t EventDispatcher::getListenerCount() const {
    // Freed slots stay in slots_, so its size would count too many; only slots holding a record
    // count.
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.record; }));
}

template <class Action>
void EventDispatcher::forNodeListeners(Node* node, bool recursive, const Action& action) {
    if (!node) return;
    auto it = slotsByNode_.find(node);
    if (it != slotsByNode_.end()) {
        const std::vector<uint32_t> slots = it->second;
        for (uint32_t slot : slots) action(slot);
    }
    if (!recursive) return;
    for (Node* child : node->getChildren()) forNodeListeners(child, true, action);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    forNodeListeners(node, recursive, [this](uint32_t slot) { remove(slot); });
}

void EventDispatcher::removeAllEventListeners() {
    for (uint32_t i = 0; i < slots_.size(); ++i) remove(i);
    touchClaims_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    // The record needs no null check: an indexed slot is occupied, since remove() takes it out of
    // the index before emptying it.
    forNodeListeners(node, recursive, [this](uint32_t slot) { slots_[slot].record->paused = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forNodeListeners(node, recursive, [this](uint32_t slot) { slots_[slot].record->paused = false; });
}

std::vector<std::shared_ptr<EventDispatcher::Record>> EventDispatcher::orderedInputListeners(
    EventListener::Kind kind, Node* scene) const {
    std::unordered_map<const Node*, size_t> drawOrder;
    // Without a scene the map stays empty, and so does the result.
    if (scene) collectDrawOrder(scene, drawOrder);
    // Input listeners all belong to a node: those of the nodes in the scene.
    std::vector<std::shared_ptr<Record>> graph;
    for (const Slot& s : slots_) {
        const auto& r = s.record;
        // Nodes outside the scene are left out here, which also guarantees that at() finds both
        // nodes in the sort below.
        if (r && r->listener->getKind() == kind && r->node && drawOrder.count(r->node)) graph.push_back(r);
    }
    // Topmost first; listeners of one node in registration order.
    std::stable_sort(graph.begin(), graph.end(), [&](const auto& a, const auto& b) {
        size_t oa = drawOrder.at(a->node), ob = drawOrder.at(b->node);
        return oa != ob ? oa > ob : a->sequence < b->sequence;
    });
    return graph;
}

namespace {

// Keeps the listener's node alive while its own callback may remove it.
class NodeGuard {
public:
    explicit NodeGuard(Node* node) : node_(node) { if (node_) node_->retain(); }
    ~NodeGuard() { if (node_) node_->release(); }
    NodeGuard(const NodeGuard&) = delete;
    NodeGuard& operator=(const NodeGuard&) = delete;

private:
    Node* node_;
};

}  // namespace

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch, Node* scene) {
    if (!enabled_ || !touch) return;
    Event event(Event::Type::Touch);
    if (phase == TouchPhase::Began) {
        // A new touch starts with no claims, even if the previous one never reached Ended or
        // Cancelled.
        touchClaims_.clear();
        for (const auto& record : orderedInputListeners(EventListener::Kind::TouchOneByOne, scene)) {
            if (!record->alive || record->paused || !record->listener->isEnabled()) continue;
            auto* l = static_cast<EventListenerTouchOneByOne*>(record->listener.get());
            if (!l->onTouchBegan) continue;
            NodeGuard guard(record->node);
            // Only a listener that returns true claims the touch and hears its later phases.
            if (!l->onTouchBegan(touch, &event)) continue;
            touchClaims_.push_back(record);
            // Swallowing works only together with a claim: if the top listener returns false, the
            // one below is still asked; if it claims and swallows, the search ends.
            if (l->isSwallowTouches()) break;
        }
        return;
    }
    // Callbacks may start or cancel a touch and so change touchClaims_, hence the loop over a
    // copy.
    std::vector<std::shared_ptr<Record>> claims = touchClaims_;
    // Cleared before the callbacks run, so a cancelTouches() made from inside an Ended or
    // Cancelled callback finds no claims and does not notify them twice.
    if (phase != TouchPhase::Moved) touchClaims_.clear();
    for (const auto& record : claims) {
        if (!record->alive) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(record->listener.get());
        const auto& callback = phase == TouchPhase::Moved   ? l->onTouchMoved
                               : phase == TouchPhase::Ended ? l->onTouchEnded
                                                            : l->onTouchCancelled;
        // A paused listener keeps its claim but hears nothing until it resumes,
        // except the cancel, which every claimant must get to end its gesture.
        if (phase != TouchPhase::Cancelled && (record->paused || !l->isEnabled())) continue;
        if (!callback) continue;
        NodeGuard guard(record->node);
        callback(touch, &event);
    }
}

void EventDispatcher::cancelTouches(Touch* touch, Node* scene) {
    if (touchClaims_.empty() || !touch) return;
    dispatchTouch(TouchPhase::Cancelled, touch, scene);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed, Node* scene) {
    if (!enabled_) return;
    Event event(Event::Type::Keyboard);
    // Keys have no claims or swallowing: every eligible listener in the scene is called, topmost
    // first.
    for (const auto& record : orderedInputListeners(EventListener::Kind::Keyboard, scene)) {
        if (!record->alive || record->paused || !record->listener->isEnabled()) continue;
        auto* l = static_cast<EventListenerKeyboard*>(record->listener.get());
        const auto& callback = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!callback) continue;
        NodeGuard guard(record->node);
        callback(key, &event);
    }
}

}  // namespace engine
