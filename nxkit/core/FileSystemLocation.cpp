/*
 * Writes a location's qualified name to a stream, such as "FileSystemLocation::Caches" for value
 * 3; the switch has no default, so compilers that check enum switches can warn about a location
 * left without a case.
 */
#include "nxkit/core/FileSystemLocation.h"

namespace NX3 {

std::ostream& operator<<(std::ostream& out, FileSystemLocation location)
{
    switch (location) {
    case FileSystemLocation::Assets:
        return out << "FileSystemLocation::Assets";
    case FileSystemLocation::ApplicationData:
        return out << "FileSystemLocation::ApplicationData";
    case FileSystemLocation::UserDocuments:
        return out << "FileSystemLocation::UserDocuments";
    case FileSystemLocation::Caches:
        return out << "FileSystemLocation::Caches";
    case FileSystemLocation::TemporaryFiles:
        return out << "FileSystemLocation::TemporaryFiles";
    }
    return out;
}

} // namespace NX3
