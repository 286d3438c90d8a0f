/*
 * Follows one contact from its starting point, keeping its last two positions.
 */
#pragma once

#include "engine/base/geometry.h"

namespace engine {

// One finger (the mouse on the desktop), in design coordinates.
class Touch {
public:
    Touch() = default;
    Touch(int id, const Point& location) : id_(id), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }

    void moveTo(const Point& location) {
        // Saved before location_ is overwritten, or getDelta() would be zero: a move from (10, 10)
        // to (14, 10) gives (4, 0).
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Point start_;
    Point previous_;
    Point location_;
};

}  // namespace engine
