/*
 * Joins and checks paths and makes the folders a new file needs, using POSIX calls and keeping no
 * state of its own. Failures come back as false, and those of folder creation and of the relative
 * path check are logged too. The path check works on the text alone and does not look at the disk.
 */
#include "nxkit/core/FileSystemHelpers.h"

#include "nxkit/core/Log.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace NX3::FileSystemHelpers {

std::string appendPath(const std::string& base, const std::string& part)
{
    if (base.empty())
        return part;
    if (part.empty())
        return base;
    const bool baseEndsWithSlash = base.back() == '/';
    const bool partStartsWithSlash = part.front() == '/';
    // "a/" and "/b" give "a/b": one of the two slashes is dropped.
    if (baseEndsWithSlash && partStartsWithSlash)
        return base + part.substr(1);
    if (baseEndsWithSlash || partStartsWithSlash)
        return base + part;
    return base + "/" + part;
}

bool fileExists(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

bool isDirectory(const std::string& path)
{
    struct stat status;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool createParentDirectories(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return true;
    const std::string parent = path.substr(0, slash);
    // an absolute path's chain ends at the root folder, which always exists
    if (parent.empty() || isDirectory(parent))
        return true;
    // Outer folders come first, since mkdir makes only one level: for "/a/b/c.txt" the parent is
    // "/a/b", this call makes "/a", and the call inside it stops at the empty parent.
    if (!createParentDirectories(parent))
        return false;
    struct stat status;
    const bool exists = stat(parent.c_str(), &status) == 0;
    // Saved before any other call can overwrite it; it means something only when stat failed.
    int error = errno;
    if (exists && S_ISDIR(status.st_mode)) {
        log(LogLevel::Trace, LogTags::IO, "Directory created: %1", parent);
        return true;
    }
    if (!exists && error == ENOENT) {
        if (mkdir(parent.c_str(), 0770) == 0) {
            log(LogLevel::Trace, LogTags::IO, "Directory created: %1", parent);
            return true;
        }
        error = errno;
        // another thread may have made it meanwhile
        if (error == EEXIST && isDirectory(parent))
            return true;
    } else if (exists) {
        error = ENOTDIR;
    }
    log(LogLevel::Error, LogTags::IO, "Can't create directory %1 (%2)", parent, errorText(error));
    return false;
}

bool isSafeRelativePath(const std::string& path)
{
    bool safe = path.empty() || path.front() != '/';
    size_t start = 0;
    // Whole components are compared, so "a/../b" is refused while "a/..b" passes. After the last
    // component start becomes size + 1, which ends the loop before compare could throw for a start
    // past the end.
    while (safe && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            safe = false;
        start = end + 1;
    }
    if (!safe)
        log(LogLevel::Error, LogTags::IO, "Path \"%1\" leaves its location; refused.", path);
    return safe;
}

std::string errorText(int errorNumber)
{
    char buffer[256];
    // the GNU form may return a static text instead of filling the buffer
    return strerror_r(errorNumber, buffer, sizeof(buffer));
}

} // namespace NX3::FileSystemHelpers
