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
    // torn one. False, with the old file untouched, when any step fails; `why` (when given)
    // then says why ("No space left on device", "not a regular file", ...). A target that
    // exists and is not a regular file (a device, FIFO, directory, or a link to one) is
    // refused: the rename would replace it.
    bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                             std::string* why = nullptr) const;
    bool writeFileAtomically(const std::string& path, const std::string& content,
                             std::string* why = nullptr) const {
        return writeFileAtomically(path, content.data(), content.size(), why);
    }
    // One file of a write of several that belong together.
    struct FileContent {
        std::string path;
        std::string content;
    };
    // Writes documents of one directory that must match each other: after a crash at any
    // moment the directory holds all of the old ones or, once completeInterruptedWrites() has
    // run, all of the new ones. Every new file is written and fsynced beside its target first;
    // then a small note naming them ("commit.pending", written atomically) commits the set,
    // the renames follow and the note goes. False, with every old file untouched, when a step
    // before the commit fails; `why` says why, after the path of the file it concerns.
    bool writeFilesTogether(const std::vector<FileContent>& files, std::string* why = nullptr) const;
    // Finishes the renames of a set whose commit note a crash left in `directory`; to be run
    // before its documents are read. Returns how many files it put in place.
    int completeInterruptedWrites(const std::string& directory) const;
    // The note a set of writes leaves until all its renames are done.
    static const char* const kPendingWritesName;
    bool removeFile(const std::string& path) const;
    // Removes the temporary files a write of `path` left behind when it was interrupted
    // ("<name>.tmp-" and six characters, beside it); returns how many went. A writer holds a
    // lock on its temporary file until it is renamed, so a file another process (or thread)
    // is still writing is never removed, and neither is one a commit note names.
    int removeStaleTemporaries(const std::string& path) const;
    // Renames a document that exists but cannot be read aside, so that the next write of
    // `path` does not destroy what the player had: to "<path>.unreadable" when that name is
    // free, else "<path>.unreadable.N" with N one above the highest kept. An earlier copy is
    // never overwritten; of the copies only the newest kMaxKeptAside stay, the oldest goes
    // first. The new path, or empty when nothing was moved.
    std::string keepAside(const std::string& path) const;
    static constexpr int kMaxKeptAside = 3;
    // Whether `name` is a file name keepAside() gives a copy of `original` ("queue.xml" for
    // "queue.xml.unreadable.2"); `original` receives the name it was kept from.
    static bool isKeptAsideName(const std::string& name, std::string* original);
    // Takes the advisory lock of `directory` for one user of it (a process that has a puzzle
    // open): the descriptor to give back to unlockDirectory(), or -1. When another holds it,
    // -1 and `why` = "is open in another process"; when the directory cannot be opened or
    // locked at all, -1 and `why` empty.
    int lockDirectory(const std::string& directory, std::string* why) const;
    void unlockDirectory(int descriptor) const;
    // Creates the directory and its missing parents.
    bool createDirectory(const std::string& path) const;

    // Documents are read whole; nothing a device holds for us is near this size.
    static constexpr size_t kDefaultMaxFileBytes = 64u * 1024u * 1024u;

private:
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
};

}  // namespace eng
