#pragma once

#include <functional>

#include "engine/action/action.h"

namespace engine {

// Calls a closure. The closure may remove (and release) the node running it:
// the node stays alive until the call returns, and the node's other steps
// after a removal with cleanup never run.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    bool init(std::function<void()> callback);
    void update(float t) override;

private:
    std::function<void()> callback_;
};

// Removes the node from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;

private:
    bool cleanup_ = true;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
};

}  // namespace engine
