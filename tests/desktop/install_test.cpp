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
#include <set>
#include <string>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The command goes to the shell as text, with stdout and stderr both overwriting logFile. The env
// prefix reaches only the first simple command and the redirection only the last, so a caller that
// joins commands with && must wrap them in one sh -c.
int run(const std::string& command, const std::string& logFile) {
    int status = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY " + command + " >'" + logFile + "' 2>&1").c_str());
    // std::system returns a wait status, not an exit code: exit 1 arrives as 256 and is decoded to
    // 1. A shell ended by a signal gives -1, which no caller takes for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool haveTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null").c_str()) == 0; }

// Installs, and cpack's own install, write the build folder's manifest:
// one at a time, across the test processes ctest runs side by side.
std::string serialised(const std::string& command) {
    // The command lands between double quotes, so it may hold single quotes but no double ones.
    // flock keeps the lock until sh ends and passes its exit status on, so run() still sees a
    // failure.
    return "flock '" ZORVI_BUILD_DIR "/.install-lock' sh -c \"" + command + "\"";
}

bool isElf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A file shorter than four bytes, or one that did not open, leaves gcount below 4 and counts
    // as no ELF file.
    return in.gcount() == 4 && magic[0] == 0x7f && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

// Every file and link under a folder, relative to it.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // is_directory follows links, so the second test is what keeps a link to a folder in the
        // set.
        if (!entry.is_directory() || entry.is_symlink()) files.insert(fs::relative(entry.path(), root).string());
    }
    return files;
}

// Runs a game installed under `root` from the root folder, with a home of its
// own and no data folder named: what a player who just installed it does.
int playInstalled(const std::string& root, const std::string& home, const std::string& shot, const std::string& log) {
    // The installed path becomes $0 and the options become $@, which avoids another level of
    // quoting; exec makes the game's exit code the shell's. Because of the cd, root and shot must
    // be absolute paths.
    return run("env -u XDG_DATA_HOME HOME='" + home + "' sh -c 'cd / && exec \"$0\" \"$@\"' '" + root + "/" +
                   ZORVI_INSTALL_BINDIR + "/zorvi' --headless --fixed-step --frames 60 --screenshot '" + shot + "'",
               log);
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {ZORVI_INSTALL_BINDIR, ZORVI_INSTALL_LIBDIR, ZORVI_INSTALL_DATADIR}) {
            // An absolute install folder ignores --prefix, so the install would write outside the
            // scratch folder. The skip returns from SetUp before anything is installed, and the
            // test body does not run.
            if (fs::path(folder).is_absolute()) GTEST_SKIP() << "configured with the absolute folder " << folder;
        }
        // The manifest is copied while the lock is still held, because the next install overwrites
        // the one in the build folder.
        ASSERT_EQ(run(serialised("'" ZORVI_CMAKE "' --install '" ZORVI_BUILD_DIR "' --prefix '" + prefix +
                                 "' && cp '" ZORVI_BUILD_DIR "/install_manifest.txt' '" + manifest + "'"),
                      log),
                  0)
            << readFile(log);
    }
    std::string at(const std::string& path) const { return prefix + "/" + path; }

    // Must stay the first member: the three paths below are initialised from it, in order of
    // declaration. Each test has its own fixture object, and so an install of its own.
    testing_support::ScratchFolder dir;
    const std::string prefix = dir.file("prefix");
    const std::string manifest = dir.file("install_manifest.txt");
    const std::string log = dir.file("install.log");
};

TEST_F(InstallTest, ProgramsAndLibrariesGoUnderBinAndLibDataUnderShareAndTheManifestListsEveryFile) {
    const std::string bin = ZORVI_INSTALL_BINDIR, lib = ZORVI_INSTALL_LIBDIR, data = ZORVI_INSTALL_DATADIR;
    // is_regular_file follows links, so a link to a program elsewhere has to be ruled out
    // separately.
    EXPECT_TRUE(fs::is_regular_file(at(bin + "/zorvi")) && !fs::is_symlink(at(bin + "/zorvi")));
    EXPECT_TRUE(isElf(at(bin + "/zorvi")));
    EXPECT_TRUE(isElf(at(lib + "/libzorvi_analytics.so")));
    for (const std::string file : {"assets/pic.xml", "assets/icon/zorvi.png", "java/org/zorvi/app/ZorviActivity.class"}) {
        EXPECT_TRUE(fs::is_regular_file(at(data + "/zorvi/" + file))) << file;
    }
    for (const auto& entry : fs::recursive_directory_iterator(at(data))) {
        if (entry.is_regular_file()) {
            EXPECT_FALSE(isElf(entry.path())) << "a program among the data: " << entry.path();
        }
    }
    // Removing what the manifest lists leaves nothing behind.
    std::set<std::string> listed;
    std::ifstream lines(manifest);
    for (std::string line; std::getline(lines, line);) {
        // The manifest holds absolute paths; a line for bin/zorvi under the prefix becomes
        // "bin/zorvi", the form filesUnder returns.
        if (!line.empty()) listed.insert(fs::relative(line, prefix).string());
    }
    // Equality checks both directions: an installed file the manifest lacks fails, and so does a
    // listed file that is not there.
    EXPECT_EQ(listed, filesUnder(prefix));
}

TEST_F(InstallTest, TheInstalledGameFindsItsAssetsAndActivityAndStartsFromAnyFolderWithAFreshHome) {
    const std::string shot = dir.file("shot.png"), home = dir.file("home");
    fs::create_directories(home);
    ASSERT_EQ(playInstalled(prefix, home, shot, dir.file("run.log")), 0) << readFile(dir.file("run.log"));
    const std::string lines = readFile(dir.file("run.log"));
    // This has to hold for the next check to mean anything, since a run without a VM would not
    // report a missing class either.
    EXPECT_NE(lines.find("Java VM started"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("no class org/zorvi/app/ZorviActivity"), std::string::npos) << lines;
    EXPECT_TRUE(fs::is_regular_file(shot));
    EXPECT_TRUE(fs::is_directory(home + "/.local/share/zorvi")) << "the data folder in the fresh home";
}

// cpack -G DEB: the package declares what the game needs, holds the same
// layout under /usr, and the game runs from the unpacked package.
TEST(Package, TheDebianPackageDeclaresItsDependenciesAndItsGameRunsUnpacked) {
    if (std::system("command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null") != 0) {
        GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps is not installed (dpkg-dev)";
    }
    testing_support::ScratchFolder dir;
    const std::string out = dir.file("packages");
    // cpack reads its configuration from the current folder, hence the cd. The package goes to a
    // scratch folder, so the search below finds only what this run built.
    ASSERT_EQ(run(serialised("cd '" ZORVI_BUILD_DIR "' && '" ZORVI_CPACK "' -G DEB -B '" + out + "'"),
                  dir.file("cpack.log")),
              0)
        << readFile(dir.file("cpack.log"));
    std::string deb;
    for (const auto& entry : fs::directory_iterator(out)) {
        if (entry.path().extension() == ".deb") deb = entry.path().string();
    }
    ASSERT_FALSE(deb.empty()) << readFile(dir.file("cpack.log"));
    // rfind from position 0 is a "starts with" test. The closing underscore keeps version 1.2 from
    // accepting a package named zorvi_1.20_.
    EXPECT_EQ(fs::path(deb).filename().string().rfind("zorvi_" ZORVI_VERSION "_", 0), 0u) << deb;

    // run() sends stdout to its log file, so that file is the field's text, read back below.
    ASSERT_EQ(run("dpkg-deb -f '" + deb + "' Depends", dir.file("depends")), 0);
    const std::string depends = readFile(dir.file("depends"));
    // These are substrings, so version bounds and longer package names pass too. The fonts entry
    // must appear as one alternative, in this order.
    for (const char* needed : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0",
                               "libsqlite3-0", "libchipmunk", "libplist", "fontconfig",
                               "fonts-liberation | fonts-dejavu-core"}) {
        EXPECT_NE(depends.find(needed), std::string::npos) << needed << " in " << depends;
    }
    EXPECT_EQ(depends.find("libgtest"), std::string::npos) << depends;
    EXPECT_EQ(depends.find("libbenchmark"), std::string::npos) << depends;

    const std::string root = dir.file("root");
    // -x only unpacks the files: nothing is registered with dpkg and no package scripts run. The
    // tree keeps its usr folder, which is why root + "/usr" serves as the prefix further down.
    ASSERT_EQ(run("dpkg-deb -x '" + deb + "' '" + root + "'", dir.file("unpack.log")), 0)
        << readFile(dir.file("unpack.log"));
    EXPECT_TRUE(isElf(root + "/usr/bin/zorvi"));
    for (const auto& entry : fs::recursive_directory_iterator(root + "/usr/share")) {
        if (entry.is_regular_file()) {
            EXPECT_FALSE(isElf(entry.path())) << entry.path();
        }
    }
    const std::string home = dir.file("home"), shot = dir.file("shot.png");
    fs::create_directories(home);
    ASSERT_EQ(playInstalled(root + "/usr", home, shot, dir.file("run.log")), 0) << readFile(dir.file("run.log"));
    EXPECT_TRUE(fs::is_regular_file(shot));
}

TEST_F(InstallTest, TheDesktopEntryNamesTheGameAndItsIconInTheUsualSizes) {
    const std::string entry = readFile(at("share/applications/zorvi.desktop"));
    // The newlines on both sides make this a whole-line match: GenericName=Zorvi would not satisfy
    // it, nor would a longer value.
    EXPECT_NE(entry.find("\nName=Zorvi\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=zorvi\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=zorvi\n"), std::string::npos) << entry;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string icon = at("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                                    "/apps/zorvi.png");
        SDL_Surface* picture = IMG_Load(icon.c_str());
        // Fatal, because the next lines dereference the surface. For size 16 the path ends in
        // hicolor/16x16/apps/zorvi.png.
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
        // The validator can print hints and still exit with 0, so the exit code alone would let
        // them through.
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
    // Skipping comes last so that a tool that is present has already had its say.
    if (validated < 2) GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed (scripts/setup installs both)";
}

TEST(ZorviCommandLine, HelpListsEveryOptionOfTheReadmeAndVersionPrintsTheVersion) {
    testing_support::ScratchFolder dir;
    ASSERT_EQ(run("'" ZORVI_EXECUTABLE "' --help", dir.file("help")), 0);
    const std::string help = readFile(dir.file("help"));
    const std::string readme = readFile(ZORVI_SOURCE_DIR "/README.md");
    // Matches a table row that opens with an option in backticks and captures the name alone: a
    // row starting "| `--frames N`" gives --frames.
    const std::regex row("\\n\\| `(--[a-z-]+)");
    int options = 0;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), row); it != std::sregex_iterator(); ++it) {
        const std::string option = (*it)[1];
        // The spaces around the name demand the whole option, so --frame is not found inside
        // --frames.
        EXPECT_NE(help.find("  " + option + " "), std::string::npos) << option << " in:\n" << help;
        ++options;
    }
    // Without this floor, a README that cannot be read or whose table changed its form would match
    // no row, and the loop would pass having checked nothing.
    EXPECT_GE(options, 10) << "the README's option table";
    ASSERT_EQ(run("'" ZORVI_EXECUTABLE "' --version", dir.file("version")), 0);
    // The file holds stderr as well, so any extra line printed beside the version fails here.
    EXPECT_EQ(readFile(dir.file("version")), "zorvi " ZORVI_VERSION "\n");
}

}  // namespace
