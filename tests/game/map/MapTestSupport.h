#pragma once

// Maps handed to the map structure as its loader hands them over, without files.

#include "game/map/MapStructure.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"

#include <string>
#include <vector>

/// A map document of one layer holding the object elements.
inline std::string mapDocument(const std::string& objects)
{
    return "<mapSelect><nodes>" + objects + "</nodes></mapSelect>";
}

/// Level elements "1-1", "1-2" ... each naming the next as its only child.
inline std::string levelChain(const std::vector<std::string>& ids)
{
    std::string objects;
    for (size_t i = 0; i < ids.size(); ++i) {
        objects += "<level id=\"" + ids[i] + "\"";
        if (i + 1 < ids.size())
            objects += " children=\"" + ids[i + 1] + "\"";
        objects += "/>";
    }
    return objects;
}

/// Parses the document and gives it to the map as a successful load.
inline void loadMapDocument(const std::string& text)
{
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    MapStructure::instance()->xmlLoaded(document->root, ZString::createWithUtf8("test map"), document->root != nullptr);
    document->release();
}

inline void loadEmptyMap()
{
    loadMapDocument(mapDocument(""));
}
