/*
 * Converts between comma-joined ids and a set, which sorts them and drops duplicates: "b,,a,b"
 * parsed and joined again gives "a,b".
 */
#include "game/video/CollectionsState.h"

#include <algorithm>

namespace CollectionsState {

std::set<std::string> parse(const std::string& text)
{
    std::set<std::string> ids;
    size_t start = 0;
    while (start <= text.size()) {
        // With no comma left, find gives npos and min turns it into the end: the last piece is
        // taken, and start then passes the size and ends the loop.
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start)
            ids.insert(text.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

std::string join(const std::set<std::string>& ids)
{
    std::string text;
    for (const std::string& id : ids) {
        if (!text.empty())
            text += ',';
        text += id;
    }
    return text;
}

} // namespace CollectionsState
