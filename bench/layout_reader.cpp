// The layout reader on the real layout files: a candy look built as the candy
// factory builds it at every change of a candy's state (the tree and its
// timeline from the file), and the text-heavy dialogs and tutorial steps
// read from their files, texts included, and drawn once so that their texts
// are rendered. The "parse" cases read the file's text beforehand and time
// only the reading of the tree from it.
#include <benchmark/benchmark.h>

#include <string>

#include "draw_pass.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/clock.h"
#include "engine/platform/file_utils.h"
#include "engine/runtime/director.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline.h"
#include "support/built_assets.h"

using namespace engine;

namespace {

bool setUp(benchmark::State& state, const std::string& layout) {
    Director::getInstance()->reset();
    Clock::get().useManual();
    FileUtils::getInstance()->setSearchPaths({testing_support::builtAssetsFolder()});
    if (FileUtils::getInstance()->isFileExist(layout)) return true;
    state.SkipWithError("layout not found: build the assets first");
    return false;
}

void BM_CandyLookFromFile(benchmark::State& state, const std::string& layout) {
    if (!setUp(state, layout)) return;
    for (auto _ : state) {
        Node* root = ui::LayoutReader::createNode(layout);
        ui::Timeline* timeline = ui::LayoutReader::createTimeline(layout);
        root->runAction(timeline);
        timeline->play(0, 35, false);
        benchmark::DoNotOptimize(root);
        AutoreleasePool::getInstance().drain();
    }
    Director::getInstance()->reset();
}
BENCHMARK_CAPTURE(BM_CandyLookFromFile, blue_normal, std::string("csb/candy/candy_blue_normal.csb"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CandyLookFromFile, green_cap, std::string("csb/candy/candy_green_cap.csb"))
    ->Unit(benchmark::kMicrosecond);

void BM_TextLayoutFromFile(benchmark::State& state, const std::string& layout) {
    if (!setUp(state, layout)) return;
    for (auto _ : state) {
        Node* root = ui::LayoutReader::createNode(layout);
        benchmark::DoNotOptimize(bench_support::drawOnce(root));
        AutoreleasePool::getInstance().drain();
    }
    Director::getInstance()->reset();
}
BENCHMARK_CAPTURE(BM_TextLayoutFromFile, itemshop, std::string("csb/popup/itemshop.csb"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextLayoutFromFile, save, std::string("csb/popup/save.csb"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextLayoutFromFile, setting, std::string("csb/main/setting.csb"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextLayoutFromFile, step5, std::string("csb/guide/step5.csb"))->Unit(benchmark::kMillisecond);

void BM_ParseLayoutText(benchmark::State& state, const std::string& layout) {
    if (!setUp(state, layout)) return;
    const std::string text = FileUtils::getInstance()->getStringFromFile(layout);
    for (auto _ : state) {
        Node* root = ui::LayoutReader::createNodeFromString(text, layout);
        benchmark::DoNotOptimize(root);
        AutoreleasePool::getInstance().drain();
    }
    Director::getInstance()->reset();
}
BENCHMARK_CAPTURE(BM_ParseLayoutText, candy_blue_normal, std::string("csb/candy/candy_blue_normal.csb"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseLayoutText, itemshop, std::string("csb/popup/itemshop.csb"))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
