// What the bounded-input gate costs the readers on the shipped files: per
// reader, the median time of the depth (and integer) scan over all its files,
// against the whole read of the same bytes (scan, parse and conversion, or for
// layouts the tree built) and a probe in the same run: one plain pass over the
// bytes counting '<' and '{'.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/clock.h"
#include "engine/platform/bounded_input.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist_reader.h"
#include "engine/platform/user_default.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_reader.h"
#include "support/built_assets.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::BoundedInput;
using engine::PlistReader;

// Reads in binary mode so that the size matches the bytes on disk. A file that can't be opened
// raises no error here: it gives an empty string and adds nothing to the byte count or the
// timings.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The median of `rounds` timings of one pass of `pass`, in microseconds.
double medianMicros(const std::function<void()>& pass, int rounds = 101) {
    // The clock is read before push_back runs, so the vector's growth stays out of the timings.
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        pass();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // Only the middle element needs its sorted place: index 50 of 101 rounds, index 10 of 21.
    // `rounds` must be at least 1, since with none the line below would read an empty vector.
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[rounds / 2];
}

// The yardstick for the scans: it touches each byte once and keeps no other state. The count is
// returned so that the caller can hand it to DoNotOptimize and the loop isn't dropped.
size_t probe(const std::vector<std::string>& files) {
    size_t n = 0;
    for (const std::string& f : files) n += std::count_if(f.begin(), f.end(), [](char c) { return c == '<' || c == '{'; });
    return n;
}

// Both ratios come from medians taken in this run. A scan of 20 us, a read of 200 us and a probe
// of 10 us give 0.1 of the read and 2 probes; the second figure depends less on the machine's
// speed.
void report(benchmark::State& state, const std::vector<std::string>& files, double scan, double read) {
    size_t bytes = 0;
    for (const std::string& f : files) bytes += f.size();
    const double probeMicros = medianMicros([&] { benchmark::DoNotOptimize(probe(files)); });
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["scan_us"] = scan;
    state.counters["read_us"] = read;
    state.counters["scan_share_of_read"] = scan / read;
    state.counters["scan_per_probe"] = scan / probeMicros;
}

// Each iteration overwrites `scan` and `read`, so the report shows the last one's medians. An
// iteration already holds 101 passes of each kind over all the files.
void propertyLists(benchmark::State& state, const std::vector<std::string>& files) {
    double scan = 0, read = 0;
    for (auto _ : state) {
        scan = medianMicros([&] {
            for (const std::string& f : files) {
                // The limits are the reader's own constants, so a change to them carries over to
                // this scan.
                benchmark::DoNotOptimize(BoundedInput::checkPropertyList(f, PlistReader::kMaxDepth, PlistReader::kMaxValues,
                                                                         PlistReader::kMaxItems));
            }
        });
        read = medianMicros([&] {
            // One string serves every file of a pass. Its text isn't looked at, so a refused file
            // would be timed like an accepted one.
            std::string fault;
            for (const std::string& f : files) benchmark::DoNotOptimize(PlistReader::read(f, fault));
        });
    }
    report(state, files, scan, read);
}

std::vector<std::string> assetFiles(const std::vector<std::string>& names) {
    std::vector<std::string> files;
    for (const std::string& n : names) files.push_back(bytesOf(fs::path(testing_support::builtAssetsFolder()) / n));
    return files;
}

void BM_Settings(benchmark::State& state) {
    // The settings file as the game writes it.
    testing_support::ScratchFolder dir;
    // The path is set before anything is stored, so that the settings file lands in the scratch
    // folder, where bytesOf looks for it.
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    engine::UserDefault::getInstance()->resetForTests();
    engine::UserDefault::getInstance()->setBoolForKey("isuseBomb", true);
    // No flush stands between the set and this read, so the case relies on setBoolForKey having
    // written the file by now.
    propertyLists(state, {bytesOf(dir.file(engine::UserDefault::kFileName))});
    engine::UserDefault::getInstance()->resetForTests();
}
// One iteration is enough because medianMicros repeats the work itself. The counters hold the
// results; the framework's own time covers all 202 passes together.
BENCHMARK(BM_Settings)->Iterations(1);

void BM_Particles(benchmark::State& state) {
    propertyLists(state, assetFiles({"particle/dead.plist", "particle/rage.plist", "particle/shing.plist",
                                     "particle/shock.plist"}));
}
BENCHMARK(BM_Particles)->Iterations(1);

void BM_PictureList(benchmark::State& state) { propertyLists(state, assetFiles({"pic.xml"})); }
BENCHMARK(BM_PictureList)->Iterations(1);

void BM_TableList(benchmark::State& state) { propertyLists(state, assetFiles({"sql.xml"})); }
BENCHMARK(BM_TableList)->Iterations(1);

void BM_Layouts(benchmark::State& state) {
    engine::Director::getInstance()->reset();
    engine::Clock::get().useManual();
    engine::FileUtils::getInstance()->setSearchPaths({testing_support::builtAssetsFolder()});
    std::vector<std::string> files;
    // The walk goes into subfolders and throws if the folder is missing. Its order is unspecified,
    // which does no harm since only totals over all files are used.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(testing_support::builtAssetsFolder()) / "csb")) {
        if (entry.is_regular_file()) files.push_back(bytesOf(entry.path()));
    }
    double scan = 0, read = 0;
    for (auto _ : state) {
        scan = medianMicros([&] {
            for (const std::string& f : files) benchmark::DoNotOptimize(BoundedInput::checkJson(f, 256));
        });
        read = medianMicros(
            [&] {
                for (const std::string& f : files) {
                    benchmark::DoNotOptimize(engine::ui::LayoutReader::createNodeFromString(f, "bench"));
                }
                // Draining inside the pass counts the release of the trees in the read time and
                // keeps one pass's nodes from piling up in the next.
                engine::AutoreleasePool::getInstance().drain();
            },
            21);
    }
    report(state, files, scan, read);
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_Layouts)->Iterations(1);

}  // namespace
