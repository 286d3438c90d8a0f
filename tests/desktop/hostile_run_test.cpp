// The real game, headless under the fixed step, against what an attacker
// can hand it: damaged files at start, and a long soak of random input over
// every scene a player reaches.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "support/raw_db.h"
#include "support/scratch_folder.h"
#include "zorvi_exec.h"

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    int exitCode = -1;
    long peakKilobytes = 0;  // the child's peak resident set
    std::string log;
};

// Starts the host with no display, its output into `logFile`.
pid_t startZorvi(const std::vector<std::string>& arguments, const std::string& logFile) {
    pid_t child = fork();
    if (child == 0) {
        int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execZorvi(arguments);
    }
    return child;
}

ChildRun finishZorvi(pid_t child, const std::string& logFile) {
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakKilobytes = usage.ru_maxrss;
    }
    std::ifstream in(logFile);
    run.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

ChildRun runZorvi(const std::vector<std::string>& arguments, const std::string& logFile) {
    return finishZorvi(startZorvi(arguments, logFile), logFile);
}

std::string builtAssets() { return (fs::path(ZORVI_EXECUTABLE).parent_path() / "assets").string(); }

// The built assets, each entry linked, but for the files given: the folders
// on their way are made real, their other entries linked one by one.
std::string assetsWith(const testing_support::ScratchFolder& dir,
                       const std::vector<std::pair<std::string, std::string>>& replaced) {
    const fs::path root = dir.file("assets");
    fs::create_directories(root);
    auto linkEntries = [](const fs::path& from, const fs::path& into) {
        for (const auto& entry : fs::directory_iterator(from)) fs::create_symlink(entry.path(), into / entry.path().filename());
    };
    linkEntries(builtAssets(), root);
    for (const auto& [path, contents] : replaced) {
        fs::path here = root, built = builtAssets();
        for (const auto& part : fs::path(path).parent_path()) {
            here /= part;
            built /= part;
            if (!fs::is_symlink(here)) continue;
            fs::remove(here);
            fs::create_directory(here);
            linkEntries(built, here);
        }
        fs::create_directories((root / path).parent_path());
        // Never through a link into the built assets.
        fs::remove(root / path);
        std::ofstream(root / path, std::ios::binary) << contents;
    }
    return root.string();
}

std::string deepArrays(int depth) {
    std::string s = "<integer>1</integer>";
    for (int i = 0; i < depth; ++i) s = "<array>" + s + "</array>";
    return s;
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" + body + "</plist>";
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string builtAsset(const std::string& name) {
    std::ifstream in(fs::path(builtAssets()) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string firstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

TEST(HostileRun, DamagedFilesAtStartGiveOneLineEachAndTheGameRunsOn) {
    if (!engine::Renderer::createOffscreen(16, 16)) GTEST_SKIP() << "offscreen rendering is not available here";
    testing_support::ScratchFolder dir;
    const std::string data = dir.file("data");
    fs::create_directories(data);
    // Nested 25,000 deep (375 KB): on the main thread's stack, which the Java
    // VM leaves at about 1 MiB, this killed every start as soon as a stage
    // read it, before the file could be set aside.
    std::string deepSettings = "<integer>1</integer>";
    for (int i = 0; i < 25000; ++i) deepSettings = "<array>" + deepSettings;
    for (int i = 0; i < 25000; ++i) deepSettings += "</array>";
    std::ofstream(data + "/settings.plist") << plist("<dict><key>isuseBomb</key>" + deepSettings + "</dict>");
    // The menu's first-play overlay nested 3,000,000 deep (6 MB): its
    // document once took 506 MB. Every backdrop and one candy cut in half.
    std::vector<std::pair<std::string, std::string>> damaged = {
        {"sql.xml", plist(deepArrays(100))},
        {"pic.xml", plist("<dict><key>candy</key><array><string>../../../../etc/passwd</string></array>"
                          "<key>public</key><array/><key>ui</key><array/><key>map</key><array/></dict>")},
        {"particle/dead.plist", plist("<dict><key>maxParticles</key><integer>2000000000</integer></dict>")},
        {"csb/main/black.csb", "{\"root\": " + std::string(3000000, '[') + std::string(3000000, ']') + "}"},
        {"pic/candy/candy_blue.png", firstHalf(builtAsset("pic/candy/candy_blue.png"))}};
    for (int map = 1; map <= 6; ++map) {
        const std::string name = "map/map" + std::to_string(map) + "_blur.jpg";
        damaged.emplace_back(name, firstHalf(builtAsset(name)));
    }
    // The menu's texts in a font file that is not there, the endless game's
    // item bar in one cut in half.
    auto inFont = [](std::string layout, const std::string& font) {
        const std::string text = "\"type\": \"text\", ";
        for (size_t at = layout.find(text); at != std::string::npos; at = layout.find(text, at + 1)) {
            layout.insert(at + text.size(), "\"font\": \"" + font + "\", ");
        }
        return layout;
    };
    damaged.emplace_back("csb/main/gateway.csb", inFont(builtAsset("csb/main/gateway.csb"), "fonts/none.ttf"));
    std::ifstream sans("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(sans)), std::istreambuf_iterator<char>());
    if (!font.empty()) {
        damaged.emplace_back("fonts/half.ttf", firstHalf(font));
        damaged.emplace_back("csb/game/item.csb", inFont(builtAsset("csb/game/item.csb"), "fonts/half.ttf"));
    }
    const std::string assets = assetsWith(dir, damaged);

    // Through the splash and the loading scene into the menu, and from there
    // into an endless game for 12 s (its bomb hint reads the settings).
    const std::string script = dir.write("endless.txt", "760 down 1300 452\n762 up 1300 452\n");
    const ChildRun run = runZorvi({"--headless", "--fixed-step", "--frames", "1600", "--input", script, "--data-dir",
                                   data, "--assets", assets},
                                  dir.file("log"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(count(run.log, "settings.plist is damaged; set aside as"), 1u) << run.log;
    EXPECT_TRUE(fs::exists(data + "/settings.plist.damaged"));
    EXPECT_EQ(count(run.log, "sql.xml is not a valid property list (values nest deeper than 64 levels)"), 1u) << run.log;
    EXPECT_EQ(count(run.log, "pic.xml names 1 pictures outside the asset folder"), 1u) << run.log;
    EXPECT_EQ(count(run.log, "csb/main/black.csb: not a layout: larger than 1048576 bytes"), 1u) << run.log;
    EXPECT_EQ(count(run.log, "black.csb has no usable node"), 0u) << run.log;
    EXPECT_EQ(count(run.log, "candy_blue.png"), 1u) << run.log;
    EXPECT_EQ(count(run.log, "font \"fonts/none.ttf\" not found"), 1u) << run.log;
    if (!font.empty()) {
        EXPECT_EQ(count(run.log, "half.ttf is cut short"), 1u) << run.log;
    }
    // The endless game's backdrop at least, each told once, shown as decoded.
    size_t backdrops = 0;
    for (int map = 1; map <= 6; ++map) {
        const size_t told = count(run.log, "\"map/map" + std::to_string(map) + "_blur.jpg\" is cut short");
        EXPECT_LE(told, 1u) << run.log;
        backdrops += told;
    }
    EXPECT_GE(backdrops, 1u) << run.log;
    EXPECT_EQ(run.log.find("the app ended itself"), std::string::npos) << run.log;
}

// Every value of the candy's pop at its allowed maximum, and bombs dropped
// in a stage (a double tap anywhere on the board, swept across it): each
// system holds its file's ranges, and the scene's budget holds them all, so
// the stage plays on (before, it drew no frame after the first bomb).
TEST(HostileRun, BombsWithEveryParticleValueAtItsMaximumPlayOn) {
    if (!engine::Renderer::createOffscreen(16, 16)) GTEST_SKIP() << "offscreen rendering is not available here";
    testing_support::ScratchFolder dir;
    const std::string data = dir.file("data");
    fs::create_directories(data);
    // The main menu writes the player's first rows; then every hint is seen.
    ASSERT_EQ(runZorvi({"--headless", "--fixed-step", "--frames", "700", "--data-dir", data}, dir.file("setup")).exitCode,
              0);
    {
        testing_support::RawDB db(data + "/save.db");
        ASSERT_TRUE(db.exec("UPDATE user_setting SET first = 0, guide = 5, firstlevel = 0, firstthress = 0, "
                            "firstfail = 0, firstletter = 0, firstfullletter = 0, firstshing = 0, firsttimeitem = 0, "
                            "firstbomb = 0, SHOWBOMB = 0"));
        ASSERT_TRUE(db.exec("UPDATE user SET gold = 900"));
    }
    std::string keys = "<key>maxParticles</key><integer>10000</integer><key>texture</key><string>star.png</string>";
    auto numbers = [&](std::initializer_list<const char*> names, const std::string& value) {
        for (const char* name : names) keys += "<key>" + std::string(name) + "</key>" + value;
    };
    numbers({"emissionRate"}, "<real>100000</real>");
    numbers({"duration", "life", "lifeVariance"}, "<real>3600</real>");
    numbers({"speed", "speedVariance", "startSize", "startSizeVariance", "endSize", "endSizeVariance"},
            "<real>100000</real>");
    numbers({"angle", "angleVariance", "startSpin", "startSpinVariance", "endSpin", "endSpinVariance"},
            "<real>36000</real>");
    numbers({"gravity", "sourcePositionVariance"}, "<array><real>100000</real><real>100000</real></array>");
    numbers({"startColor", "startColorVariance", "endColor", "endColorVariance"},
            "<array><real>1</real><real>1</real><real>1</real><real>1</real></array>");
    const std::string assets = assetsWith(dir, {{"particle/dead.plist", plist("<dict>" + keys + "</dict>")}});
    // Play, then double taps over the board, row by row.
    std::string script = "700 down 1300 656\n702 up 1300 656\n";
    int frame = 800;
    for (int y : {450, 700}) {
        for (int x = 500; x < 1800; x += 160, frame += 12) {
            for (int tap : {0, 5}) {
                script += std::to_string(frame + tap) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                          std::to_string(frame + tap + 1) + " up " + std::to_string(x) + " " + std::to_string(y) + "\n";
            }
        }
    }
    const ChildRun run = runZorvi({"--headless", "--fixed-step", "--frames", std::to_string(frame + 60), "--input",
                                   dir.write("bombs.txt", script), "--data-dir", data, "--assets", assets},
                                  dir.file("log"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("the app ended itself"), std::string::npos) << run.log;
    testing_support::RawDB db(data + "/save.db");
    EXPECT_LT(std::stoi(db.one("SELECT gold FROM user")), 900 - 5) << "at least two bombs went off";
    EXPECT_EQ(count(run.log, "ParticleBudget: "), 1u) << run.log;
}

// Every input line of the soak, made from one seed. Scripted legs reach each
// scene (the settings panel, the quit confirmation, the tutorial and its skip
// dialog, a stage with its bomb hint, the bomb's dialog and its pause menu,
// the load list, an endless game, the stored stage continued); between and
// after them come random taps, drags, loops and back presses. Each leg marks
// a checkpoint: the frame by which it should stand in its scene.
class SoakScript {
public:
    explicit SoakScript(unsigned seed) : rng_(seed) {}

    std::string make(int frames) {
        frame_ = kMenuIn;
        // The settings panel (the overlay of a first play leads every other
        // touch into the tutorial), once its switches are in: sound and music
        // off, sound on again, music on again, closed by its button; then the
        // back key.
        tap(kSettings, 100);
        for (const Point& p : {kSound, kMusic, kSound}) tap(p, 20);
        mark("the settings panel, music off");
        tap(kMusic, 20);
        tap(kSettings, 60);
        back();
        // The tutorial of a first play, played at random, then skipped into stage 1.
        tap(kStart, 120);
        chaos(400, {kSkip, kDialogLeft});
        // A skip during a scene's cross-fade is not taken: tried until one is.
        for (int i = 0; i < 3; ++i) {
            tap(kSkip, 40);
            tap(kDialogRight, 90);
        }
        // Stage 1 left alone until the bomb hint of a first play (10 s in)
        // holds it: only the bomb's button closes that hint, and it opens the
        // bomb's dialog, closed by its own button. Then the pause menu, to the
        // main menu (the stage is played at random when it is continued).
        frame_ += kBombHintWait;
        tap(kBomb, 60);
        tap(kItemClose, 60);
        toMenu();
        // The load list, a while of chaos over it, closed by the back key.
        tap(kLoad, 60);
        mark("the load list");
        chaos(200, {kLoad, kDialogLeft, kDialogRight});
        back();
        // An endless game, its items and its pause menu, back to the menu.
        tap(kEndless, 120);
        mark("an endless game");
        chaos(500, kPlay);
        toMenu();
        // The stored stage again, played on from its seconds, anything anywhere.
        tap(kStart, 120);
        chaos(frames - frame_ - 60, kEverything);
        return out_.str();
    }

    // Where each scripted leg should stand, by frame.
    const std::vector<std::pair<std::string, int>>& checkpoints() const { return checkpoints_; }

private:
    struct Point {
        int x, y;
    };
    static constexpr int kWide = 2600, kHigh = 1242;
    // Where the menu has come in after the splash and the loading scene.
    static constexpr int kMenuIn = 760;
    // From the last try of the tutorial's skip to the bomb hint of stage 1.
    static constexpr int kBombHintWait = 640;
    static constexpr Point kStart{1300, 654}, kEndless{1300, 452}, kLoad{1300, 276}, kSettings{70, 1174};
    static constexpr Point kSound{810, 516}, kMusic{1300, 516}, kSkip{2528, 1174};
    // No of the quit confirmation, where no menu button lies under it.
    static constexpr Point kQuitNo{960, 590}, kNowhere{2000, 900};
    static constexpr Point kDialogLeft{1090, 446}, kDialogRight{1510, 446};
    static constexpr Point kPause{92, 1162}, kPauseGoOn{1300, 796}, kPauseMenu{1300, 636}, kPauseGiveUp{1300, 476};
    static constexpr Point kBomb{1120, 106}, kMagic{1300, 106}, kShock{1480, 106}, kItemClose{1815, 1096};
    const std::vector<Point> kPlay{kPause, kPauseGoOn, kBomb, kMagic, kShock};
    const std::vector<Point> kEverything{kStart,     kEndless,   kLoad,       kSettings,    kSound,
                                         kMusic,     kSkip,      kQuitNo,     kDialogLeft,  kDialogRight,
                                         kPause,     kPauseGoOn, kPauseMenu,  kPauseGiveUp, kBomb,
                                         kMagic,     kShock};

    // The quit confirmation's Yes ends the app: no random touch lands on it.
    static bool onQuitYes(const Point& p) { return p.x > 1330 && p.x < 1680 && p.y > 500 && p.y < 640; }

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    Point anywhere() {
        Point p{0, 0};
        do {
            p = {uniform(0, kWide - 1), uniform(0, kHigh - 1)};
        } while (onQuitYes(p));
        return p;
    }
    Point near(const Point& p, int spread) {
        Point q{std::clamp(p.x + uniform(-spread, spread), 0, kWide - 1),
                std::clamp(p.y + uniform(-spread, spread), 0, kHigh - 1)};
        // Moved off the Yes button, below it.
        if (onQuitYes(q)) q.y = 480;
        return q;
    }

    void mark(const char* leg) { checkpoints_.emplace_back(leg, frame_); }

    void line(const char* action, const Point& p) { out_ << frame_ << ' ' << action << ' ' << p.x << ' ' << p.y << '\n'; }

    void tap(const Point& p, int waitAfter) {
        line("down", p);
        frame_ += 2;
        line("up", p);
        frame_ += waitAfter;
    }

    void drag(const std::vector<Point>& path) {
        line("down", path.front());
        for (size_t i = 1; i < path.size(); ++i) {
            frame_ += uniform(1, 3);
            line("move", path[i]);
        }
        frame_ += 1;
        line("up", path.back());
        frame_ += uniform(5, 30);
    }

    // From a game to the main menu through the pause menu. The first touch
    // ends a hint that waits for any touch, or an item's dialog, and falls
    // where the board has no button. (No second try: on the menu the pause
    // button's place is the settings button's.)
    void toMenu() {
        tap(kNowhere, 40);
        tap(kPause, 40);
        tap(kPauseMenu, 150);
    }

    // Back, and then No on the quit confirmation it may have opened, so that
    // a second back never ends the app.
    void back() {
        out_ << frame_ << " back\n";
        frame_ += 45;
        tap(kQuitNo, 45);
    }

    void chaos(int frames, const std::vector<Point>& spots) {
        const int end = frame_ + frames;
        while (frame_ < end) {
            const int pick = uniform(0, 99);
            if (pick < 30) {
                tap(near(spots[static_cast<size_t>(uniform(0, static_cast<int>(spots.size()) - 1))], 20),
                    uniform(10, 60));
            } else if (pick < 50) {
                tap(anywhere(), uniform(2, 40));
            } else if (pick < 75) {
                // A chain: a walk of short steps from a random start.
                std::vector<Point> path{anywhere()};
                for (int i = uniform(2, 12); i > 0; --i) path.push_back(near(path.back(), 180));
                drag(path);
            } else if (pick < 88) {
                // A loop, back into its first point.
                const Point centre = anywhere();
                const int radius = uniform(120, 450), steps = uniform(8, 16);
                std::vector<Point> path;
                for (int i = 0; i <= steps; ++i) {
                    const double a = 6.283185307 * i / steps;
                    path.push_back(near({centre.x + static_cast<int>(radius * std::cos(a)),
                                         centre.y + static_cast<int>(radius * std::sin(a))},
                                        0));
                }
                drag(path);
            } else if (pick < 94) {
                back();
            } else {
                frame_ += uniform(20, 120);
            }
        }
    }

    std::mt19937 rng_;
    int frame_ = 0;
    std::ostringstream out_;
    std::vector<std::pair<std::string, int>> checkpoints_;
};

// What a screenshot (1300 x 621 pixels, half the design's units, from the
// top) shows at each leg's checkpoint: a picture only that scene has there.
class Shot {
public:
    explicit Shot(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() { SDL_FreeSurface(image_); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    bool loaded() const { return image_ != nullptr; }

    // The share of the box's pixels of which `is` holds.
    template <typename Test>
    double share(int left, int top, int right, int bottom, Test is) const {
        int hits = 0, all = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x, ++all) {
                const Uint8* p = static_cast<const Uint8*>(image_->pixels) + y * image_->pitch + x * 4;
                hits += is(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return static_cast<double>(hits) / all;
    }

private:
    SDL_Surface* image_ = nullptr;
};

bool green(int r, int g, int b) { return g > r + 60 && g > b + 60; }
bool cream(int r, int g, int b) { return r > 240 && g > 225 && b > 200 && b < 240; }
bool warm(int r, int, int b) { return r > b + 20; }
bool skyBlue(int r, int g, int b) { return b > 200 && g > 150 && r < 170; }

struct Leg {
    const char* name;
    bool (*reached)(const Shot&);
};

const Leg kLegs[] = {
    // Sound on, music off: the green half of the left switch only.
    {"the settings panel, music off",
     [](const Shot& s) { return s.share(368, 352, 395, 372, green) > 0.5 && s.share(613, 352, 640, 372, green) < 0.05; }},
    // The empty list's cream card over the dimmed golden menu.
    {"the load list",
     [](const Shot& s) { return s.share(460, 160, 860, 280, cream) > 0.8 && s.share(40, 250, 160, 350, warm) > 0.9; }},
    // The infinity sign where a stage's clock would be.
    {"an endless game", [](const Shot& s) { return s.share(140, 30, 192, 55, skyBlue) > 0.2; }},
};

// Peak resident memory of the whole run, in megabytes. Measured on this
// machine once every headless frame is finished: about 320 MB for the 6,600
// frames of the release build and 680 MB under AddressSanitizer; the bounds
// leave twice that for other machines and drivers, and still stop memory
// that grows with the frames (the unfinished frames of before took 1.8 GB).
#if defined(__SANITIZE_ADDRESS__)
constexpr long kPeakMegabytes = 1400;
#else
constexpr long kPeakMegabytes = 700;
#endif

TEST(HostileRun, ASoakOfSeededRandomInputOverEveryScene) {
    if (!engine::Renderer::createOffscreen(16, 16)) GTEST_SKIP() << "offscreen rendering is not available here";
    constexpr int kFrames = 6600;
    testing_support::ScratchFolder dir;
    SoakScript soak(20270103);
    const std::string script = dir.write("soak.txt", soak.make(kFrames));
    const std::vector<std::string> run = {"--headless", "--fixed-step", "--seed", "11", "--input", script};
    auto with = [&run](std::vector<std::string> more) {
        more.insert(more.begin(), run.begin(), run.end());
        return more;
    };
    // The fixed step replays the soak exactly: a run cut at a leg's
    // checkpoint shows where the soak stood then. They run beside the soak.
    std::vector<pid_t> legRuns;
    for (const auto& [leg, frame] : soak.checkpoints()) {
        const std::string name = std::to_string(frame);
        legRuns.push_back(startZorvi(with({"--frames", name, "--data-dir", dir.file("data" + name), "--screenshot",
                                           dir.file(name + ".png")}),
                                     dir.file("log" + name)));
    }
    const std::string data = dir.file("data");
    const ChildRun whole = runZorvi(with({"--frames", std::to_string(kFrames), "--data-dir", data}), dir.file("log"));
    std::vector<ChildRun> cuts;
    for (size_t i = 0; i < legRuns.size(); ++i) {
        cuts.push_back(finishZorvi(legRuns[i], dir.file("log" + std::to_string(soak.checkpoints()[i].second))));
    }
    ASSERT_EQ(whole.exitCode, 0) << whole.log.substr(whole.log.size() > 4000 ? whole.log.size() - 4000 : 0);
    EXPECT_EQ(whole.log.find("the app ended itself"), std::string::npos) << "the soak ran all its frames";
    EXPECT_LT(whole.peakKilobytes / 1024, kPeakMegabytes);

    testing_support::RawDB db(data + "/save.db");
    EXPECT_EQ(db.one("PRAGMA integrity_check"), "ok");
    // The tutorial was left through its skip dialog into stage 1, whose bomb
    // hint showed; it was left at some 50 s (the load list only opens on the
    // menu), and the stored stage was continued and played on well after the
    // endless game.
    EXPECT_EQ(db.one("SELECT `first` FROM `user_setting`"), "0");
    std::ifstream settings(data + "/settings.plist");
    const std::string stored((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("<key>isuseBomb</key>\n\t<true/>"), std::string::npos) << stored;
    EXPECT_LT(std::stoi(db.one("SELECT MIN(`time`) FROM `user_game`")), 40);

    ASSERT_EQ(soak.checkpoints().size(), std::size(kLegs));
    for (size_t i = 0; i < cuts.size(); ++i) {
        const auto& [leg, frame] = soak.checkpoints()[i];
        ASSERT_EQ(cuts[i].exitCode, 0) << leg << ": " << cuts[i].log;
        ASSERT_EQ(leg, kLegs[i].name);
        const Shot shot(dir.file(std::to_string(frame) + ".png"));
        ASSERT_TRUE(shot.loaded()) << leg;
        EXPECT_TRUE(kLegs[i].reached(shot)) << "at frame " << frame << " the soak is not in " << leg;
    }
    std::cout << "soak: " << kFrames << " frames, peak RSS " << whole.peakKilobytes / 1024 << " MB\n";
}

}  // namespace
