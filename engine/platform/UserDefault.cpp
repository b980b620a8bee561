/*
 * Keeps boolean settings in memory and mirrors them to one XML file, with one child element per
 * key under userDefaultRoot. Getting, setting and flushing all start with loadIfNeeded, so the
 * file is read on first use and later calls work on keys_ and values_ alone. A changed value
 * reaches the disk only through flush, which rebuilds the document from both containers.
 */
#include "engine/platform/UserDefault.h"

#include <pugixml.hpp>

#include <cctype>
#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/XmlFile.h"

namespace eng {

namespace {
std::unique_ptr<UserDefault>& slot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!slot()) slot().reset(new UserDefault());
    return slot().get();
}

// Values set since the last flush are lost, and pointers obtained earlier from getInstance dangle.
void UserDefault::destroyInstance() { slot().reset(); }

std::string UserDefault::filePath() const {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefault::loadIfNeeded() {
    if (loaded_) return;
    // Set before reading, so a missing or unreadable file is tried once and not again on each
    // access.
    loaded_ = true;
    const std::string path = filePath();
    FileUtils::getInstance()->removeStaleTemporaries(path);
    pugi::xml_document doc;
    const XmlFile::ReadResult read = XmlFile::read(path, &doc);
    if (read.unreadable()) {
        // The next flush would replace it: the player's settings are kept aside.
        const std::string aside = FileUtils::getInstance()->keepAside(path);
        log(LOG_ERROR, "UserDefault", "%s is unreadable (%s); starting with defaults%s%s", kFileName,
            read.reason.c_str(), aside.empty() ? "" : ", kept as ", aside.c_str());
        return;
    }
    if (!read.read()) return;
    for (pugi::xml_node item : doc.child("userDefaultRoot").children()) {
        std::string key = item.name();
        // Nodes without a name, such as stray text, give an empty key; of duplicate elements the
        // first one wins.
        if (key.empty() || values_.count(key)) continue;
        keys_.push_back(key);
        // Only the exact text "true" loads as true; "1" or "TRUE" becomes false.
        values_[key] = std::string(item.text().as_string()) == "true";
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    loadIfNeeded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    loadIfNeeded();
    // Keys become element names in the file; anything that cannot be one is refused.
    if (key.empty() || !(std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '_')) {
        log(LOG_WARN, "UserDefault", "refused key \"%s\"", key.c_str());
        return;
    }
    for (char c : key) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) {
            log(LOG_WARN, "UserDefault", "refused key \"%s\"", key.c_str());
            return;
        }
    }
    // keys_ holds each key of values_ once; a second push would write the element twice.
    if (!values_.count(key)) keys_.push_back(key);
    values_[key] = value;
}

bool UserDefault::flush() {
    // Without this, a flush before any get or set would replace the stored settings with an empty
    // root.
    loadIfNeeded();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("userDefaultRoot");
    for (const auto& key : keys_)
        root.append_child(key.c_str()).text().set(values_[key] ? "true" : "false");
    bool ok = XmlFile::writeAtomically(filePath(), doc);
    if (!ok) log(LOG_ERROR, "UserDefault", "could not write %s", filePath().c_str());
    return ok;
}

}  // namespace eng
