#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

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
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path) {
    std::string dir = path;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    searchPaths_.push_back(dir);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolute(name)) return name;
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !path.empty() && isRegularFile(fullPathForFilename(path));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::getContents(const std::string& path, std::string* out, size_t maxBytes) const {
    out->clear();
    if (path.empty()) return false;
    std::string full = fullPathForFilename(path);
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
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
            return false;
        }
        if (got == 0) break;
        // The file may grow while we read it; the limit holds regardless.
        if (content.size() + static_cast<size_t>(got) > maxBytes) {
            ::close(fd);
            return false;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    *out = std::move(content);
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
    // The temporary file lives beside the target so that the rename stays on one file system.
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(&temp[0]);
    if (fd < 0) return false;
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // mkstemp makes the file 0600; documents are ordinary files of the app.
    if (ok) ok = ::chmod(temp.c_str(), 0644) == 0;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::string partial;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        partial = path.substr(0, slash);
        if (!partial.empty() && !isDirectoryExist(partial)) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        start = slash + 1;
    }
    return isDirectoryExist(path);
}

}  // namespace eng
