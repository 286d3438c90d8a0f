#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "support/raw_db.h"
#include "support/scratch_folder.h"
#include "zorvi_exec.h"

namespace {

// Runs the host with no display (and `environment`, "NAME=value " pairs, set); its exit code.
int runZorvi(const std::string& arguments, const std::string& logFile, const std::string& environment = "") {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + environment + "'" ZORVI_EXECUTABLE "' " +
                          arguments + " >'" + logFile + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A screenshot as RGBA pixels; null when there is none.
SDL_Surface* loadShot(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return image;
}

const Uint8* pixel(const SDL_Surface* image, int x, int y) {
    return static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
}

// Pixels of the title's red "Z" (the backdrops hold no such red) in the
// screenshot's part where the title rests.
int titleRedPixels(const SDL_Surface* image) {
    int count = 0;
    for (int y = 135; y < 290; ++y) {
        for (int x = 350; x < 620; ++x) {
            const Uint8* p = pixel(image, x, y);
            if (p[0] > 170 && p[1] < 80 && p[2] < 90) ++count;
        }
    }
    return count;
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

    SDL_Surface* image = loadShot(shot);
    ASSERT_NE(image, nullptr) << "no PNG at " << shot;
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

TEST(Zorvi, AtFrame400TheLoadingSceneShowsItsTitleAndAtFrame700TheMenuPointsAtItsStartButton) {
    if (!engine::Renderer::createOffscreen(16, 16)) GTEST_SKIP() << "offscreen rendering is not available here";
    testing_support::ScratchFolder dir;
    std::string data = dir.file("data");
    SDL_Surface* shots[2] = {};
    const int frames[2] = {400, 700};
    for (int i = 0; i < 2; ++i) {
        std::string shot = dir.file("shot" + std::to_string(frames[i]) + ".png");
        std::string log = dir.file("log" + std::to_string(frames[i]));
        ASSERT_EQ(runZorvi("--headless --fixed-step --frames " + std::to_string(frames[i]) + " --screenshot '" +
                               shot + "' --data-dir '" + data + "'",
                           log),
                  0)
            << readFile(log);
        std::string lines = readFile(log);
        EXPECT_NE(lines.find("D/main: zorvi_app_init"), std::string::npos) << lines;
        EXPECT_NE(lines.find("JniHelper:"), std::string::npos) << "the host starts the Java VM, or says it cannot";
        shots[i] = loadShot(shot);
        ASSERT_NE(shots[i], nullptr);
    }
    EXPECT_GT(titleRedPixels(shots[0]), 2000) << "the loading scene shows its title at frame 400";
    // A first play: the menu's green start button, under the overlay that dims the golden backdrop.
    const Uint8* start = pixel(shots[1], 530, 296);
    EXPECT_GT(start[1], start[0] + 25);
    EXPECT_GT(start[1], start[2] + 20);
    for (int x : {20, 1280}) {
        const Uint8* loading = pixel(shots[0], x, 300);
        const Uint8* menu = pixel(shots[1], x, 300);
        EXPECT_GT(loading[0], loading[2] + 40) << "warm gold, not a fill of the clear colour";
        for (int c = 0; c < 3; ++c) EXPECT_LT(menu[c] + 40, loading[c]) << x << ", channel " << c;
        EXPECT_GE(menu[0], menu[2]) << "the backdrop shows through the overlay";
    }
    SDL_FreeSurface(shots[0]);
    SDL_FreeSurface(shots[1]);
}

// Near-white pixels in a part of a screenshot: white text on a coloured button.
int whitePixels(const SDL_Surface* image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Uint8* p = pixel(image, x, y);
            if (p[0] > 215 && p[1] > 215 && p[2] > 215) ++count;
        }
    }
    return count;
}

TEST(Zorvi, WithoutTheDesignFontEveryTextIsDrawnInAnInstalledSansSerifNamedOnce) {
    if (!engine::Renderer::createOffscreen(16, 16)) GTEST_SKIP() << "offscreen rendering is not available here";
    const char* dejaVu = "/usr/share/fonts/truetype/dejavu";
    if (!std::filesystem::exists(std::string(dejaVu) + "/DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu Sans here";
    testing_support::ScratchFolder dir;
    // This machine as it would be without Liberation: the system's font rules over DejaVu's folder alone.
    std::string config = dir.write("fonts.conf", std::string("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                                             "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                                             "<dir>") + dejaVu + "</dir>\n<cachedir>" +
                                                     dir.file("cache") + "</cachedir>\n</fontconfig>\n");
    std::string shot = dir.file("menu.png");
    // The first-play menu, its start button labelled "Tutorial".
    int code = runZorvi("--headless --fixed-step --frames 700 --screenshot '" + shot + "' --data-dir '" +
                            dir.file("data") + "'",
                        dir.file("log"), "FONTCONFIG_FILE='" + config + "' ");
    std::string log = readFile(dir.file("log"));
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(log.find("draws nothing"), std::string::npos) << log;
    const std::string named = "\"Arial\" is drawn with DejaVu Sans, " + std::string(dejaVu) + "/DejaVuSans.ttf";
    size_t at = log.find(named);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("is drawn with", at + named.size()), std::string::npos) << "said once";
    SDL_Surface* image = loadShot(shot);
    ASSERT_NE(image, nullptr);
    EXPECT_GT(whitePixels(image, 560, 270, 740, 320), 300) << "the start button's label";
    SDL_FreeSurface(image);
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
        {"--headless --input '" + dir.path() + "'", "is a folder, not an input script"},
        {"--seed -1", "--seed needs a number from 0 to 536870911"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(runZorvi("--data-dir '" + dir.file("data") + "' " + c.arguments, dir.file("log")), 2);
        EXPECT_NE(readFile(dir.file("log")).find(c.message), std::string::npos) << readFile(dir.file("log"));
    }
}

TEST(Zorvi, WhatCannotWorkStopsTheRunBeforeItsFirstFrameWithExitOne) {
    testing_support::ScratchFolder dir;
    std::filesystem::create_directories(dir.file("empty"));
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        // Exists, but nothing can be made in it.
        {"--headless --data-dir /proc", "cannot write in the data folder /proc"},
        {"--headless --assets '" + dir.file("empty") + "'", "holds no assets"},
        // A window without a display would run where nobody sees it.
        {"--frames 5", "no display; use --headless"},
        {"--headless --frames 5 --screenshot '" + dir.file("no/such/folder/shot.png") + "'",
         "cannot write the screenshot"},
        {"--headless --frames 5 --screenshot '" + dir.path() + "'", "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(runZorvi("--data-dir '" + dir.file("data") + "' " + c.arguments, dir.file("log")), 1);
        std::string log = readFile(dir.file("log"));
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(log.find("zorvi_app_init"), std::string::npos) << "refused before the app starts";
    }
}

TEST(Zorvi, UnderAFixedStepTheSeedChoosesTheBoards) {
    if (!engine::Renderer::createOffscreen(16, 16)) GTEST_SKIP() << "offscreen rendering is not available here";
    testing_support::ScratchFolder dir;
    // The endless button, once the menu is in, then a look at the board it lays out.
    std::ofstream(dir.file("endless.txt")) << "750 down 1104 445\n752 up 1104 445\n";
    auto board = [&](const std::string& run, int seed) {
        std::string shot = dir.file(run + ".png");
        EXPECT_EQ(runZorvi("--headless --fixed-step --frames 1000 --seed " + std::to_string(seed) + " --input '" +
                               dir.file("endless.txt") + "' --screenshot '" + shot + "' --data-dir '" +
                               dir.file(run) + "'",
                           dir.file(run + ".log")),
                  0)
            << readFile(dir.file(run + ".log"));
        return readFile(shot);
    };
    std::string first = board("a", 1), again = board("b", 1), other = board("c", 3), far = board("d", 1000);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again) << "the same seed, the same board";
    EXPECT_NE(first, other);
    EXPECT_NE(first, far);
    EXPECT_NE(other, far);
}

// Starts the host with its log on a pipe; the pid, and the pipe's read end in `output`.
pid_t startZorvi(const std::vector<std::string>& arguments, FILE*& output) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execZorvi(arguments);
    }
    close(pipeEnds[1]);
    output = fdopen(pipeEnds[0], "r");
    return child;
}

TEST(Zorvi, AHeadlessRunLeavesOnSigtermAndSigintWithExitZero) {
    testing_support::ScratchFolder dir;
    for (int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        FILE* output = nullptr;
        // The frame bound only keeps a broken build from running for ever.
        pid_t child = startZorvi({"--headless", "--fixed-step", "--frames", "1000000", "--data-dir", dir.file("data")},
                                 output);
        ASSERT_GT(child, 0);
        ASSERT_NE(output, nullptr);
        std::string log;
        char line[4096];
        bool started = false;
        while (!started && std::fgets(line, sizeof line, output)) {
            log += line;
            started = log.find("zorvi_app_init") != std::string::npos;
        }
        ASSERT_TRUE(started) << log;
        kill(child, number);
        while (std::fgets(line, sizeof line, output)) log += line;
        std::fclose(output);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself\n" << log;
        EXPECT_EQ(WEXITSTATUS(status), 0) << log;
        EXPECT_NE(log.find(number == SIGINT ? "zorvi: SIGINT: leaving" : "zorvi: SIGTERM: leaving"), std::string::npos)
            << log;
    }
}

TEST(Zorvi, OneGameAtATimePlaysOnADataFolderAndAKilledGameNeverLeavesItLocked) {
    testing_support::ScratchFolder dir;
    const std::string data = dir.file("data");
    FILE* output = nullptr;
    pid_t first = startZorvi({"--headless", "--fixed-step", "--frames", "1000000", "--data-dir", data}, output);
    ASSERT_GT(first, 0);
    ASSERT_NE(output, nullptr);
    // The lock is taken before the app starts.
    std::string log;
    char line[4096];
    while (log.find("zorvi_app_init") == std::string::npos && std::fgets(line, sizeof line, output)) log += line;
    ASSERT_NE(log.find("zorvi_app_init"), std::string::npos) << log;

    const std::string second = dir.file("second.log");
    EXPECT_EQ(runZorvi("--headless --fixed-step --frames 10 --data-dir '" + data + "'", second), 1);
    const std::string said = readFile(second);
    EXPECT_NE(said.find("another zorvi is playing on the data folder " + data), std::string::npos) << said;
    EXPECT_EQ(said.find("zorvi_app_init"), std::string::npos) << "it stopped before starting the app";

    kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    std::fclose(output);
    const std::string third = dir.file("third.log");
    EXPECT_EQ(runZorvi("--headless --fixed-step --frames 10 --data-dir '" + data + "'", third), 0) << readFile(third);
}

// Plays a stage through the real binary from a player who has seen the
// tutorial and every hint: the menu's Play button, then the script's own
// lines. The seconds the stage stored when the run ended.
class ScriptedStage {
public:
    ScriptedStage() {
        // The main menu writes the player's first rows.
        std::string log = dir_.file("setup.log");
        EXPECT_EQ(runZorvi("--headless --fixed-step --frames 700 --data-dir '" + dir_.file("base") + "'", log), 0)
            << readFile(log);
        testing_support::RawDB db(dir_.file("base/save.db"));
        EXPECT_TRUE(db.exec("UPDATE user_setting SET first = 0, guide = 5, firstlevel = 0, firstthress = 0, "
                            "firstfail = 0, firstletter = 0, firstfullletter = 0, firstshing = 0, firsttimeitem = 0"));
    }
    int storedSeconds(const std::string& name, const std::string& lines, int frames = 1100) {
        namespace fs = std::filesystem;
        fs::copy(dir_.file("base"), dir_.file(name), fs::copy_options::recursive);
        std::ofstream(dir_.file(name + ".txt")) << "700 down 1300 656\n702 up 1300 656\n" << lines;
        const std::string log = dir_.file(name + ".log");
        EXPECT_EQ(runZorvi("--headless --fixed-step --frames " + std::to_string(frames) + " --input '" +
                               dir_.file(name + ".txt") + "' --data-dir '" + dir_.file(name) + "'",
                           log),
                  0)
            << readFile(log);
        testing_support::RawDB db(dir_.file(name + "/save.db"));
        return std::stoi(db.one("SELECT time FROM user_game"));
    }

private:
    testing_support::ScratchFolder dir_;
};

TEST(Zorvi, ScriptedTripsToTheBackgroundPauseTheStageAsTheWindowsDoAndTheClockCountsEachPauseOnce) {
    if (!engine::Renderer::createOffscreen(16, 16)) GTEST_SKIP() << "offscreen rendering is not available here";
    ScriptedStage stage;
    // The stage starts at about frame 730; the run ends at frame 1100.
    const int played = stage.storedSeconds("plain", "");
    EXPECT_LE(played, 56);
    // The background pauses the stage under its pause menu until the run ends.
    EXPECT_GE(stage.storedSeconds("background", "800 background\n820 foreground\n"), 59);
    // Back key, background, back key: the confirmation stays on top; the
    // second back key ends the app from it, with the clock still standing.
    EXPECT_GE(stage.storedSeconds("quit", "800 back\n830 background\n840 foreground\n900 back\n"), 59);
    // "No" touched twice hands the game back once.
    const char* no = "800 back\n900 down 1096 568\n901 up 1096 568\n";
    const int once = stage.storedSeconds("no", no);
    EXPECT_EQ(stage.storedSeconds("no-twice", std::string(no) + "905 down 1096 568\n906 up 1096 568\n"), once);
    // With the pause menu open the background changes nothing; the back key then resumes.
    const char* pause = "800 down 90 1158\n802 up 90 1158\n900 back\n";
    const int paused = stage.storedSeconds("pause", pause);
    EXPECT_GT(paused, played);
    EXPECT_EQ(stage.storedSeconds("pause-background", "800 down 90 1158\n802 up 90 1158\n850 background\n"
                                                      "860 foreground\n900 back\n"),
              paused);
}

}  // namespace
