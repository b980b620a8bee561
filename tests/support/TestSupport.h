#pragma once
// Small helpers shared by the test programs.
#include <string>
#include <vector>

#include "engine/base/Array.h"

namespace eng_test {

// A fresh, empty directory that is removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Ends with "/".
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Whole file, empty when it cannot be read.
std::string readFile(const std::string& path);
bool writeFile(const std::string& path, const std::string& content);
bool fileExists(const std::string& path);
// A path inside the source tree, e.g. sourcePath("tests/fixtures/a.xml").
std::string sourcePath(const std::string& relative);
// A path inside the build tree, e.g. binaryPath("assets").
std::string binaryPath(const std::string& relative);
// The texts of an array's string objects, "<not a string>" for any other element; nothing
// for a null array.
std::vector<std::string> texts(const eng::Array* array);

}  // namespace eng_test
