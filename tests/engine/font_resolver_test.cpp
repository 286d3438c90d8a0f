/*
 * Checks which font file a name resolves to on a machine with a known handful of fonts, and what
 * is logged when another face stands in. Each row of the table is one machine: its files are
 * linked into a scratch folder, a generated fontconfig file points at that folder, and the
 * resolver is built from that file. The name is asked for twice while the log is captured, and a
 * row whose files the host lacks is skipped.
 */
#include "engine/scene/font_resolver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kLiberation = "/usr/share/fonts/truetype/liberation/";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// A machine with only these font files installed: the system's own rules
// (aliases, generic families) over a font folder of the test's own.
class InstalledFonts {
public:
    // Links take the bare file name, so a list must not hold two files of the same name from
    // different folders: create_symlink throws when the link exists.
    explicit InstalledFonts(const std::vector<std::string>& files) {
        fs::create_directories(folder_.file("fonts"));
        for (const std::string& file : files) {
            // A link to an absent target is still created without an error, so the gap is noted
            // here for the test to skip on.
            if (!fs::exists(file)) missing_ = file;
            fs::create_symlink(file, folder_.file("fonts/" + fs::path(file).filename().string()));
        }
        config_ = folder_.write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                              "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                              "  <dir>" + folder_.file("fonts") + "</dir>\n"
                                              "  <cachedir>" + folder_.file("cache") + "</cachedir>\n"
                                              "</fontconfig>\n");
    }
    const std::string& config() const { return config_; }
    // The path of the link, not of its target: the configuration names the folder of links, so the
    // resolver is expected to answer with a path in it.
    std::string installed(const std::string& file) const {
        return folder_.file("fonts/" + fs::path(file).filename().string());
    }
    // A font file this machine lacks, "" when all are there.
    const std::string& missing() const { return missing_; }

private:
    testing_support::ScratchFolder folder_;
    std::string config_;
    std::string missing_;
};

struct Machine {
    const char* what;
    std::vector<std::string> files;
    const char* name;
    std::string expected;   // the file drawing the name, "" for none
    const char* logged;     // a piece of the one log line, "" for none
};

class FontResolverTest : public ::testing::TestWithParam<Machine> {};

TEST_P(FontResolverTest, FindsTheDesignFaceElseAnInstalledSansSerifAndSaysOnceWhatStandsIn) {
    const Machine& machine = GetParam();
    InstalledFonts fonts(machine.files);
    if (!fonts.missing().empty()) GTEST_SKIP() << fonts.missing() << " is not installed here";
    engine::LogCapture logs;
    engine::FontResolver resolver(fonts.config());
    // The empty case is kept apart because installed("") would give the fonts folder, not an empty
    // string.
    const std::string expected = machine.expected.empty() ? "" : fonts.installed(machine.expected);
    EXPECT_EQ(resolver.pathFor(machine.name), expected);
    EXPECT_EQ(resolver.pathFor(machine.name), expected) << "asked again";
    if (*machine.logged) {
        // One line after two requests shows that the second logged nothing. The assertion also
        // stops the test before lines()[0] is read from an empty list.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains(machine.logged)) << logs.lines()[0];
        if (!expected.empty()) {
            EXPECT_TRUE(logs.contains(expected)) << "the line names the stand-in's file";
        }
    } else {
        // front() is evaluated only when the check fails, and then there is a line to print.
        EXPECT_EQ(logs.lines().size(), 0u) << logs.lines().front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Machines, FontResolverTest,
    ::testing::Values(
        Machine{"design face installed", {kDejaVu + "DejaVuSans.ttf", kLiberation + "LiberationSans-Bold.ttf",
                kLiberation + "LiberationSans-Regular.ttf"}, "Arial", kLiberation + "LiberationSans-Regular.ttf", ""},
        // The regular upright sans, not the first file nor a bold, mono or serif face.
        Machine{"design face missing", {kDejaVu + "DejaVuSansMono.ttf", kDejaVu + "DejaVuSerif.ttf",
                kDejaVu + "DejaVuSans-Bold.ttf", kDejaVu + "DejaVuSans.ttf", kLiberation + "LiberationMono-Regular.ttf"},
                "Arial", kDejaVu + "DejaVuSans.ttf", "Liberation Sans is not installed; \"Arial\" is drawn with DejaVu Sans"},
        Machine{"only a serif face", {kDejaVu + "DejaVuSerif.ttf"}, "Arial", kDejaVu + "DejaVuSerif.ttf",
                "\"Arial\" is drawn with DejaVu Serif"},
        Machine{"another face by its name", {kDejaVu + "DejaVuSans.ttf", kDejaVu + "DejaVuSansMono.ttf"},
                "DejaVu Sans Mono", kDejaVu + "DejaVuSansMono.ttf", ""},
        Machine{"no font at all", {}, "Arial", "", "no installed font can draw \"Arial\""}),
    [](const ::testing::TestParamInfo<Machine>& info) {
        // GoogleTest wants unique names of letters, digits and underscores: "only a serif face"
        // becomes only_a_serif_face.
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
