#pragma once

#include <cstdint>
#include <ostream>

namespace NX3 {

/// The roots a file of the file system service is named relative to.
enum class FileSystemLocation : int32_t {
    /// The application's shipped files; read-only.
    Assets = 0,
    ApplicationData = 1,
    UserDocuments = 2,
    Caches = 3,
    /// The same folder as Caches.
    TemporaryFiles = 4,
};

/// Operations given a path without a location walk this list, so a file in a
/// writable folder hides an asset of the same relative path.
inline constexpr FileSystemLocation kFileSystemSearchOrder[] = {
    FileSystemLocation::TemporaryFiles,
    FileSystemLocation::Caches,
    FileSystemLocation::UserDocuments,
    FileSystemLocation::ApplicationData,
    FileSystemLocation::Assets,
};

/// "FileSystemLocation::Assets" and so on; nothing for a value outside the five.
std::ostream& operator<<(std::ostream& out, FileSystemLocation location);

} // namespace NX3
