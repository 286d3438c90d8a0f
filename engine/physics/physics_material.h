#pragma once

namespace engine {

// The surface of a body's shapes. When two shapes touch, their restitutions
// multiply, and so do their frictions: a 0.5 candy against a 0.5 wall bounces
// back with a quarter of its approach speed, against a 1.0 wall with half.
// Density times the shape's area gives a dynamic body's first mass.
struct PhysicsMaterial {
    float density = 0;
    float restitution = 0;
    float friction = 0;

    PhysicsMaterial() = default;
    PhysicsMaterial(float densityValue, float restitutionValue, float frictionValue)
        : density(densityValue), restitution(restitutionValue), friction(frictionValue) {}
};

}  // namespace engine
