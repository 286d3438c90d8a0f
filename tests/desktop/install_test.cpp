// The game as a Linux desktop installs it: cmake --install into a prefix of
// its own, then the installed executable, run from there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

int run(const std::string& command, const std::string& logFile) {
    int status = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY " + command + " >'" + logFile + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool haveTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null").c_str()) == 0; }

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(run("'" ZORVI_CMAKE "' --install '" ZORVI_BUILD_DIR "' --prefix '" + prefix + "'", log), 0)
            << readFile(log);
    }
    std::string at(const std::string& path) const { return prefix + "/" + path; }

    testing_support::ScratchFolder dir;
    const std::string prefix = dir.file("prefix");
    const std::string log = dir.file("install.log");
};

TEST_F(InstallTest, TheInstalledGameFindsItsAssetsAndActivityAndStartsHeadless) {
    EXPECT_TRUE(fs::is_symlink(at("bin/zorvi")));
    for (const char* file : {"share/zorvi/zorvi", "share/zorvi/assets/pic.xml", "share/zorvi/assets/icon/zorvi.png",
                             "share/zorvi/java/org/zorvi/app/ZorviActivity.class"}) {
        EXPECT_TRUE(fs::is_regular_file(at(file))) << file;
    }
    // From somewhere else, through the link on PATH's side.
    const std::string shot = dir.file("shot.png");
    ASSERT_EQ(run("sh -c 'cd / && exec \"$0\" \"$@\"' '" + at("bin/zorvi") +
                      "' --headless --fixed-step --frames 60 --data-dir '" + dir.file("data") + "' --screenshot '" +
                      shot + "'",
                  dir.file("run.log")),
              0)
        << readFile(dir.file("run.log"));
    const std::string lines = readFile(dir.file("run.log"));
    EXPECT_NE(lines.find("Java VM started"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("no class org/zorvi/app/ZorviActivity"), std::string::npos) << lines;
    EXPECT_TRUE(fs::is_regular_file(shot));
}

TEST_F(InstallTest, TheDesktopEntryNamesTheGameAndItsIconInTheUsualSizes) {
    const std::string entry = readFile(at("share/applications/zorvi.desktop"));
    EXPECT_NE(entry.find("\nName=Zorvi\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=zorvi\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=zorvi\n"), std::string::npos) << entry;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string icon = at("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                                    "/apps/zorvi.png");
        SDL_Surface* picture = IMG_Load(icon.c_str());
        ASSERT_NE(picture, nullptr) << icon;
        EXPECT_EQ(picture->w, size);
        EXPECT_EQ(picture->h, size);
        SDL_FreeSurface(picture);
    }
    EXPECT_TRUE(fs::is_regular_file(at("share/icons/hicolor/scalable/apps/zorvi.svg")));
    const std::string metainfo = readFile(at("share/metainfo/org.zorvi.Zorvi.metainfo.xml"));
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">zorvi.desktop</launchable>"), std::string::npos);
    EXPECT_NE(metainfo.find("<release version=\"" ZORVI_VERSION "\""), std::string::npos) << metainfo;
}

TEST_F(InstallTest, TheDesktopEntryAndTheMetainfoPassTheirValidators) {
    int validated = 0;
    if (haveTool("desktop-file-validate")) {
        EXPECT_EQ(run("desktop-file-validate '" + at("share/applications/zorvi.desktop") + "'", dir.file("dfv.log")), 0)
            << readFile(dir.file("dfv.log"));
        EXPECT_EQ(readFile(dir.file("dfv.log")), "") << "no hint or warning either";
        ++validated;
    }
    if (haveTool("appstreamcli")) {
        EXPECT_EQ(run("appstreamcli validate --no-net --pedantic '" + at("share/metainfo/org.zorvi.Zorvi.metainfo.xml") +
                          "'",
                      dir.file("as.log")),
                  0)
            << readFile(dir.file("as.log"));
        ++validated;
    }
    if (validated < 2) GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed (scripts/setup installs both)";
}

TEST(ZorviCommandLine, HelpListsEveryOptionOfTheReadmeAndVersionPrintsTheVersion) {
    testing_support::ScratchFolder dir;
    ASSERT_EQ(run("'" ZORVI_EXECUTABLE "' --help", dir.file("help")), 0);
    const std::string help = readFile(dir.file("help"));
    const std::string readme = readFile(ZORVI_SOURCE_DIR "/README.md");
    const std::regex row("\\n\\| `(--[a-z-]+)");
    int options = 0;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), row); it != std::sregex_iterator(); ++it) {
        const std::string option = (*it)[1];
        EXPECT_NE(help.find("  " + option + " "), std::string::npos) << option << " in:\n" << help;
        ++options;
    }
    EXPECT_GE(options, 10) << "the README's option table";
    ASSERT_EQ(run("'" ZORVI_EXECUTABLE "' --version", dir.file("version")), 0);
    EXPECT_EQ(readFile(dir.file("version")), "zorvi " ZORVI_VERSION "\n");
}

}  // namespace
