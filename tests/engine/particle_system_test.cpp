/*
 * Checks particle systems from their property-list files to the drawn quads. The helpers at the
 * top write small files into a scratch folder; the fixture adds systems made from them to a
 * running scene, and the tests step frames and compare particle counts, recorded vertices and log
 * lines. Three limits interact: what a file asks for, the range each value is held to, and the
 * budget that all systems of one scene share. The file tests cover reuse, changes on disk and
 * reads that fail for a while.
 */
#include "engine/scene/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/platform/file_utils.h"
#include "engine/render/scene_visitor.h"
#include "engine/scene/scene.h"
#include "support/engine_harness.h"
#include "support/recording_draw_context.h"
#include "support/descriptor_limit.h"
#include "support/front_search_path.h"
#include "support/scratch_folder.h"

namespace {

using engine::ParticleSystem;
using testing_support::RecordingDrawContext;

// A particle file: keys with their values written as property-list XML.
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    // Values go in as they are, without escaping, so callers pass finished elements made by the
    // helpers below or write the element out by hand.
    for (const auto& [key, value] : entries) out += "<key>" + key + "</key>" + value + "\n";
    return out + "</dict></plist>\n";
}

std::string integer(int n) { return "<integer>" + std::to_string(n) + "</integer>"; }
// to_string prints plain decimals with six places: 0.45 becomes 0.450000, and 1e300 is written out
// as a long row of digits with no exponent.
std::string real(double d) { return "<real>" + std::to_string(d) + "</real>"; }
std::string reals(const std::vector<double>& ds) {
    std::string out = "<array>";
    for (double d : ds) out += real(d);
    return out + "</array>";
}

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // The scene runs before the test body starts, so systems added to it are updated by the
    // harness's frame steps.
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
    }

    // The scene holds the system; the returned pointer is only borrowed. A test that needs it
    // after removal has to retain it.
    ParticleSystem* add(const std::string& file) {
        ParticleSystem* system = ParticleSystem::create(file);
        scene->addChild(system);
        return system;
    }

    testing_support::ScratchFolder folder;
    engine::Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsMaximum) {
    auto steady = add(folder.write("steady.plist", plist({{"maxParticles", integer(100)},
                                                           {"emissionRate", real(10)},
                                                           {"life", real(10)}})));
    auto capped = add(folder.write("capped.plist", plist({{"maxParticles", integer(5)},
                                                          {"emissionRate", real(10)},
                                                          {"life", real(10)}})));
    advanceSeconds(1);
    // Ten a second for one second gives 10, while capped stops at its maximum of 5. Nothing dies
    // during this test, since each life lasts 10 s and the test is shorter.
    EXPECT_EQ(steady->getParticleCount(), 10u);
    EXPECT_EQ(capped->getParticleCount(), 5u);
    advanceSeconds(2);
    EXPECT_EQ(steady->getParticleCount(), 30u);
    EXPECT_TRUE(steady->isActive());

    // Stopped, the particles live out their lives; reset starts over.
    steady->stopSystem();
    advanceSeconds(1);
    // One second after the stop the count is unchanged: no births, and the oldest particle is
    // about 4 s into its 10.
    EXPECT_EQ(steady->getParticleCount(), 30u);
    steady->resetSystem();
    EXPECT_EQ(steady->getParticleCount(), 0u);
    EXPECT_TRUE(steady->isActive());
    advanceSeconds(0.5f);
    EXPECT_EQ(steady->getParticleCount(), 5u);
}

TEST_F(ParticleSystemTest, FiniteBurstRemovesItselfAfterItsLastParticle) {
    // 400 a second for 0.1 s gives exactly the maximum of 40. Lives spread from 0.3 to 0.7 s, so
    // the system outlasts its emission.
    auto burst = add(folder.write("burst.plist", plist({{"duration", real(0.1)},
                                                        {"maxParticles", integer(40)},
                                                        {"emissionRate", real(400)},
                                                        {"life", real(0.5)},
                                                        {"lifeVariance", real(0.2)}})));
    burst->setAutoRemoveOnFinish(true);
    // The system removes itself during a frame; without this hold the checks on it afterwards
    // would read a destroyed object.
    burst->retain();
    advanceSeconds(0.1f);
    EXPECT_EQ(burst->getParticleCount(), 40u);
    // Active refers to emission only: it is already over while all 40 particles are alive.
    EXPECT_FALSE(burst->isActive());
    advanceSeconds(0.2f);
    EXPECT_EQ(burst->getParent(), scene);  // the longest lives are still running
    advanceSeconds(0.45f);
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    burst->release();
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    std::string file = folder.write("spray.plist", plist({{"maxParticles", integer(50)},
                                                          {"emissionRate", real(60)},
                                                          {"life", real(2)},
                                                          {"speed", real(100)},
                                                          {"speedVariance", real(50)},
                                                          {"angleVariance", real(180)},
                                                          {"startSizeVariance", real(8)},
                                                          {"sourcePositionVariance", reals({30, 10})}}));
    auto run = [&](long seed) {
        // Seeds the drand48 family of generators, from which the particles' variances must come
        // for two runs to match.
        srand48(seed);
        ParticleSystem* system = add(file);
        advance(20);
        RecordingDrawContext context;
        testing_support::drawNode(system, context);
        // A system left in the scene would keep emitting and use up random numbers during the next
        // run. The recorded vertices belong to the context and remain usable.
        system->removeFromParent();
        std::vector<float> xs;
        for (const auto& v : context.vertices()) xs.push_back(v.position.x);
        return xs;
    };
    std::vector<float> first = run(7);
    // Sixty a second over 20 frames makes 20 particles of four vertices each.
    EXPECT_EQ(first.size(), 20u * 4);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, ParticlesMoveGrowAndChangeColourOverTheirLife) {
    auto system = add(folder.write("one.plist", plist({{"maxParticles", integer(1)},
                                                       {"emissionRate", real(60)},
                                                       {"life", real(1)},
                                                       {"speed", real(60)},
                                                       {"angle", real(90)},
                                                       {"startSize", real(10)},
                                                       {"endSize", real(30)},
                                                       {"startColor", reals({1, 0, 0, 1})},
                                                       {"endColor", reals({0, 0, 1, 0})},
                                                       {"additive", "<true/>"}})));
    system->setPosition(200, 100);
    advance();  // born at the system's position
    advanceSeconds(0.5f);
    RecordingDrawContext context;
    testing_support::drawNode(system, context);
    ASSERT_EQ(context.batches().size(), 1u);
    EXPECT_TRUE(context.batches()[0].additive);
    // The additive state is back to normal after drawing, so nodes drawn later are not blended
    // additively.
    EXPECT_FALSE(context.isAdditive());
    auto v = context.vertices();
    ASSERT_EQ(v.size(), 4u);
    // Half its life: 30 units up (angle 90 is straight up), 20 across, half-way red to blue.
    EXPECT_NEAR((v[0].position.x + v[2].position.x) / 2, 200, 1e-3);
    EXPECT_NEAR((v[0].position.y + v[2].position.y) / 2, 130, 0.1);
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 20, 0.1);
    EXPECT_NEAR(v[0].color.r, 128, 2);
    EXPECT_NEAR(v[0].color.b, 128, 2);
    EXPECT_NEAR(v[0].color.a, 128, 2);
}

TEST_F(ParticleSystemTest, TextureIsFoundBesideItsFile) {
    folder.writePicture("fx/dot.ppm", 8, 4);
    // The texture is named without its folder, so it has to be looked up relative to the particle
    // file in fx. The width of 8 checked below confirms that the written picture was loaded.
    auto system = add(folder.write("fx/glow.plist", plist({{"maxParticles", integer(1)},
                                                           {"texture", "<string>dot.ppm</string>"}})));
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_FALSE(system->getTexture()->isFallback());
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
    EXPECT_TRUE(logs().lines().empty());
}

TEST_F(ParticleSystemTest, MissingOrMalformedFileGivesOneLogLineAndAnEmptySystem) {
    // These cases reject the whole file: it is absent, does not parse, lacks or mistypes a needed
    // value, has too few colour parts, or names a texture outside its reach. A negative maximum
    // and a value that is not a number are rejected too, whereas finite values that are merely too
    // large are held to a range in the next test.
    const std::pair<const char*, std::string> cases[] = {
        {"missing", folder.path() + "/none.plist"},
        {"not a property list", folder.write("junk.plist", "this is not a property list <dict>")},
        {"empty", folder.write("empty.plist", "")},
        {"array root", folder.write("array.plist", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>")},
        {"no maximum", folder.write("nomax.plist", plist({{"life", real(1)}}))},
        {"wrong type", folder.write("type.plist", plist({{"maxParticles", "<string>many</string>"}}))},
        {"short colour", folder.write("colour.plist",
                                      plist({{"maxParticles", integer(10)}, {"startColor", reals({1, 1})}}))},
        {"negative maximum", folder.write("negative.plist", plist({{"maxParticles", integer(-3)}}))},
        {"texture above the assets", folder.write("up.plist", plist({{"maxParticles", integer(10)},
                                                                     {"texture", "<string>../../x.png</string>"}}))},
        {"absolute texture", folder.write("abs.plist", plist({{"maxParticles", integer(10)},
                                                              {"texture", "<string>/etc/passwd</string>"}}))},
        {"not finite", folder.write("nan.plist", plist({{"maxParticles", integer(10)}, {"life", "<real>nan</real>"}}))},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        // The log is not cleared between cases, so each one counts from here.
        size_t before = logs().lines().size();
        ParticleSystem* system = add(file);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(logs().lines().size(), before + 1);
        // A rejected file still yields a usable system, one that is inactive from the start.
        EXPECT_FALSE(system->isActive());
        advanceSeconds(0.5f);
        EXPECT_EQ(system->getParticleCount(), 0u);
        RecordingDrawContext context;
        testing_support::drawNode(system, context);
        EXPECT_TRUE(context.batches().empty());
        // An empty burst asked to remove itself goes at once.
        system->setAutoRemoveOnFinish(true);
        advance();
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        // Every later burst of the file is as empty, without another line.
        add(file);
        EXPECT_EQ(logs().lines().size(), before + 1);
        // The second system was not asked to remove itself, and the next case expects an empty
        // scene.
        scene->removeAllChildren();
    }
}

TEST_F(ParticleSystemTest, ValuesPastTheirRangesAreHeldToThemWithOneLogLine) {
    // Two billion particles, emitted at once, each living for ages: held to
    // 10,000 particles, 100,000 a second and an hour of life.
    const std::string file = folder.write(
        "huge.plist", plist({{"maxParticles", integer(2000000000)},
                             {"emissionRate", real(1e300)},
                             {"life", real(1e12)},
                             {"speed", real(-1e30)},
                             {"gravity", reals({1e40, 0})},
                             {"startColor", reals({5, -1, 0.5, 1})},
                             {"duration", real(-1e9)}}));
    auto system = add(file);
    ASSERT_EQ(logs().lines().size(), 1u) << ::testing::PrintToString(logs().lines());
    // The names follow the order in which the values are checked, not their order in the file:
    // duration is written last but listed second.
    EXPECT_EQ(logs().lines()[0], "ParticleSystem: particle file \"" + file +
                                     "\": \"maxParticles\", \"duration\", \"life\", \"emissionRate\", \"speed\", \"gravity\", "
                                     "\"startColor\" held to the allowed range");
    EXPECT_TRUE(system->isActive()) << "a negative duration emits for ever";
    // The scene's budget is the tighter bound: fewer born a frame, fewer alive.
    advance();
    // 100,000 a second is 1,666 for one frame after integer division; the smaller of that and the
    // scene's limit for births is expected.
    EXPECT_EQ(system->getParticleCount(), std::min<size_t>(100000u / 60, engine::ParticleBudget::kMaxBornPerFrame));
    advanceSeconds(1);
    EXPECT_EQ(system->getParticleCount(), std::min<size_t>(10000u, engine::ParticleBudget::kMaxLive));
    RecordingDrawContext context;
    testing_support::drawNode(system, context);
    ASSERT_FALSE(context.batches().empty());
    // A gravity of 1e40 does not fit into a float and would turn into infinity if it were stored
    // unchecked, spoiling the positions computed from it.
    for (const auto& v : context.batches().front().vertices) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    }
}

// A burst made at every candy's death reads its file once; the name means the
// file the search path finds first, and a file changed on disk is read again.
TEST_F(ParticleSystemTest, SystemsOfOneFileReadItOnce) {
    // At 1,000 a second, six frames ask for about 100 particles, so the count always ends at the
    // file's maximum. That makes the count show which file was used: 3, 12 or 25.
    auto burst = [](int count) {
        return plist({{"maxParticles", integer(count)}, {"emissionRate", integer(1000)}, {"life", real(5)}});
    };
    testing_support::ScratchFolder near;
    folder.write("fx/burst.plist", burst(3));
    near.write("fx/burst.plist", burst(12));
    testing_support::FrontSearchPath farFirst(folder.path());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The read counter is shared by the process, so reads are counted from here.
    const size_t start = files->getReadCount();
    auto made = [&] {
        ParticleSystem* system = add("fx/burst.plist");
        advance(6);
        return system->getParticleCount();
    };

    EXPECT_EQ(made(), 3u);
    EXPECT_EQ(made(), 3u);
    // Two systems, one read: the second one reuses what the first one loaded.
    EXPECT_EQ(files->getReadCount(), start + 1);
    {
        // For this block the near folder is searched first, so the same name now means another
        // file, which costs one read of its own.
        testing_support::FrontSearchPath nearFirst(near.path());
        EXPECT_EQ(made(), 12u);
        EXPECT_EQ(files->getReadCount(), start + 2);
    }
    // The far folder is in front again, and its content is still remembered: the total checked at
    // the end leaves no room for a read here.
    EXPECT_EQ(made(), 3u);
    folder.write("fx/burst.plist", burst(25));
    EXPECT_EQ(made(), 25u);
    // The three reads are the first far file, the near file and the rewritten far file.
    EXPECT_EQ(files->getReadCount(), start + 3);
    EXPECT_TRUE(logs().lines().empty());
}

// A file that could not be read at that moment (a descriptor limit) leaves
// its systems empty with one line, and the next system made after reads it.
TEST_F(ParticleSystemTest, AFileThatCannotBeReadNowIsToldOnceAndReadAgainLater) {
    folder.write("fx/burst.plist",
                 plist({{"maxParticles", integer(4)}, {"emissionRate", integer(1000)}, {"life", real(5)}}));
    folder.write("fx/other.plist",
                 plist({{"maxParticles", integer(4)}, {"emissionRate", integer(1000)}, {"life", real(5)}}));
    testing_support::FrontSearchPath first(folder.path());
    auto made = [&](const char* file = "fx/burst.plist") {
        ParticleSystem* system = add(file);
        advance(6);
        return system->getParticleCount();
    };
    // The same code on another file first (see NoFreeDescriptor).
    EXPECT_EQ(made("fx/other.plist"), 4u);
    {
        // The limit lasts for this block only; the systems made after it must find the file
        // readable again.
        testing_support::NoFreeDescriptor limit;
        EXPECT_EQ(made(), 0u);
        EXPECT_EQ(made(), 0u);
    }
    // Two systems failed, but the file was reported once.
    ASSERT_EQ(logs().lines().size(), 1u);
    EXPECT_EQ(logs().count("particle file \"fx/burst.plist\" cannot be read ("), 1u) << logs().lines().front();
    // The failure is not kept as the file's content: the next system reads it and fills up to 4,
    // and no further line is logged.
    EXPECT_EQ(made(), 4u);
    EXPECT_EQ(made(), 4u);
    EXPECT_EQ(logs().lines().size(), 1u);
}

}  // namespace

namespace {

using engine::ParticleBudget;

// The cast is unchecked, so this may only be used on a scene whose children are all particle
// systems, as add leaves it.
size_t liveIn(engine::Node* scene) {
    size_t n = 0;
    for (engine::Node* child : scene->getChildren()) n += static_cast<ParticleSystem*>(child)->getParticleCount();
    return n;
}

// Every value at its allowed maximum, one system per candy a bomb takes: each
// system is within its file's ranges, together they hold the scene's budget
// (births, live particles, screens drawn), told in one line.
TEST_F(ParticleSystemTest, AllSystemsOfASceneShareOneBudget) {
    const std::string maxed = folder.write(
        "maxed.plist", plist({{"maxParticles", integer(10000)}, {"emissionRate", real(100000)}, {"life", real(3600)},
                              {"startSize", real(100000)}, {"endSize", real(100000)}, {"duration", real(-1)}}));
    // Each system alone asks for 100,000 / 60, about 1,666 births a frame, so twelve together want
    // nearly 20,000. The checks below expect the sum over all of them to land exactly on the
    // scene's limits.
    for (int i = 0; i < 12; ++i) add(maxed)->setScale(2);
    advance();
    EXPECT_EQ(liveIn(scene), ParticleBudget::kMaxBornPerFrame);
    advance(10);
    EXPECT_EQ(liveIn(scene), ParticleBudget::kMaxLive);
    // The budget's own tally has to agree with the sum taken from the systems.
    EXPECT_EQ(scene->getParticleBudget()->getLiveCount(), ParticleBudget::kMaxLive);
    RecordingDrawContext context;
    // Visiting the whole scene draws all systems in one pass, which the shared limit on drawn area
    // needs; drawing a single node would not show how it is split.
    engine::SceneVisitor::visit(scene, context);
    // Each quad covers more than the screen: eight screens are eight quads.
    EXPECT_EQ(context.vertices().size(), 4 * static_cast<size_t>(ParticleBudget::kMaxDrawnScreens));
    EXPECT_EQ(logs().count("ParticleBudget:"), 1u);
    // The file's values sit at their maxima but not beyond, so no line about ranges joins the
    // budget's one.
    EXPECT_EQ(logs().lines().size(), 1u) << ::testing::PrintToString(logs().lines());

    // Systems that go hand their share back.
    while (scene->getChildrenCount() > 6) scene->getChildren().back()->removeFromParent();
    // Empties the pool now, so that removed systems are gone before the tally is compared.
    // Stepping a frame instead would also let the remaining ones emit.
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(scene->getParticleBudget()->getLiveCount(), liveIn(scene));
    advance(10);
    // The six systems left take up the freed share until the scene is full again, and reaching the
    // limit a second time is not reported again.
    EXPECT_EQ(liveIn(scene), ParticleBudget::kMaxLive);
    EXPECT_EQ(logs().lines().size(), 1u);
}

// What the shipped effects do at their busiest (twenty candy bursts at once
// over a background effect) stays well inside the budget: all of it is born
// and drawn, without a line.
TEST_F(ParticleSystemTest, TheBusiestShippedMomentIsInsideTheBudget) {
    const std::string burst = folder.write(
        "burst.plist", plist({{"maxParticles", integer(40)}, {"emissionRate", real(400)}, {"life", real(0.45)},
                              {"startSize", real(48)}, {"duration", real(0.1)}}));
    const std::string looks = folder.write(
        "looks.plist", plist({{"maxParticles", integer(200)}, {"emissionRate", real(80)}, {"life", real(3.5)},
                              {"startSize", real(62)}}));
    add(looks)->setScale(1.5f);
    // At 80 a second the background reaches its 200 particles after 2.5 s. The first one dies at
    // 3.5 s, so all 200 are alive through the 0.1 s of bursts that follow.
    advanceSeconds(3);
    for (int i = 0; i < 20; ++i) add(burst)->setScale(2);
    advanceSeconds(0.1f);
    // Each burst emits 400 * 0.1 = 40 particles, so twenty of them add 800 to the 200, and any
    // birth refused by the budget would show as a smaller sum.
    EXPECT_EQ(liveIn(scene), 200u + 20u * 40u);
    RecordingDrawContext context;
    engine::SceneVisitor::visit(scene, context);
    // Four vertices for each of the 1,000 particles means that the limit on drawn area left none
    // out either.
    EXPECT_EQ(context.vertices().size(), 4u * (200 + 20 * 40));
    EXPECT_TRUE(logs().lines().empty()) << ::testing::PrintToString(logs().lines());
}

}  // namespace
