/*
 * Finds, reads, writes and removes files through POSIX calls. Reads and isFileExist resolve
 * relative names through the search paths; writing, removing and directory calls use the path as
 * given. A write goes to a temporary file beside the target, is flushed, and is then renamed over
 * it, so readers find either the old content or the new. Temporaries left by interrupted writes
 * are cleared at the next write of the same path.
 */
#include "engine/platform/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// "save.dat" gives ".", "/save.dat" gives "/", and "/a/b" gives "/a", so the result can always be
// opened as a directory name.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// write() may accept only part of the data, so the loop advances by what was taken. A signal
// before any byte is written just repeats the call. With size 0 nothing is touched and the result
// is true.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    // Never destroyed, so that destructors of other process-wide objects may still use it.
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path;
    // The trailing slash lets callers append a file name directly.
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path) {
    std::string dir = path;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    // Added at the end, so earlier paths win when several contain the same name.
    searchPaths_.push_back(dir);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolute(name)) return name;
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    // With no match the name comes back unchanged and is then resolved against the working
    // directory. A result is therefore no proof that the file exists.
    return name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !path.empty() && isRegularFile(fullPathForFilename(path));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::getContents(const std::string& path, std::string* out, size_t maxBytes,
                            ReadOutcome* outcome) const {
    ReadOutcome ignored;
    ReadOutcome& result = outcome ? *outcome : ignored;
    // Cleared before any check, so every failure leaves it empty. getStringFromFile and
    // getDataFromFile rely on this when they ignore the result.
    out->clear();
    result = ReadOutcome::Missing;
    if (path.empty()) return false;
    std::string full = fullPathForFilename(path);
    // Opening a FIFO for reading waits for a writer: anything but a regular file is refused
    // before it is opened, and the open itself does not wait either.
    struct stat before {};
    if (::stat(full.c_str(), &before) != 0) {
        // ENOTDIR means a parent in the path is not a directory, so the file cannot exist; other
        // errors, such as denied access, say nothing about that and count as Failed.
        result = errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Failed;
        return false;
    }
    if (!S_ISREG(before.st_mode)) {
        result = ReadOutcome::NotRegular;
        return false;
    }
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result = ReadOutcome::Failed;
        return false;
    }
    struct stat st {};
    // Asks about the open descriptor, which can no longer be switched to another file, unlike the
    // path checked above.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Replaced by something else between the two looks.
        ::close(fd);
        result = ReadOutcome::NotRegular;
        return false;
    }
    // Checked before the reserve below, so an oversized file costs no memory.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        result = ReadOutcome::TooLarge;
        return false;
    }
    std::string content;
    content.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            result = ReadOutcome::Failed;
            return false;
        }
        // Only end of file ends the loop, not the size seen earlier, so a file that shrank or grew
        // is read as it is now.
        if (got == 0) break;
        // The file may grow while we read it; the limit holds regardless.
        if (content.size() + static_cast<size_t>(got) > maxBytes) {
            ::close(fd);
            result = ReadOutcome::TooLarge;
            return false;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    *out = std::move(content);
    result = ReadOutcome::Read;
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::string content;
    getContents(path, &content);
    return content;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
    std::string content;
    getContents(path, &content);
    return std::vector<uint8_t>(content.begin(), content.end());
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size) const {
    if (path.empty()) return false;
    // What an earlier write left when it was killed would otherwise stay for good.
    removeStaleTemporaries(path);
    // The temporary file lives beside the target so that the rename stays on one file system.
    std::string temp = path + ".tmp-XXXXXX";
    // Replaces the six X characters in place with a unique suffix, so `temp` holds the real name
    // from here on.
    int fd = ::mkstemp(&temp[0]);
    if (fd < 0) return false;
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete content.
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    // The close stands first so that it runs even when writing failed, and its own error still
    // counts.
    ok = (::close(fd) == 0) && ok;
    // mkstemp makes the file 0600; documents are ordinary files of the app.
    if (ok) ok = ::chmod(temp.c_str(), 0644) == 0;
    // Replaces an existing target in one step. Until then the old file is untouched, so every
    // failure path only has to delete the temporary.
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here is ignored: the new content is already in place under its name.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

namespace {
// Whether `entry` is the name mkstemp makes from `prefix` ("<name>.tmp-"): six more
// characters of its alphabet.
bool isTemporaryName(const std::string& entry, const std::string& prefix) {
    constexpr size_t kRandomPart = 6;
    // The exact length matters: for prefix "a.tmp-", "a.tmp-x1Y2z3" matches while "a.tmp-x1" and
    // "a.tmp-x1Y2z3.bak" do not.
    if (entry.size() != prefix.size() + kRandomPart || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(entry[i]);
        if (!std::isalnum(c)) return false;
    }
    return true;
}
}  // namespace

int FileUtils::removeStaleTemporaries(const std::string& path) const {
    if (path.empty() || path.back() == '/') return 0;
    const size_t slash = path.find_last_of('/');
    const std::string directory = directoryOf(path);
    // For "docs/save.json" this looks in "docs" for names starting with "save.json.tmp-", so other
    // files' temporaries stay.
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return 0;
    // Names are copied first and deleted after the scan, since readdir may reuse its entry and the
    // directory should not change while it is read.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTemporaryName(entry->d_name, prefix)) stale.push_back(entry->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : stale) {
        const std::string full = directory + "/" + name;
        // Only files: a directory of that name is not ours.
        struct stat st {};
        // lstat does not follow links, so a symbolic link with a matching name is left alone.
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0)
            ++removed;
    }
    return removed;
}

std::string FileUtils::keepAside(const std::string& path) const {
    if (path.empty()) return {};
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const std::string aside = path + ".unreadable";
    // Replaces an earlier file set aside under the same name, so at most one is kept per path. An
    // empty result means nothing was moved.
    if (::rename(path.c_str(), aside.c_str()) != 0) return {};
    int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return aside;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::string partial;
    size_t start = 0;
    // Makes each parent in turn. For "/a/b" the prefixes are "" (skipped), "/a" and "/a/b"; the
    // last round takes the whole path because no slash is left.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        partial = path.substr(0, slash);
        if (!partial.empty() && !isDirectoryExist(partial)) {
            // EEXIST is tolerated because another process may create the directory after the
            // check. If the name belongs to a file instead, the final check returns false.
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        start = slash + 1;
    }
    return isDirectoryExist(path);
}

}  // namespace eng
