#include "engine/platform/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <utility>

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

namespace {

std::string baseNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string systemError(int error) { return std::strerror(error); }

// Whether a write may replace what is at `path`: nothing, a regular file, or a link to one
// (the rename replaces the link). Anything else is not ours to turn into a file.
bool targetMayBeReplaced(const std::string& path, std::string* why) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        *why = systemError(errno);
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    if (S_ISLNK(st.st_mode)) {
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0) {
            // A dangling link is replaced; a loop or an unreachable target is not.
            if (errno == ENOENT) return true;
            *why = "a link that leads nowhere (" + systemError(errno) + ")";
            return false;
        }
        if (S_ISREG(target.st_mode)) return true;
    }
    *why = "not a regular file";
    return false;
}

void syncDirectory(const std::string& directory) {
    int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// A new temporary file beside `path`, locked for as long as its descriptor is open: the
// clean-up of other writers takes the same lock before it removes a file, so it never
// removes one that is still being written. -1 (and `why`) when none could be made.
int createLockedTemporary(const std::string& path, std::string* temp, std::string* why) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        *temp = path + ".tmp-XXXXXX";
        int fd = ::mkstemp(&(*temp)[0]);
        if (fd < 0) {
            *why = systemError(errno);
            return -1;
        }
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        // A clean-up may have locked and removed the file between its making and this lock:
        // it then has no name any more, and another is made.
        struct stat st {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    *why = "no temporary file could be kept";
    return -1;
}

// Writes and fsyncs `size` bytes into the open temporary `fd`; `why` on failure.
bool fillTemporary(int fd, const std::string& temp, const void* data, size_t size, std::string* why) {
    if (!writeAll(fd, static_cast<const char*>(data), size) || ::fsync(fd) != 0) {
        *why = systemError(errno);
        return false;
    }
    // mkstemp makes the file 0600; documents are ordinary files of the app.
    if (::fchmod(fd, 0644) != 0) {
        *why = systemError(errno);
        return false;
    }
    (void)temp;
    return true;
}

// The commit note: one line per file, "<temporary name> <target name>", both in the note's
// directory.
std::string pendingNoteText(const std::vector<std::pair<std::string, std::string>>& renames) {
    std::string text;
    for (const auto& rename : renames) text += baseNameOf(rename.first) + " " + baseNameOf(rename.second) + "\n";
    return text;
}

// The renames a note names, checked: plain names of this directory, each temporary one of
// its target's. Empty when the note is not one.
std::vector<std::pair<std::string, std::string>> pendingNoteRenames(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> renames;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) return {};
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t space = line.find(' ');
        if (space == std::string::npos) return {};
        const std::string temp = line.substr(0, space), target = line.substr(space + 1);
        const std::string prefix = target + ".tmp-";
        if (target.empty() || target.find('/') != std::string::npos || temp.find('/') != std::string::npos ||
            temp.compare(0, prefix.size(), prefix) != 0 || temp.size() != prefix.size() + 6)
            return {};
        renames.emplace_back(temp, target);
    }
    return renames;
}

}  // namespace

const char* const FileUtils::kPendingWritesName = "commit.pending";

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size,
                                    std::string* why) const {
    std::string ignored;
    std::string& reason = why ? *why : ignored;
    reason.clear();
    if (path.empty()) {
        reason = "no path";
        return false;
    }
    if (!targetMayBeReplaced(path, &reason)) return false;
    // What an earlier write left when it was killed would otherwise stay for good.
    removeStaleTemporaries(path);
    // The temporary file lives beside the target so that the rename stays on one file system.
    std::string temp;
    int fd = createLockedTemporary(path, &temp, &reason);
    if (fd < 0) return false;
    bool ok = fillTemporary(fd, temp, data, size, &reason);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        reason = systemError(errno);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    if (::close(fd) != 0 && ok) {
        // Written and fsynced before the rename: nothing is lost by a late close error.
    }
    if (!ok) return false;
    // Make the rename itself durable.
    syncDirectory(directoryOf(path));
    return true;
}

bool FileUtils::writeFilesTogether(const std::vector<FileContent>& files, std::string* why) const {
    std::string ignored;
    std::string& reason = why ? *why : ignored;
    reason.clear();
    if (files.empty()) return true;
    if (files.size() == 1) {
        if (writeFileAtomically(files[0].path, files[0].content, &reason)) return true;
        reason = files[0].path + ": " + reason;
        return false;
    }
    const std::string directory = directoryOf(files[0].path);
    for (const FileContent& file : files) {
        if (file.path.empty() || directoryOf(file.path) != directory) {
            reason = "the files are not in one directory";
            return false;
        }
        if (!targetMayBeReplaced(file.path, &reason)) {
            reason = file.path + ": " + reason;
            return false;
        }
    }
    // A set an earlier run left half renamed is finished first: its note would otherwise
    // be read as this one's.
    completeInterruptedWrites(directory);
    std::vector<std::pair<std::string, std::string>> renames;
    std::vector<int> descriptors;
    auto abandon = [&]() {
        for (const auto& rename : renames) ::unlink(rename.first.c_str());
        for (int fd : descriptors) ::close(fd);
        return false;
    };
    for (const FileContent& file : files) {
        removeStaleTemporaries(file.path);
        std::string temp;
        const int fd = createLockedTemporary(file.path, &temp, &reason);
        if (fd < 0) return abandon();
        renames.emplace_back(temp, file.path);
        descriptors.push_back(fd);
        if (!fillTemporary(fd, temp, file.content.data(), file.content.size(), &reason)) {
            reason = file.path + ": " + reason;
            return abandon();
        }
    }
    // The commit: from here on a crash is finished forward on the next open.
    const std::string note = directory + "/" + kPendingWritesName;
    if (!writeFileAtomically(note, pendingNoteText(renames), &reason)) {
        reason = note + ": " + reason;
        return abandon();
    }
    bool ok = true;
    for (const auto& rename : renames) {
        if (::rename(rename.first.c_str(), rename.second.c_str()) != 0) {
            // The note stays: the next write or open puts the rest in place.
            if (ok) reason = rename.second + ": " + systemError(errno);
            ok = false;
        }
    }
    syncDirectory(directory);
    if (ok) {
        ::unlink(note.c_str());
        syncDirectory(directory);
    }
    for (int fd : descriptors) ::close(fd);
    return ok;
}

int FileUtils::completeInterruptedWrites(const std::string& directory) const {
    if (directory.empty()) return 0;
    const std::string note = directory + "/" + kPendingWritesName;
    // A note whose own write was cut short committed nothing.
    removeStaleTemporaries(note);
    std::string text;
    ReadOutcome outcome;
    if (!getContents(note, &text, 64 * 1024, &outcome)) return 0;
    int done = 0;
    for (const auto& rename : pendingNoteRenames(text)) {
        const std::string temp = directory + "/" + rename.first;
        struct stat st {};
        if (::lstat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::rename(temp.c_str(), (directory + "/" + rename.second).c_str()) == 0) ++done;
    }
    syncDirectory(directory);
    ::unlink(note.c_str());
    syncDirectory(directory);
    return done;
}

bool FileUtils::removeFile(const std::string& path) const {
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

namespace {
// Whether `entry` is the name mkstemp makes from `prefix` ("<name>.tmp-"): six more
// characters of its alphabet.
bool isTemporaryName(const std::string& entry, const std::string& prefix) {
    constexpr size_t kRandomPart = 6;
    if (entry.size() != prefix.size() + kRandomPart || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(entry[i]);
        if (!std::isalnum(c)) return false;
    }
    return true;
}

// Removes the temporary `full` unless a live writer holds its lock.
bool removeUnlockedTemporary(const std::string& full) {
    int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat opened {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::lstat(full.c_str(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
        removed = ::unlink(full.c_str()) == 0;
    ::close(fd);
    return removed;
}
}  // namespace

int FileUtils::removeStaleTemporaries(const std::string& path) const {
    if (path.empty() || path.back() == '/') return 0;
    const size_t slash = path.find_last_of('/');
    const std::string directory = directoryOf(path);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    // The files a commit note names are the new documents waiting for their rename.
    std::string noteText;
    getContents(directory + "/" + kPendingWritesName, &noteText, 64 * 1024);
    const auto pending = pendingNoteRenames(noteText);
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return 0;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, prefix)) continue;
        bool named = false;
        for (const auto& rename : pending) named = named || rename.first == entry->d_name;
        if (!named) stale.push_back(entry->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : stale) {
        const std::string full = directory + "/" + name;
        // Only files: a directory of that name is not ours.
        struct stat st {};
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && removeUnlockedTemporary(full)) ++removed;
    }
    return removed;
}

bool FileUtils::isKeptAsideName(const std::string& name, std::string* original) {
    static const std::string kSuffix = ".unreadable";
    size_t at = name.rfind(kSuffix);
    if (at == std::string::npos || at == 0) return false;
    const std::string rest = name.substr(at + kSuffix.size());
    if (!rest.empty()) {
        if (rest.size() < 2 || rest[0] != '.') return false;
        for (size_t i = 1; i < rest.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    }
    if (original) *original = name.substr(0, at);
    return true;
}

std::string FileUtils::keepAside(const std::string& path) const {
    if (path.empty()) return {};
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const std::string directory = directoryOf(path);
    const std::string plain = baseNameOf(path) + ".unreadable";
    // The copies kept so far, by number (the plain name is the first).
    std::vector<std::pair<long, std::string>> kept;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == plain) {
                kept.emplace_back(1, name);
            } else if (name.size() > plain.size() + 1 && name.compare(0, plain.size() + 1, plain + ".") == 0) {
                const std::string digits = name.substr(plain.size() + 1);
                if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
                kept.emplace_back(std::atol(digits.c_str()), name);
            }
        }
        ::closedir(dir);
    }
    long highest = 0;
    for (const auto& copy : kept) highest = std::max(highest, copy.first);
    std::string aside = path + ".unreadable";
    if (highest > 0) aside += "." + std::to_string(highest + 1);
    // A link and an unlink: the new name is taken only when it is free, so no copy is ever
    // overwritten, even by another process keeping one at the same moment.
    if (::link(path.c_str(), aside.c_str()) == 0) {
        ::unlink(path.c_str());
    } else {
        if (errno == EEXIST) return {};
        // A file system without links: renamed, when the name is still free.
        struct stat existing {};
        if (::lstat(aside.c_str(), &existing) == 0 || ::rename(path.c_str(), aside.c_str()) != 0) return {};
    }
    kept.emplace_back(highest + 1, baseNameOf(aside));
    std::sort(kept.begin(), kept.end());
    for (size_t i = 0; i + kMaxKeptAside < kept.size(); ++i) ::unlink((directory + "/" + kept[i].second).c_str());
    syncDirectory(directory);
    return aside;
}

int FileUtils::lockDirectory(const std::string& directory, std::string* why) const {
    why->clear();
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    const int error = errno;
    ::close(fd);
    // A file system without locks shares as it did before; only a holder refuses.
    if (error == EWOULDBLOCK) *why = "is open in another process";
    return -1;
}

void FileUtils::unlockDirectory(int descriptor) const {
    if (descriptor >= 0) ::close(descriptor);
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
