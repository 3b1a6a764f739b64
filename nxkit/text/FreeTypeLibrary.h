#pragma once

struct FT_LibraryRec_;

namespace NX3 {

/// The one FreeType library of the process, made at static initialisation, released at exit.
class FreeTypeLibrary {
public:
    /// Null when FreeType could not be initialised.
    static FT_LibraryRec_* get();
};

} // namespace NX3
