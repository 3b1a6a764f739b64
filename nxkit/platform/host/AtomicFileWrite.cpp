/*
 * Reads and writes whole files, reporting failure through the return value. An atomic write fills
 * a temporary beside the target, flushes it and renames it into place. The cleanup finds
 * temporaries by their name pattern, so the template in writeFileAtomically and the test in
 * isTemporaryOf must change together.
 */
#include "nxkit/platform/host/AtomicFileWrite.h"

#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace NX3::Host {

namespace {

// mkstemp replaces the six X of the template with letters and digits
bool isTemporaryOf(const std::string& name, const std::string& target)
{
    // For the target "a.txt" suffix is 6, so a match has 12 characters, such as "a.txt.Ab12Cd".
    const size_t suffix = target.size() + 1;
    if (name.size() != suffix + 6 || name.compare(0, target.size(), target) != 0 || name[target.size()] != '.')
        return false;
    for (size_t i = suffix; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

} // namespace

bool writeAllBytes(int descriptor, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<size_t>(count);
    }
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes)
{
    if (!FileSystemHelpers::createParentDirectories(path))
        return false;
    std::string temporary = path + ".XXXXXX";
    // mkstemp writes the chosen name back into temporary and creates the file readable and
    // writable by its owner alone; the rename carries that mode to the target.
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    // The data is flushed before the rename, so after a crash the target's name does not lead to a
    // file whose bytes never reached the disk.
    const bool written = writeAllBytes(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (written && closed && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

int removeStaleTemporaries(const std::string& path)
{
    const std::filesystem::path target(path);
    const std::string name = target.filename().string();
    std::error_code error;
    // A folder that cannot be opened sets error, which skips the loop and returns 0.
    std::filesystem::directory_iterator entries(target.parent_path(), error);
    int removed = 0;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::directory_entry& entry = *entries;
        std::error_code ignored;
        if (!entry.is_regular_file(ignored) || !isTemporaryOf(entry.path().filename().string(), name))
            continue;
        if (std::filesystem::remove(entry.path(), ignored)) {
            NX3::log(NX3::LogLevel::Info, NX3::LogTags::IO, "Removed the stale temporary file %1", entry.path().string());
            ++removed;
        }
    }
    return removed;
}

bool readWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // An empty file gives empty bytes and true; when opening fails, bytes keeps its former
    // content.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

} // namespace NX3::Host
