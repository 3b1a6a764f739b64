/*
 * Looks up title texts and preview packs, with fallbacks for a missing dictionary or preview.
 */
#include "game/video/PlaylistInfo.h"

#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

ZString* TitleInfo::getText(const ZString* language) const
{
    if (!language || !texts)
        return ZString::createWithUtf8("");
    return static_cast<ZString*>(texts->objectForKey(language));
}

const std::string& VideoInfo::getPackId() const
{
    // Static because the function returns a reference.
    static const std::string kNoPack = "noID";
    return preview ? preview->packId : kNoPack;
}
