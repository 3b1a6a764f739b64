#include "nxkit/platform/host/FontFileLookup.h"

#include <fontconfig/fontconfig.h>

std::string findFontFile(const std::string& family)
{
    // a configuration of its own, released here: the process-wide one is never freed, and
    // the lookup runs only when a system font is made
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = config ? FcPatternCreate() : nullptr;
    if (!pattern) {
        if (config) {
            FcConfigDestroy(config);
        }
        return {};
    }
    // the family as one value: parsing it as a font name would take "-Medium" for a size
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        path = reinterpret_cast<const char*>(file);
    }
    if (match) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return path;
}
