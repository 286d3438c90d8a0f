#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_budget.h"

namespace engine {

// Particles emitted at the node's position, as a property-list file describes
// them (its keys are documented in assets/README.md, "Particle files").
// Particles live in the system's own space: they move, scale and turn with the
// node, so scaling the system scales the whole effect. A missing or malformed
// file gives one log line and an empty system that never emits.
//
// Random draws come from engine::rand(), so a seeded run repeats exactly.
// All systems of a scene share its ParticleBudget: past it, particles are
// not born and quads not drawn.
class ParticleSystem : public Node {
public:
    // Everything a file can say; the defaults are those of a key left out.
    struct Settings {
        double duration = -1;  // seconds of emission; -1 emits forever
        int maxParticles = 0;
        double emissionRate = 0;  // per second
        double life = 1, lifeVariance = 0;
        double speed = 0, speedVariance = 0;
        double angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x
        Point gravity;
        double startSize = 16, startSizeVariance = 0, endSize = 16, endSizeVariance = 0;
        Color4F startColor, startColorVariance{0, 0, 0, 0}, endColor, endColorVariance{0, 0, 0, 0};
        double startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;  // degrees, clockwise
        Point sourcePositionVariance;
        bool additive = false;
        std::string texture;  // "" draws plain squares
    };

    // Each file is read once; later systems of the same file (resolved
    // through the search path, unchanged on disk) read nothing. A file that
    // could not be read at that moment is told once and read again at the
    // next system made from it.
    static ParticleSystem* create(const std::string& plistFile);

    using Node::init;
    bool init(const std::string& plistFile);

    // The particle file it was made from.
    const std::string& getFile() const { return file_; }
    // Stops emitting; live particles run out their lives.
    void stopSystem();
    // Drops every particle and starts emitting from the beginning.
    void resetSystem();
    // Whether the system is emitting.
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    // Removes the system from its parent once it has stopped emitting (a
    // finite duration run out, or stopSystem) and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    Texture2D* getTexture() const { return texture_.get(); }

    ~ParticleSystem() override;

    void update(float dt) override;
    void draw(DrawContext& context, const DrawState& state) override;

private:
    struct Particle {
        Point position;
        Point velocity;
        Color4F color, colorPerSecond;
        float size = 0, sizePerSecond = 0;
        float rotation = 0, rotationPerSecond = 0;
        float timeLeft = 0;
    };

    // Whether a particle was born (one whose life came out at zero is not).
    bool emit();
    // The scene's budget, once the system is in a scene.
    ParticleBudget* budget();

    std::string file_;
    Settings settings_;
    bool loaded_ = false;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    // The budget the live particles are counted against.
    std::shared_ptr<ParticleBudget> budget_;
    bool active_ = false;
    bool autoRemove_ = false;
    // Seconds since the start, and of them the seconds spent emitting.
    double elapsed_ = 0;
    double emittingTime_ = 0;
};

}  // namespace engine
