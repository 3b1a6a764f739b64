#pragma once

#include <string>

namespace NX3::Host {

/// Replaces the file as a whole: the bytes go to a temporary file in the same
/// folder, which is flushed and renamed over the target, so a reader (or a
/// crash) sees either the old file or the new one. Creates missing folders.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

/// Writes every byte to the open file, going on after a short write; false on
/// an error, when some of the bytes may have been written.
bool writeAllBytes(int descriptor, const std::string& bytes);

/// Removes what a killed writeFileAtomically(path) left behind: files in the
/// folder of path named exactly path's name, a dot and six letters or digits.
/// Returns how many went.
int removeStaleTemporaries(const std::string& path);

/// The whole file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes);

} // namespace NX3::Host
