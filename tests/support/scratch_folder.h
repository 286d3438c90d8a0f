#pragma once

#include <string>

namespace testing_support {

// A fresh folder under the system's temporary directory, removed with
// everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Ends without a separator.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file (creating its folders) and returns its full path.
    std::string write(const std::string& name, const std::string& contents) const;
    // A picture of one flat colour, as a binary PPM (the picture loader reads
    // it like any other format).
    std::string writePicture(const std::string& name, int width, int height, unsigned char r = 255,
                             unsigned char g = 255, unsigned char b = 255) const;

private:
    std::string path_;
};

}  // namespace testing_support
