#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
pid_t startZorvi(const std::vector<std::string>& arguments, FILE*& output, const std::string& folder = "") {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        // A crash leaves its report, not a core file.
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        execZorvi(arguments);
    }
    close(pipeEnds[1]);
    output = fdopen(pipeEnds[0], "r");
    return child;
}

// Reads the child's output up to the line holding `until`; false at its end without one.
bool readUntil(FILE* output, const std::string& until, std::string& log) {
    char line[4096];
    while (std::fgets(line, sizeof line, output)) {
        log += line;
        if (std::string(line).find(until) != std::string::npos) return true;
    }
    return false;
}

void readToEnd(FILE* output, std::string& log) {
    char line[4096];
    while (std::fgets(line, sizeof line, output)) log += line;
}

TEST(Zorvi, AHeadlessRunLeavesOnSigtermSigintAndSighupWithExitZero) {
    testing_support::ScratchFolder dir;
    const struct {
        int number;
        const char* line;
    } cases[] = {{SIGTERM, "zorvi: SIGTERM: leaving"}, {SIGINT, "zorvi: SIGINT: leaving"},
                 {SIGHUP, "zorvi: SIGHUP: leaving"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        FILE* output = nullptr;
        // The frame bound only keeps a broken build from running for ever.
        pid_t child = startZorvi({"--headless", "--fixed-step", "--frames", "1000000", "--data-dir", dir.file("data")},
                                 output);
        ASSERT_GT(child, 0);
        ASSERT_NE(output, nullptr);
        std::string log;
        ASSERT_TRUE(readUntil(output, "zorvi_app_init", log)) << log;
        kill(child, c.number);
        readToEnd(output, log);
        std::fclose(output);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself\n" << log;
        EXPECT_EQ(WEXITSTATUS(status), 0) << log;
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
    }
}

// The game's log goes to a reader that went away (a closed pipe): the game
// writes on, SIGPIPE does not end it, and it leaves as asked.
TEST(Zorvi, ALogReaderThatWentAwayDoesNotEndTheGame) {
    testing_support::ScratchFolder dir;
    FILE* output = nullptr;
    pid_t child = startZorvi({"--headless", "--fixed-step", "--frames", "1000000", "--data-dir", dir.file("data")},
                             output);
    ASSERT_GT(child, 0);
    std::string log;
    ASSERT_TRUE(readUntil(output, "zorvi_app_init", log)) << log;
    std::fclose(output);
    // Its line about leaving is written into the closed pipe.
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The id of the child's thread called `name`, or "".
std::string threadNamed(pid_t child, const std::string& name) {
    const std::string tasks = "/proc/" + std::to_string(child) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) return task.path().filename().string();
    }
    return "";
}

// The VM writes nothing into the temporary folder while the game runs (no
// performance data, no attach socket), and a crash report (the VM writes one
// for a crash anywhere in the process) goes to the data folder, not to the
// folder the game was started from.
TEST(Zorvi, TheJavaVmLeavesNothingInTheTemporaryFolderAndReportsACrashInTheDataFolder) {
    namespace fs = std::filesystem;
    testing_support::ScratchFolder dir;
    fs::create_directories(dir.file("started-here"));
    // Under AddressSanitizer its own handler would take the crash before the VM's.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string keep = sanitizer ? sanitizer : "";
    setenv("ASAN_OPTIONS", (keep.empty() ? "handle_segv=0" : keep + ":handle_segv=0").c_str(), 1);
    FILE* output = nullptr;
    // File times have whole-second steps on some file systems.
    const auto started = fs::file_time_type::clock::now() - std::chrono::seconds(1);
    pid_t child = startZorvi({"--headless", "--fixed-step", "--frames", "1000000", "--data-dir", dir.file("data")},
                             output, dir.file("started-here"));
    if (sanitizer) {
        setenv("ASAN_OPTIONS", keep.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    ASSERT_GT(child, 0);
    std::string log;
    if (!readUntil(output, "JniHelper:", log) || log.find("Java VM started") == std::string::npos) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::fclose(output);
        GTEST_SKIP() << "no Java VM here: " << log;
    }
    ASSERT_TRUE(readUntil(output, "zorvi_app_init", log)) << log;
    const std::string pid = std::to_string(child);
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    // A file of that name left by an earlier process with the same pid is not this run's.
    const auto madeByThisRun = [&](const std::string& path) {
        std::error_code error;
        const auto written = fs::last_write_time(path, error);
        return !error && written >= started;
    };
    EXPECT_FALSE(madeByThisRun("/tmp/hsperfdata_" + std::string(user->pw_name) + "/" + pid));
    EXPECT_FALSE(madeByThisRun("/tmp/.java_pid" + pid));
    // The crash is sent to a VM thread that is sleeping: sent to the process, it may land in
    // the middle of a malloc, and the VM's report, which allocates, would wait on it for ever.
    const std::string sleeper = threadNamed(child, "Finalizer");
    ASSERT_FALSE(sleeper.empty()) << "no finalizer thread in " << pid;
    ASSERT_EQ(syscall(SYS_tgkill, child, std::stoi(sleeper), SIGSEGV), 0);
    readToEnd(output, log);
    std::fclose(output);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(fs::exists(dir.file("data/hs_err_pid" + pid + ".log"))) << log;
    EXPECT_TRUE(fs::is_empty(dir.file("started-here")));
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
    // The menu's Play button, once the menu is in.
    static constexpr const char* kPlay = "700 down 1300 656\n702 up 1300 656\n";

    int storedSeconds(const std::string& name, const std::string& lines, int frames = 1100) {
        run(name, kPlay + lines, frames);
        testing_support::RawDB db(dir_.file(name + "/save.db"));
        return std::stoi(db.one("SELECT time FROM user_game"));
    }
    // The path of the last frame's PNG, after a run of the whole script given.
    std::string screenshot(const std::string& name, const std::string& script, int frames,
                           const std::string& options = "", const std::string& environment = "") {
        run(name, script, frames, options + " --screenshot '" + dir_.file(name + ".png") + "'", environment);
        return dir_.file(name + ".png");
    }
    std::string log(const std::string& name) const { return readFile(dir_.file(name + ".log")); }
    std::string folder(const std::string& name) const { return dir_.file(name); }

private:
    void run(const std::string& name, const std::string& script, int frames, const std::string& options = "",
             const std::string& environment = "") {
        namespace fs = std::filesystem;
        fs::copy(dir_.file("base"), dir_.file(name), fs::copy_options::recursive);
        std::ofstream(dir_.file(name + ".txt")) << script;
        const std::string log = dir_.file(name + ".log");
        EXPECT_EQ(runZorvi("--headless --fixed-step --frames " + std::to_string(frames) + " --input '" +
                               dir_.file(name + ".txt") + "' --data-dir '" + dir_.file(name) + "'" + options,
                           log, environment),
                  0)
            << readFile(log);
    }


    testing_support::ScratchFolder dir_;
};

TEST(Zorvi, SeedZeroIsTheDefaultRunToTheByte) {
    if (!engine::Renderer::createOffscreen(16, 16)) GTEST_SKIP() << "offscreen rendering is not available here";
    ScriptedStage stage;
    // The stage's backdrop is drawn from the random source before any board reseeds it.
    const std::string play = ScriptedStage::kPlay;
    const std::string none = readFile(stage.screenshot("none", play, 760));
    ASSERT_FALSE(none.empty());
    EXPECT_TRUE(none == readFile(stage.screenshot("zero", play, 760, " --seed 0")));
    EXPECT_FALSE(none == readFile(stage.screenshot("one", play, 760, " --seed 1"))) << "another seed, another stage";
}

// Pixels whose colour differs by more than a little between two screenshots of one size.
double shareOfDifferentPixels(const SDL_Surface* a, const SDL_Surface* b) {
    long different = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const Uint8 *p = pixel(a, x, y), *q = pixel(b, x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(p[c] - q[c]) > 48) {
                    ++different;
                    break;
                }
            }
        }
    }
    return static_cast<double>(different) / (a->w * a->h);
}

// Where a design point of the opening window's 2600 x 1242 layout lands in a
// window of another size: the whole layout, as large as it fits, centred.
struct Fitted {
    int width, height;
    float scale, left, top;

    Fitted(int w, int h) : width(w), height(h) {
        scale = std::min(w / 2600.0f, h / 1242.0f);
        left = std::floor((w - 2600 * scale) / 2);
        top = std::floor((h - 1242 * scale) / 2);
    }
    std::string at(float x, float y) const {
        return std::to_string(left + x * scale) + " " + std::to_string(top + (1242 - y) * scale);
    }
    int column(float x) const { return static_cast<int>(left + x * scale); }
    int row(float y) const { return static_cast<int>(top + (1242 - y) * scale); }
};

// The window resized in the menu, the Play button and the stage's pause
// button clicked where they are drawn in it, then resized again under the
// pause dialog: the last frame is the one a window of that last size shows
// when it had that size all along (its clicks mapped to it), black bars
// where the layout does not reach.
TEST(Zorvi, AResizedWindowShowsTheWholeSceneAndItsButtonsAnswerWhereTheyAreDrawn) {
    if (!engine::Renderer::createOffscreen(16, 16)) GTEST_SKIP() << "offscreen rendering is not available here";
    ScriptedStage stage;
    auto play = [&](const std::string& name, const Fitted& menu, const Fitted& last) {
        const std::string lines = "680 resize " + std::to_string(menu.width) + " " + std::to_string(menu.height) +
                                  "\n720 press " + menu.at(1300, 656) + "\n722 release " + menu.at(1300, 656) +
                                  "\n850 press " + menu.at(90, 1158) + "\n852 release " + menu.at(90, 1158) +
                                  "\n870 resize " + std::to_string(last.width) + " " + std::to_string(last.height) +
                                  "\n";
        SDL_Surface* shot = loadShot(stage.screenshot(name, lines, 900));
        EXPECT_NE(shot, nullptr) << stage.log(name);
        return shot;
    };
    const struct {
        Fitted menu, dialog;
    } cases[] = {{{500, 800}, {1600, 881}}, {{1600, 881}, {320, 240}}};
    int run = 0;
    for (const auto& c : cases) {
        const Fitted& last = c.dialog;
        SCOPED_TRACE(std::to_string(c.menu.width) + " x " + std::to_string(c.menu.height) + ", then " +
                     std::to_string(last.width) + " x " + std::to_string(last.height));
        SDL_Surface* resized = play("resized" + std::to_string(run), c.menu, last);
        SDL_Surface* allAlong = play("allalong" + std::to_string(run), last, last);
        ++run;
        ASSERT_TRUE(resized && allAlong);
        ASSERT_EQ(resized->w, last.width);
        ASSERT_EQ(resized->h, last.height);
        EXPECT_LT(shareOfDifferentPixels(resized, allAlong), 0.01);
        // The pause dialog is up: its pink title where the layout puts it.
        const Uint8* title = pixel(resized, last.column(1300), last.row(972));
        EXPECT_GT(title[0], title[1] + 40);
        // The bars above and below the layout.
        const int top = static_cast<int>(last.top);
        ASSERT_GE(top, 2);
        for (int y : {top / 2, last.height - 1 - top / 2}) {
            for (int x = 0; x < last.width; x += 7) {
                const Uint8* p = pixel(resized, x, y);
                ASSERT_LT(p[0] + p[1] + p[2], 10) << "a bar at " << x << ", " << y;
            }
        }
        SDL_FreeSurface(resized);
        SDL_FreeSurface(allAlong);
    }
}

// Where offscreen OpenGL cannot start (libEGL, but no vendor driver), the
// game draws on SDL's software renderer: the menu, a stage with a finger
// dragged across it and the pause dialog over it look as they do on OpenGL.
TEST(Zorvi, WhereOpenGlCannotStartTheSoftwareRendererPlaysTheMenuAndAStage) {
    if (!engine::Renderer::createOffscreen(16, 16)) GTEST_SKIP() << "offscreen rendering is not available here";
    testing_support::ScratchFolder empty;
    ScriptedStage stage;
    const std::string play = std::string(ScriptedStage::kPlay) +
                             "760 down 300 600\n770 move 1300 650\n780 move 2300 600\n790 up 2300 600\n"
                             "830 down 90 1158\n832 up 90 1158\n";
    SDL_Surface* drawn[2] = {};
    for (int software = 0; software < 2; ++software) {
        const std::string name = software ? "software" : "opengl";
        const std::string shot = stage.screenshot(name, play, 900, "", software ? "__EGL_VENDOR_LIBRARY_DIRS='" +
                                                                                     empty.file("") + "' "
                                                                               : "");
        EXPECT_EQ(stage.log(name).find("using SDL's software renderer") != std::string::npos, software == 1)
            << stage.log(name);
        drawn[software] = loadShot(shot);
        ASSERT_NE(drawn[software], nullptr) << stage.log(name);
    }
    ASSERT_EQ(drawn[0]->w, drawn[1]->w);
    ASSERT_EQ(drawn[0]->h, drawn[1]->h);
    EXPECT_LT(shareOfDifferentPixels(drawn[0], drawn[1]), 0.02);
    for (SDL_Surface* s : drawn) SDL_FreeSurface(s);
}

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
