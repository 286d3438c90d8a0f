/*
 * Makes a uniquely named temporary folder and writes test files into it; pictures are built in
 * memory and go through write() as well.
 */
#include "support/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testing_support {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvi-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string then holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string& name, const std::string& contents) const {
    std::filesystem::path full = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(full.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(full, std::ios::binary) << contents;
    return full.string();
}

std::string ScratchFolder::writePicture(const std::string& name, int width, int height, unsigned char r,
                                        unsigned char g, unsigned char b) const {
    std::string data = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int i = 0; i < width * height; ++i) data += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
    return write(name, data);
}

}  // namespace testing_support
