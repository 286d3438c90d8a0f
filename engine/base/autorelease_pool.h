#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference per autorelease() call until the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far; objects autoreleased by the destructors
    // that run meanwhile are released in the same drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
