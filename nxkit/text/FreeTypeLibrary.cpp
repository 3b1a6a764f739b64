#include "nxkit/text/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "nxkit/core/Log.h"

namespace NX3 {

namespace {

class LibraryHolder {
public:
    LibraryHolder()
    {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            log(LogLevel::Error, "Text", "FT_Init_FreeType failed.");
        }
    }
    ~LibraryHolder()
    {
        if (library) {
            FT_Done_FreeType(library);
        }
    }
    FT_Library library = nullptr;
};

LibraryHolder& holder()
{
    static LibraryHolder instance;
    return instance;
}

// made during static initialisation, as the fonts expect it to exist before main
const LibraryHolder& initialised = holder();

} // namespace

FT_LibraryRec_* FreeTypeLibrary::get()
{
    return holder().library;
}

} // namespace NX3
