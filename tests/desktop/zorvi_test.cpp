#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/render/renderer.h"
#include "support/scratch_folder.h"

namespace {

// Runs the host with no display; its exit code.
int runZorvi(const std::string& arguments, const std::string& logFile) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" ZORVI_EXECUTABLE "' " + arguments + " >'" +
                          logFile + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Zorvi, AHeadlessFixedStepRunWritesAScreenshotOfItsLastFrame) {
    if (!engine::Renderer::createOffscreen(16, 16)) GTEST_SKIP() << "offscreen rendering is not available here";
    testing_support::ScratchFolder dir;
    std::string shot = dir.file("out.png"), data = dir.file("data/zorvi");
    int code = runZorvi("--headless --fixed-step --frames 120 --seed 7 --screenshot '" + shot + "' --data-dir '" +
                            data + "'",
                        dir.file("log"));
    ASSERT_EQ(code, 0) << readFile(dir.file("log"));
    EXPECT_TRUE(std::filesystem::is_directory(data));

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << "no PNG at " << shot;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(image->w, 1300);
    EXPECT_EQ(image->h, 621);
    // Not blank: a scene of many colours, not one fill.
    std::set<Uint32> colours;
    for (int y = 0; y < image->h; y += 3) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w; x += 3) colours.insert(row[x]);
    }
    SDL_FreeSurface(image);
    EXPECT_GT(colours.size(), 20u);
}

TEST(Zorvi, BadOptionsAndInputScriptsStopTheRunWithAMessage) {
    testing_support::ScratchFolder dir;
    std::ofstream(dir.file("bad.txt")) << "0 down 10 20\n12 tap 5 5\n";
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"--no-such-option", "unknown option --no-such-option"},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames needs a whole number"},
        {"--frames 0", "--frames needs a number above 0"},
        {"--headless --input '" + dir.file("missing.txt") + "'", "missing.txt: cannot be read"},
        {"--headless --input '" + dir.file("bad.txt") + "'", "bad.txt:2: unknown action tap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(runZorvi("--data-dir '" + dir.file("data") + "' " + c.arguments, dir.file("log")), 2);
        EXPECT_NE(readFile(dir.file("log")).find(c.message), std::string::npos) << readFile(dir.file("log"));
    }
}

}  // namespace
