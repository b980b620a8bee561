#pragma once
// A small persistent store of boolean settings: "UserDefault.xml" in the writable directory.
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets the loaded values so the next use reads the file again (tests, new writable path).
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    // Writes the store atomically; false when the write failed.
    bool flush();

    std::string filePath() const;
    static constexpr const char* kFileName = "UserDefault.xml";

private:
    void loadIfNeeded();

    bool loaded_ = false;
    std::vector<std::string> keys_;  // insertion order, so the file is stable
    std::unordered_map<std::string, bool> values_;
};

}  // namespace eng
