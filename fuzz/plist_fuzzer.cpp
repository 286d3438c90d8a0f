// Feeds arbitrary bytes to the property-list reader, then uses what it gives
// the way the engine does: every value converted and walked, and the same
// bytes read as a particle file, whose system then runs and draws a while.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/runtime/director.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

std::string particleFile;

size_t walk(const Value& value) {
    size_t n = value.asString().size() + static_cast<size_t>(value.asInt() & 1) + (value.asBool() ? 1 : 0);
    n += value.asDouble() > 0 ? 1 : 0;
    for (const Value& item : value.asValueVector()) n += walk(item);
    for (const auto& [key, item] : value.asValueMap()) n += key.size() + walk(item);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Particle pictures resolve from the working folder (scripts/fuzz-plist
    // runs in the built assets' folder).
    FileUtils::getInstance()->setSearchPaths({"."});
    particleFile = "/tmp/plist_fuzzer." + std::to_string(::getpid()) + ".plist";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    volatile size_t sink = walk(FileUtils::getInstance()->getValueFromString(bytes, "fuzz.plist"));
    (void)sink;

    std::ofstream(particleFile, std::ios::binary | std::ios::trunc) << bytes;
    Director* director = Director::getInstance();
    {
        Scene* scene = Scene::create();
        ParticleSystem* particles = ParticleSystem::create(particleFile);
        particles->setPosition(Point(100, 100));
        particles->setAutoRemoveOnFinish(true);
        scene->addChild(particles);
        director->runWithScene(scene);
        for (int frame = 0; frame < 30; ++frame) director->mainLoop(frame % 10 == 9 ? 0.5f : 1.0f / 60);
    }
    director->reset();
    AutoreleasePool::getInstance().drain();
    return 0;
}
