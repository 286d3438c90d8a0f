// Building a candy look from its layout text: the tree and its timeline, as
// the candy factory does at every change of a candy's state.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/autorelease_pool.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline.h"

using namespace engine;

namespace {

// Six nodes and a 36-frame timeline with five tracks, about the size of a candy look.
std::string candyLook() {
    std::string text = R"({"root": {"type": "node", "name": "look", "children": [)";
    for (const char* name : {"candy_blue", "candy_blue_mh", "bq", "shine", "shadow"}) {
        text += std::string(R"({"type": "panel", "name": ")") + name +
                R"(", "size": [150, 150], "anchor": [0.5, 0.5], "opacity": 255},)";
    }
    text.pop_back();
    text += R"(]}, "timeline": {"duration": 35, "tracks": [)";
    for (const char* name : {"candy_blue", "candy_blue_mh", "bq", "shine", "shadow"}) {
        text += std::string(R"({"node": ")") + name +
                R"(", "property": "scale", "frames": [{"frame": 0, "value": 1}, {"frame": 18, "value": [1.2, 0.8]},
                   {"frame": 35, "value": 1}]},)";
    }
    text.pop_back();
    return text + R"(], "events": [{"frame": 35, "name": "end"}]}})";
}

}  // namespace

static void BM_LoadCandyLook(benchmark::State& state) {
    const std::string text = candyLook();
    for (auto _ : state) {
        Node* root = ui::LayoutReader::createNodeFromString(text, "candy.csb");
        ui::Timeline* timeline = ui::LayoutReader::createTimelineFromString(text, "candy.csb");
        root->runAction(timeline);
        benchmark::DoNotOptimize(root);
        AutoreleasePool::getInstance().drain();
    }
}
BENCHMARK(BM_LoadCandyLook)->Unit(benchmark::kMicrosecond);
