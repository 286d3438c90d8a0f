/*
 * Reads a particle file into settings and runs the effect they describe. init() takes the checked
 * file from a cache shared by the systems, copies its settings and schedules update(), which ages,
 * moves and emits particles and may at the end remove the system; draw() turns what is alive into
 * one batch of triangles. Births and quads are asked of the scene's budget, found on first use.
 * Particles counted there have to be given back wherever they leave the vector, so update(),
 * resetSystem() and the destructor each release them.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/checked_math.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/document_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/scene/draw_context.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Uniform in [-1, 1).
double randomMinus1To1() { return static_cast<double>(engine::rand()) / 1073741824.0 - 1.0; }

// A base of 90 with a variance of 10 gives values from 80 up to just under 100.
double vary(double base, double variance) { return base + variance * randomMinus1To1(); }

// The ranges a file's values are held to: wide enough for any effect the
// screen can show, narrow enough that no arithmetic on them overflows and no
// system asks for more memory than a frame can draw.
constexpr double kMaxParticles = 10000;
constexpr double kMaxRate = 100000;         // particles a second
constexpr double kMaxSeconds = 3600;        // duration, life and their variances
constexpr double kMaxDistance = 100000;     // units: speeds, gravity, source spread, sizes
constexpr double kMaxDegrees = 36000;       // angles and spins

// Reads typed keys out of the file's dictionary; the first key of a wrong
// type is remembered and makes the whole file unusable. Numbers outside
// their range are held to it, and the keys so held named once.
class SettingsReader {
public:
    explicit SettingsReader(const ValueMap& map) : map_(map) {}

    const std::string& error() const { return error_; }
    const std::string& held() const { return held_; }
    bool has(const char* key) const { return map_.count(key) != 0; }

    // A missing key gives the fallback as it is, not held to the range, so a caller that computes
    // its fallback has to bound it: 10000 particles over a life of 0.01 seconds come to a rate of
    // 1000000, which readSettings() cuts to kMaxRate.
    double number(const char* key, double fallback, double min, double max) {
        const Value* v = find(key);
        if (!v) return fallback;
        if (!isNumber(*v)) {
            fail(key, "a number");
            return fallback;
        }
        return hold(key, v->asDouble(), min, max);
    }

    // The output starts as the fallback and numbers() leaves it alone when the key is absent or
    // malformed, so no separate default path is needed.
    Point pair(const char* key, const Point& fallback, double limit) {
        double out[2] = {fallback.x, fallback.y};
        numbers(key, out, 2, "an array of 2 numbers", -limit, limit);
        return Point(static_cast<float>(out[0]), static_cast<float>(out[1]));
    }

    // The upper end is 1 for both uses; `min` is 0 for a colour and -1 for a variance.
    Color4F color(const char* key, const Color4F& fallback, double min) {
        double out[4] = {fallback.r, fallback.g, fallback.b, fallback.a};
        numbers(key, out, 4, "an array of 4 numbers", min, 1);
        auto f = [](double d) { return static_cast<float>(d); };
        return Color4F(f(out[0]), f(out[1]), f(out[2]), f(out[3]));
    }

    bool flag(const char* key, bool fallback) {
        const Value* v = find(key);
        if (!v) return fallback;
        if (v->getType() != Value::Type::Bool && v->getType() != Value::Type::Integer) {
            fail(key, "a boolean");
            return fallback;
        }
        return v->asBool();
    }

    std::string text(const char* key) {
        const Value* v = find(key);
        if (!v) return "";
        if (v->getType() != Value::Type::String) {
            fail(key, "a string");
            return "";
        }
        return v->asString();
    }

    // Reading goes on with fallbacks after a failure, and the first message is kept;
    // readSettings() looks at it once, at the end.
    void fail(const char* key, const char* what) {
        if (error_.empty()) error_ = std::string("key \"") + key + "\" is not " + what;
    }

private:
    static bool isNumber(const Value& v) {
        return v.getType() == Value::Type::Integer || v.getType() == Value::Type::Double;
    }

    const Value* find(const char* key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }

    double hold(const char* key, double v, double min, double max) {
        double held = clampFinite(v, min, max);
        // The quotes are part of the search, so "speed" is not taken as already named because
        // "speedVariance" is. The search itself keeps an array with several numbers out of range
        // from naming its key twice. A NaN differs from whatever comes back, so it is named too.
        if (held != v && held_.find(std::string("\"") + key + "\"") == std::string::npos) {
            held_ += std::string(held_.empty() ? "" : ", ") + "\"" + key + "\"";
        }
        return held;
    }

    void numbers(const char* key, double* out, size_t count, const char* what, double min, double max) {
        const Value* v = find(key);
        if (!v) return;
        const ValueVector& items = v->asValueVector();
        // The whole array is checked before the first element is written, so a bad one never
        // leaves a mix of file values and defaults.
        if (v->getType() != Value::Type::Vector || items.size() != count ||
            !std::all_of(items.begin(), items.end(), isNumber)) {
            fail(key, what);
            return;
        }
        for (size_t i = 0; i < count; ++i) out[i] = hold(key, items[i].asDouble(), min, max);
    }

    // Held by reference: the map has to outlive the reader.
    const ValueMap& map_;
    std::string error_;
    std::string held_;
};

// The settings of a file; false with the reason in `error` when unusable.
// `held` names the keys whose values were held to their range.
bool readSettings(const ValueMap& map, ParticleSystem::Settings& s, std::string& error, std::string& held) {
    SettingsReader in(map);
    if (!in.has("maxParticles")) {
        error = "it has no \"maxParticles\"";
        return false;
    }
    // The floor of -1 lets a negative count survive the clamp and be refused on the next line;
    // with a floor of 0, -5 would become 0 and be accepted.
    const double maxParticles = in.number("maxParticles", 0, -1, kMaxParticles);
    if (maxParticles < 0) in.fail("maxParticles", "zero or more");
    s.maxParticles = truncateToInt(maxParticles);
    // Any negative duration emits for ever.
    s.duration = in.number("duration", s.duration, -1, kMaxSeconds);
    // Life has to be read before the emission rate, whose default divides by it: 100 particles
    // living 2 seconds give 50 a second. A life of zero or less gives a default rate of 0.
    s.life = in.number("life", s.life, -kMaxSeconds, kMaxSeconds);
    s.lifeVariance = in.number("lifeVariance", s.lifeVariance, -kMaxSeconds, kMaxSeconds);
    // Unless told otherwise, emit just fast enough to keep the system full.
    s.emissionRate = std::min(kMaxRate, in.number("emissionRate", s.life > 0 ? s.maxParticles / s.life : 0, 0, kMaxRate));
    s.speed = in.number("speed", s.speed, -kMaxDistance, kMaxDistance);
    s.speedVariance = in.number("speedVariance", s.speedVariance, -kMaxDistance, kMaxDistance);
    s.angle = in.number("angle", s.angle, -kMaxDegrees, kMaxDegrees);
    s.angleVariance = in.number("angleVariance", s.angleVariance, -kMaxDegrees, kMaxDegrees);
    s.gravity = in.pair("gravity", s.gravity, kMaxDistance);
    s.startSize = in.number("startSize", s.startSize, -kMaxDistance, kMaxDistance);
    s.startSizeVariance = in.number("startSizeVariance", s.startSizeVariance, -kMaxDistance, kMaxDistance);
    // The fallback is the start size just read, so a file with only a startSize of 40 aims at 40
    // to the end. The end colour and end spin below follow their start values the same way, which
    // fixes the order of these reads.
    s.endSize = in.number("endSize", s.startSize, -kMaxDistance, kMaxDistance);
    s.endSizeVariance = in.number("endSizeVariance", s.endSizeVariance, -kMaxDistance, kMaxDistance);
    s.startColor = in.color("startColor", s.startColor, 0);
    s.startColorVariance = in.color("startColorVariance", s.startColorVariance, -1);
    s.endColor = in.color("endColor", s.startColor, 0);
    s.endColorVariance = in.color("endColorVariance", s.endColorVariance, -1);
    s.startSpin = in.number("startSpin", s.startSpin, -kMaxDegrees, kMaxDegrees);
    s.startSpinVariance = in.number("startSpinVariance", s.startSpinVariance, -kMaxDegrees, kMaxDegrees);
    s.endSpin = in.number("endSpin", s.startSpin, -kMaxDegrees, kMaxDegrees);
    s.endSpinVariance = in.number("endSpinVariance", s.endSpinVariance, -kMaxDegrees, kMaxDegrees);
    s.sourcePositionVariance = in.pair("sourcePositionVariance", s.sourcePositionVariance, kMaxDistance);
    s.additive = in.flag("additive", s.additive);
    s.texture = in.text("texture");
    // The name is checked here, before texturePath() joins it to a directory. An empty name skips
    // the check because it stands for plain squares.
    if (!s.texture.empty() && !FileUtils::isAssetName(s.texture)) in.fail("texture", "a name inside the asset folder");
    error = in.error();
    held = in.held();
    return error.empty();
}

// A texture named beside the file first, else through the search path.
std::string texturePath(const std::string& plistFile, const std::string& texture) {
    // For "fx/burst.plist" and "spark.png" this tries "fx/spark.png" first; a file name without a
    // slash goes straight to the search path.
    size_t slash = plistFile.rfind('/');
    if (slash != std::string::npos) {
        std::string beside = plistFile.substr(0, slash + 1) + texture;
        if (FileUtils::getInstance()->isFileExist(beside)) return beside;
    }
    return texture;
}

// Each channel is drawn into its own local because C++ leaves the order of evaluating arguments
// open; drawing inside the constructor call could hand a seeded run's numbers to different
// channels. Results are clamped, so 0.9 with a variance of 0.3 piles up at 1.
Color4F randomColor(const Color4F& base, const Color4F& variance) {
    auto channel = [](float b, float v) { return static_cast<float>(std::clamp(vary(b, v), 0.0, 1.0)); };
    // One draw per channel, in r g b a order.
    float r = channel(base.r, variance.r);
    float g = channel(base.g, variance.g);
    float b = channel(base.b, variance.b);
    float a = channel(base.a, variance.a);
    return Color4F(r, g, b, a);
}

// update() steps colours with float sums that can drift just past the ends of the range. Without
// the clamp 1.002 would round to 256 and wrap to 0 in the cast.
unsigned char toByte(float channel) {
    return static_cast<unsigned char>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

namespace {

// A particle file as read: its settings and the texture's name, or nothing
// when the file is unusable (then it was reported, and the system is empty).
struct ParticleFile {
    // Set as the last step of reading, so every early return leaves the file unusable.
    bool usable = false;
    // It could not be read at that moment (why in `reason`): read again at the next use.
    bool unreadable = false;
    std::string reason;
    ParticleSystem::Settings settings;
    std::string texture;
};

// Effects are made again and again from the same few files (one at every
// candy's death): each file is read and checked once.
DocumentCache<ParticleFile>& particleFiles() {
    static DocumentCache<ParticleFile> cache;
    return cache;
}

// Returns an object on every path, with the flags telling what went wrong; the null that init()
// tests for therefore comes from the cache, not from here.
std::shared_ptr<const ParticleFile> readParticleFile(const std::string& plistFile, const std::string& fullPath) {
    auto file = std::make_shared<ParticleFile>();
    FileUtils* files = FileUtils::getInstance();
    BoundedInput::FileBytes bytes = files->getBoundedBytesFromFile(fullPath);
    // A file that is gone by the time it is opened is marked like an unreadable one, so it is
    // tried again instead of being remembered as bad.
    if (bytes.status == BoundedInput::Read::Unreadable || bytes.status == BoundedInput::Read::Missing) {
        file->unreadable = true;
        file->reason = bytes.reason;
        return file;
    }
    // A file too large or malformed is reported by the reader itself.
    Value root = files->getValueFromRead(bytes, plistFile, fullPath);
    if (root.isNull()) return file;
    // The reason is preset for a root that is not a map: the test below then stops before
    // readSettings() could fill one in.
    std::string error = "it does not hold a dictionary", held;
    if (root.getType() != Value::Type::Map || !readSettings(root.asValueMap(), file->settings, error, held)) {
        log("ParticleSystem: particle file \"%s\" is unusable (%s), the system stays empty", plistFile.c_str(),
            error.c_str());
        // readSettings() writes fields as it goes, so a refused file has left some of its values
        // behind; they are put back to the defaults.
        file->settings = ParticleSystem::Settings();
        return file;
    }
    if (!held.empty()) {
        log("ParticleSystem: particle file \"%s\": %s held to the allowed range", plistFile.c_str(), held.c_str());
    }
    // Resolved once and kept with the cached file, so later systems do not look for the texture on
    // disk again.
    if (!file->settings.texture.empty()) file->texture = texturePath(plistFile, file->settings.texture);
    file->usable = true;
    return file;
}

}  // namespace

// Returns true even when the file is missing or unusable: the caller gets a working node whose
// loaded_ stays false and which emits nothing.
bool ParticleSystem::init(const std::string& plistFile) {
    file_ = plistFile;
    setAnchorPoint({0.5f, 0.5f});
    // Even an empty system runs its update, so that it can remove itself.
    scheduleUpdate();
    auto file = particleFiles().get(
        plistFile, [&](const std::string& fullPath) { return readParticleFile(plistFile, fullPath); });
    if (!file) {
        if (!particleFiles().missedBefore(plistFile)) {
            log("ParticleSystem: particle file \"%s\" not found, the system stays empty", plistFile.c_str());
        }
        return true;
    }
    if (file->unreadable && !particleFiles().unreadableBefore(plistFile)) {
        log("ParticleSystem: particle file \"%s\" cannot be read (%s), the system stays empty; it is read again at "
            "its next use",
            plistFile.c_str(), file->reason.c_str());
    }
    if (!file->usable) return true;
    settings_ = file->settings;
    if (!file->texture.empty()) texture_ = TextureCache::getInstance()->addImage(file->texture);
    // A file may allow 10000 particles while the scene's budget stops at 5000, so reserving more
    // would mostly waste memory. This is no limit: the vector can still grow past it.
    particles_.reserve(std::min(static_cast<size_t>(settings_.maxParticles), ParticleBudget::kMaxLive));
    // loaded_ is what later allows resetSystem() to start emission again; it is set only for a
    // usable file.
    loaded_ = true;
    active_ = true;
    return true;
}


void ParticleSystem::stopSystem() { active_ = false; }

ParticleSystem::~ParticleSystem() {
    // The budget is shared with other systems, so particles still alive here would otherwise stay
    // counted and take room from them.
    if (budget_) budget_->release(particles_.size());
}

// Outside a scene this gives null and the search is repeated at the next call. Once found, the
// budget is kept even if the node moves to another scene, so that particles go back to the budget
// that granted them.
ParticleBudget* ParticleSystem::budget() {
    if (!budget_) {
        if (Scene* scene = getScene()) budget_ = scene->getParticleBudget();
    }
    return budget_.get();
}

void ParticleSystem::resetSystem() {
    // The count has to be given back before clear() sets the size to zero.
    if (budget_) budget_->release(particles_.size());
    particles_.clear();
    elapsed_ = 0;
    emittingTime_ = 0;
    active_ = loaded_;
}

// Checks neither maxParticles nor the budget: update() has settled both before calling. Each call
// takes 17 random numbers.
bool ParticleSystem::emit() {
    const Settings& s = settings_;
    Particle p;
    float life = static_cast<float>(vary(s.life, s.lifeVariance));
    p.position = getAnchorPointInPoints() + Point(static_cast<float>(s.sourcePositionVariance.x * randomMinus1To1()),
                                                  static_cast<float>(s.sourcePositionVariance.y * randomMinus1To1()));
    // An angle of 90 and a speed of 100 give a velocity of about (0, 100), straight up in the
    // system's own space.
    double angle = vary(s.angle, s.angleVariance) * kRadiansPerDegree;
    double speed = vary(s.speed, s.speedVariance);
    p.velocity = Point(static_cast<float>(std::cos(angle) * speed), static_cast<float>(std::sin(angle) * speed));
    Color4F start = randomColor(s.startColor, s.startColorVariance);
    Color4F end = randomColor(s.endColor, s.endColorVariance);
    // A variance larger than the base can reach below zero, as 10 with 20 goes down to -10; such a
    // particle starts at size 0.
    float startSize = static_cast<float>(std::max(0.0, vary(s.startSize, s.startSizeVariance)));
    float endSize = static_cast<float>(std::max(0.0, vary(s.endSize, s.endSizeVariance)));
    float startSpin = static_cast<float>(vary(s.startSpin, s.startSpinVariance));
    float endSpin = static_cast<float>(vary(s.endSpin, s.endSpinVariance));
    // The random numbers are taken even for a particle born dead, so that every
    // emission takes the same count of them.
    if (life <= 0) return false;

    p.timeLeft = life;
    p.color = start;
    // The rates spread the change evenly over the life: a size going from 32 to 8 in 2 seconds
    // changes by -12 a second. Life is above zero here, so the divisions are defined.
    p.colorPerSecond = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                               (end.a - start.a) / life);
    p.size = startSize;
    p.sizePerSecond = (endSize - startSize) / life;
    p.rotation = startSpin;
    p.rotationPerSecond = (endSpin - startSpin) / life;
    particles_.push_back(p);
    return true;
}

// Expired particles go first, so they are not moved and their places are free for births in the
// same call. New ones are added after the moving step, so they are first drawn where they were
// born.
void ParticleSystem::update(float dt) {
    for (Particle& p : particles_) p.timeLeft -= dt;
    const size_t before = particles_.size();
    // remove_if keeps the survivors in order, so older particles stay ahead of younger ones when
    // drawn.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.timeLeft <= 0; }),
                     particles_.end());
    if (budget_) budget_->release(before - particles_.size());
    for (Particle& p : particles_) {
        // Velocity changes before position, so gravity already counts in the same step: from rest,
        // -100 over 0.1 seconds gives a speed of -10 and a move of -1.
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
        p.color = Color4F(p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                          p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt);
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
    }

    if (active_) {
        const bool endless = settings_.duration < 0;
        // The last step is cut at the duration: with 1 second set, 0.95 elapsed and a delta of
        // 0.1, only 0.05 seconds emit. A duration of 0 emits nothing and ends at the first update.
        double step = endless ? dt : std::clamp(settings_.duration - elapsed_, 0.0, static_cast<double>(dt));
        // Whole particles owed since the start, so that no fraction is lost
        // between frames (the small slack absorbs the frame delta's rounding).
        auto owedBy = [this](double t) { return static_cast<long>(std::floor(t * settings_.emissionRate + 1e-6)); };
        // At 30 a second and steps of 0.05, each frame is worth 1.5 particles: the totals 1 and 3
        // give births of 1, then 2, where rounding each frame down alone would lose the halves.
        long owed = owedBy(emittingTime_ + step) - owedBy(emittingTime_);
        // The time moves on whether or not the births find room, so particles refused below are
        // lost, not made up later.
        emittingTime_ += step;
        const size_t room = static_cast<size_t>(settings_.maxParticles) - std::min(particles_.size(), static_cast<size_t>(settings_.maxParticles));
        size_t births = std::min(static_cast<size_t>(std::max(owed, 0L)), room);
        ParticleBudget* shared = budget();
        if (shared) births = shared->grantBirths(births, Director::getInstance()->getTotalFrames());
        size_t born = 0;
        for (size_t i = 0; i < births; ++i) born += emit() ? 1 : 0;
        // Grants are taken before it is known which particles live: with 10 granted and 7 born, 3
        // go back to the live count. The budget's births for this frame still stand at 10.
        if (shared) shared->release(births - born);
        elapsed_ += dt;
        if (!endless && elapsed_ >= settings_.duration) active_ = false;
    }

    // Has to stay the last statement, since leaving the parent may drop the last reference to this
    // system. A system without a usable file is never active, so with auto-removal on it goes at
    // its first update.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

void ParticleSystem::draw(DrawContext& context, const DrawState& state) {
    if (particles_.empty()) return;
    // Quads keep the picture's proportions, `size` across.
    float aspect = texture_ && texture_->getPixelsWide() > 0
                       ? static_cast<float>(texture_->getPixelsHigh()) / static_cast<float>(texture_->getPixelsWide())
                       : 1.0f;
    // What a quad covers on the screen, for the scene's budget.
    ParticleBudget* shared = budget();
    const AffineTransform& t = state.transform;
    // The determinant is the factor by which the transform grows an area: scales of 2 and 3 give
    // 6, so a square quad 10 across covers 600. The absolute value keeps a mirrored node, whose
    // determinant is negative, from counting as negative area.
    const double areaScale = std::abs(static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c) * aspect;
    const Size screen = Director::getInstance()->getVisibleSize();
    const double screenArea = static_cast<double>(screen.width) * screen.height;
    const unsigned long frame = Director::getInstance()->getTotalFrames();
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    vertices.reserve(4 * particles_.size());
    indices.reserve(6 * particles_.size());
    for (const Particle& p : particles_) {
        Color4B color = DrawContext::tint(
            state, Color4B(toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)));
        // Invisible quads are skipped before the budget is asked, so they use up none of the
        // frame's area.
        if (color.a == 0 || p.size <= 0) continue;
        // The first refusal ends the loop, even if a smaller quad further on would still fit; the
        // quads gathered so far are drawn.
        if (shared && !shared->grantDraw(areaScale * p.size * p.size, screenArea, frame)) break;
        float hx = p.size / 2, hy = hx * aspect;
        // Spin is clockwise, like a node's rotation.
        float turn = static_cast<float>(-p.rotation * kRadiansPerDegree);
        const Point corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        // Listed in the same order as the corners, from the bottom left round, with v at 1 along
        // the bottom; the two arrays have to change together.
        const Point uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        int first = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            // The corner turns about the particle's own centre before the position is added, and
            // the node's transform comes last.
            vertices.push_back({state.transform.apply(p.position + corners[i].rotateByAngle(turn)), uv[i], color});
        }
        // Indices count from the vertices really added, as skipped particles leave no gap: the
        // third quad drawn starts at 8 and gives 8, 9, 10 and 8, 10, 11.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    if (indices.empty()) return;
    if (settings_.additive) context.setAdditiveBlending(true);
    context.drawTriangles(texture_.get(), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()));
    // The context is used by other nodes too, so blending is switched back, or what is drawn next
    // would be added as well.
    if (settings_.additive) context.setAdditiveBlending(false);
}

}  // namespace engine
