// Archive bytes through listing, extraction to memory and extraction to a
// folder; nothing may crash and no file may land outside the destination.
#include "nxkit/core/ZipExtractor.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The process id keeps fuzzers running side by side out of each other's folders.
std::filesystem::path workFolder()
{
    const char* home = std::getenv("NXKIT_HOME");
    const std::filesystem::path base = home && *home ? home : std::filesystem::temp_directory_path();
    return base / ("zip_fuzz_" + std::to_string(getpid()));
}

// Accepts a path that begins with the destination, or one the destination begins with. So "deep"
// passes as a parent of "deep/out", while "deep/escaped" aborts.
void checkEverythingBelow(const std::filesystem::path& root, const std::filesystem::path& destination)
{
    std::error_code error;
    // The error code overloads end the walk instead of throwing, for instance when nothing was
    // extracted and the root does not exist.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error); !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string path = it->path().string();
        const bool insideOrOnTheWay = path.rfind(destination.string(), 0) == 0 || destination.string().rfind(path, 0) == 0;
        if (!insideOrOnTheWay)
            std::abort();
    }
}

void exercise(const std::string& archive)
{
    NX3::ZipExtractor zip(archive);
    // 1 MiB per entry and 4 MiB per archive keep a small input from unpacking into a huge one.
    zip.setMaxEntrySize(1 << 20);
    zip.setMaxArchiveSize(4 << 20);
    for (const NX3::ZipEntry& entry : zip.getEntries()) {
        std::vector<uint8_t> bytes;
        zip.extractEntryToMemory(entry.name, bytes);
    }
    const std::filesystem::path root = workFolder();
    // Two levels below the root, so a name climbing one or two folders up still lands where the
    // walk sees it.
    const std::filesystem::path destination = root / "deep" / "out";
    // The second string of the pair climbs out on purpose: followed from the destination, it would
    // give "deep/escaped" and fail the check.
    zip.extractAll(destination.string(), {{"a", "../escaped"}});
    checkEverythingBelow(root, destination);
    std::filesystem::remove_all(root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An in-memory file gives the extractor a path to open under /proc/self/fd, valid while the
    // descriptor stays open.
    const int descriptor = memfd_create("zip_fuzz", MFD_CLOEXEC);
    if (descriptor == -1)
        return 0;
    if (write(descriptor, data, size) == static_cast<ssize_t>(size)) {
        // A failed check calls abort, which is no exception, so it still ends the process.
        try {
            exercise("/proc/self/fd/" + std::to_string(descriptor));
        } catch (const std::exception&) {
            // archive errors are reported by exception
        }
    }
    close(descriptor);
    return 0;
}
