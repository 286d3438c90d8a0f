#pragma once

#include <cstddef>
#include <string>

namespace engine {

// What all the particle systems of one scene together may hold and draw.
// Each file's ranges bound one system, but nothing bounded how many systems
// live at once: a burst at every candy a bomb takes, each system at the
// file's maximum, stalled the game for good. Past the budget the excess is
// dropped (particles not born, quads not drawn that frame), with one line for
// the scene.
class ParticleBudget {
public:
    // About five times what the shipped effects reach together (twenty
    // candy bursts and a background effect at once).
    static constexpr size_t kMaxLive = 5000;
    static constexpr size_t kMaxBornPerFrame = 1000;
    // The area all quads of a frame may cover, in visible screens; a quad
    // larger than the screen counts as one screen.
    static constexpr double kMaxDrawnScreens = 8;

    // How many of `wanted` particles may be born now (this frame, `frame`).
    size_t grantBirths(size_t wanted, unsigned long frame);
    // Particles that died or were dropped.
    void release(size_t count);
    // Whether a quad covering `area` world units may be drawn in `frame`,
    // of a screen of `screenArea`.
    bool grantDraw(double area, double screenArea, unsigned long frame);

    size_t getLiveCount() const { return live_; }
    // Whether anything was dropped (told once).
    bool hasDropped() const { return told_; }

private:
    void enter(unsigned long frame);
    void drop(const std::string& what);

    size_t live_ = 0;
    unsigned long frame_ = 0;
    size_t born_ = 0;
    double drawn_ = 0;
    bool told_ = false;
};

}  // namespace engine
