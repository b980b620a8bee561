#pragma once
// Files: the writable directory the host names, the asset search path, whole-file reads and
// crash-safe writes.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Always ends with "/" (added when missing); empty until the host sets it.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

    // Asset directories searched, in order, for relative names.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // An absolute path as it is; a relative name resolved against the search paths (first
    // existing match), or the name itself when nothing matches.
    std::string fullPathForFilename(const std::string& name) const;

    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // How a whole-file read ended.
    enum class ReadOutcome {
        Read,        // the whole content is in `out`
        Missing,     // nothing at the path
        NotRegular,  // a directory, FIFO, device or socket: never opened, so a read never blocks
        TooLarge,    // larger than the limit
        Failed,      // it exists but could not be opened or read
    };
    // Whole content of a regular file. False (and `out` empty) when it cannot be read or is
    // larger than `maxBytes`; `outcome` (when given) tells which.
    bool getContents(const std::string& path, std::string* out,
                     size_t maxBytes = kDefaultMaxFileBytes, ReadOutcome* outcome = nullptr) const;
    std::string getStringFromFile(const std::string& path) const;
    std::vector<uint8_t> getDataFromFile(const std::string& path) const;

    // Writes `data` to a temporary file in the same directory, flushes and fsyncs it, then
    // renames it over `path`: a crash leaves either the old file or the new one, never a
    // torn one. False, with the old file untouched, when any step fails.
    bool writeFileAtomically(const std::string& path, const void* data, size_t size) const;
    bool writeFileAtomically(const std::string& path, const std::string& content) const {
        return writeFileAtomically(path, content.data(), content.size());
    }
    bool removeFile(const std::string& path) const;
    // Removes the temporary files a write of `path` left behind when it was interrupted
    // ("<name>.tmp-" and six characters, beside it); returns how many went. Only this process
    // writes the app's documents, and on one thread, so no write of ours is in progress.
    int removeStaleTemporaries(const std::string& path) const;
    // Renames a document that exists but cannot be read to "<path>.unreadable" (replacing an
    // older copy), so that the next write of `path` does not destroy what the player had.
    // The new path, or empty when nothing was moved.
    std::string keepAside(const std::string& path) const;
    // Creates the directory and its missing parents.
    bool createDirectory(const std::string& path) const;

    // Documents are read whole; nothing a device holds for us is near this size.
    static constexpr size_t kDefaultMaxFileBytes = 64u * 1024u * 1024u;

private:
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
};

}  // namespace eng
