/*
 * Gives tests temporary directories, whole-file access, and paths under the source and build
 * trees.
 */
#include "tests/support/TestSupport.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Value.h"

namespace eng_test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/navora-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, hence the writable buffer. On failure path_
    // stays empty, and the destructor then removes nothing.
    if (char* made = ::mkdtemp(&pattern[0])) path_ = std::string(made) + "/";
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    // With an error code remove_all reports failures without throwing a filesystem error out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

bool fileExists(const std::string& path) {
    // A directory counts as existing too, since only the success of stat matters.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string sourcePath(const std::string& relative) {
    return std::string(NAVORA_SOURCE_DIR) + "/" + relative;
}

std::string binaryPath(const std::string& relative) {
    return std::string(NAVORA_BINARY_DIR) + "/" + relative;
}

std::vector<std::string> texts(const eng::Array* array) {
    std::vector<std::string> out;
    if (!array) return out;
    for (const auto& object : *array) {
        auto* text = dynamic_cast<eng::String*>(object.get());
        // The placeholder keeps each later text at the index of its array element.
        out.push_back(text ? text->getString() : std::string("<not a string>"));
    }
    return out;
}

}  // namespace eng_test
