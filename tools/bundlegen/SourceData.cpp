/*
 * Reads a folder of small text tables into one SourceData and refuses it when a row is malformed
 * or a checked reference leads nowhere. Most tables pass through readRows, which yields rows of
 * words; the loaders turn these into typed records, while texts that must keep their blanks are
 * read line by line. loadSourceData fixes the order: the separate tables first, then the
 * cross-checks, then the level table, which looks up resource symbols. Two lookups, roleOf and
 * fileNameFor, serve callers once the data is loaded.
 */
#include "SourceData.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace {

/// Prefix of a file that only the no-ads edition's table names.
constexpr const char* kEditionMarker = "noads:";

/// The non-comment, non-empty lines of a file, split at blanks.
bool readRows(const std::string& path, std::vector<std::vector<std::string>>& rows)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "bundlegen: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Only a '#' in the first column starts a comment; later in a line it is ordinary text.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;)
            row.push_back(w);
        // A line of blanks yields no words and is dropped, so every row has at least one word and
        // the loaders may use r[0] before checking the size.
        if (!row.empty())
            rows.push_back(row);
    }
    return true;
}

// Prints the message and returns false, so a loader can report and leave in one statement.
bool fail(const std::string& what)
{
    std::fprintf(stderr, "bundlegen: %s\n", what.c_str());
    return false;
}

bool parseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12" passes, "12x" and an empty text do not.
    return error == std::errc() && at == end;
}

bool parseFloat(const std::string& text, float& value)
{
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    // strtof stops quietly at the first character it cannot use, so the end pointer has to reach
    // the end of the text; the empty text needs its own test because there both pointers agree.
    return !text.empty() && end == text.c_str() + text.size();
}

// Fills the targets in order and stops at the first text that is missing or not a number; targets
// before it are already written by then. Surplus texts are ignored, so the caller checks the
// column count.
bool parseInts(const std::vector<std::string>& texts, std::initializer_list<int*> values)
{
    size_t i = 0;
    for (int* v : values)
        if (i >= texts.size() || !parseInt(texts[i++], *v))
            return false;
    return true;
}

// Appends the numbers of a comma-separated list, so "2,5" adds 2 and 5. An empty item, as in
// "2,,5", fails, and so does a list that leaves the vector empty.
bool intList(const std::string& text, std::vector<int>& values)
{
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        int v = 0;
        if (!parseInt(item, v))
            return false;
        values.push_back(v);
    }
    return !values.empty();
}

std::u32string decodeUtf8(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte tells how many continuation bytes follow, and the shifted mask strips its
        // length bits. For the bytes C3 A9, extra is 1, C3 & 1F gives 3, and 3 << 6 joined with 29
        // hex gives E9.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool loadResources(const std::string& folder, SourceData& data)
{
    std::vector<std::vector<std::string>> rows;
    if (!readRows(folder + "/resources.txt", rows))
        return false;
    for (const auto& r : rows) {
        if (r.size() != 5)
            return fail("resources.txt: five columns expected for " + r[0]);
        // A "-" holds the place of an empty column, because splitting at blanks cannot express
        // one; it becomes the empty string for both group and file.
        ResourceRow row{r[0], r[1], {}, r[3] == "-" ? "" : r[3], r[4] == "-" ? "" : r[4], 0};
        if (row.file.rfind(kEditionMarker, 0) == 0) {
            // The marker is removed here, so later readers of the file name see the plain name and
            // learn about the edition from the flag.
            row.file.erase(0, std::strlen(kEditionMarker));
            row.editionOnly = true;
        }
        if (!intList(r[2], row.classes))
            return fail("resources.txt: bad resolution classes for " + r[0]);
        row.number = resourceNumberOf(row.symbol);
        data.resources.push_back(row);
    }
    return true;
}

bool loadGroups(const std::string& folder, SourceData& data)
{
    std::vector<std::vector<std::string>> rows;
    if (!readRows(folder + "/groups.txt", rows))
        return false;
    // Members keep their file order, and a group may have none. Their names are checked later in
    // validate, against the complete set of symbols.
    for (const auto& r : rows)
        data.groups.push_back({r[0], std::vector<std::string>(r.begin() + 1, r.end())});
    return true;
}

bool parseSize(const std::string& text, int& w, int& h)
{
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2;
}

bool loadTextures(const std::string& folder, SourceData& data)
{
    std::vector<std::vector<std::string>> rows;
    if (!readRows(folder + "/textures.txt", rows))
        return false;
    for (const auto& r : rows) {
        if (r.size() < 4)
            return fail("textures.txt: short row " + r[0]);
        TextureRow t;
        if (!parseInt(r[1], t.pixelFormat) || !parseInt(r[2], t.linearFilter))
            return fail("textures.txt: bad pixel format or filter for " + r[0]);
        // A "-" leaves the canvas at 0 × 0, which marks a plain picture.
        if (r[3] != "-" && !parseSize(r[3], t.canvasW, t.canvasH))
            return fail("textures.txt: bad canvas for " + r[0]);
        // Options may come in any order after the four fixed columns, and an unknown word is an
        // error, so a misspelt option cannot pass unnoticed.
        for (size_t i = 4; i < r.size(); ++i) {
            const std::string& opt = r[i];
            if (opt.rfind("plain=", 0) == 0) {
                // The two sizes fill index 0 and then index 1 of the plain arrays; all four
                // numbers must be present.
                if (std::sscanf(opt.c_str(), "plain=%dx%d/%dx%d", &t.plainW[0], &t.plainH[0], &t.plainW[1], &t.plainH[1]) != 4)
                    return fail("textures.txt: bad plain size for " + r[0]);
            } else if (opt.rfind("rotated=", 0) == 0) {
                if (!intList(opt.substr(8), t.rotated))
                    return fail("textures.txt: bad rotated list for " + r[0]);
            } else if (opt.rfind("additive=", 0) == 0) {
                if (!parseInt(opt.substr(9), t.additive))
                    return fail("textures.txt: bad additive quad for " + r[0]);
            } else if (opt == "whole") {
                t.usedWhole = true;
            } else {
                return fail("textures.txt: unknown option " + opt);
            }
        }
        // A second row for the same symbol replaces the first.
        data.textures[r[0]] = t;
    }
    return true;
}

bool loadLayers(const std::string& folder, SourceData& data)
{
    std::vector<std::vector<std::string>> rows;
    if (!readRows(folder + "/layers.txt", rows))
        return false;
    for (const auto& r : rows) {
        if (r.size() < 3)
            return fail("layers.txt: art file without layers " + r[0]);
        // A set drops repeats, so it is smaller than the column count when a name occurs twice:
        // the layers "a b a" give a set of 2 against 3 columns.
        std::set<std::string> seen(r.begin() + 2, r.end());
        if (seen.size() != r.size() - 2)
            return fail("layers.txt: a layer name repeats in " + r[0]);
        data.arts.push_back({r[0], r[1], std::vector<std::string>(r.begin() + 2, r.end())});
    }
    return true;
}

bool loadFonts(const std::string& folder, SourceData& data)
{
    // The character sets are needed only while the font rows are read; each font gets its own copy
    // of the set it names.
    std::map<std::string, std::u32string> sets;
    std::ifstream in(folder + "/charsets.txt");
    if (!in)
        return fail("cannot read charsets.txt");
    // Lines are taken whole instead of through readRows, because a blank can itself be a character
    // of the set. Only the first blank separates: "latin A B" stores "A B" under "latin".
    for (std::string line; std::getline(in, line);) {
        size_t blank = line.find(' ');
        if (line.empty() || line[0] == '#' || blank == std::string::npos)
            continue;
        sets[line.substr(0, blank)] = decodeUtf8(line.substr(blank + 1));
    }
    std::vector<std::vector<std::string>> rows;
    if (!readRows(folder + "/fonts.txt", rows))
        return false;
    for (const auto& r : rows) {
        // This runs before the row is checked, so the kerning column is touched only when the row
        // has all eight columns.
        FontRow f{r[0], {}, 0, 0, 0, 0, 0, r.size() == 8 && r[7] != "-" ? r[7] : ""};
        // The size test must stay first: the later conditions index up to r[6] and are skipped
        // when it fails. The pixel size is compared after its own parse for the same reason.
        if (r.size() != 8 || !sets.count(r[1]) || !parseInt(r[2], f.pixelSize) || !parseInt(r[3], f.extraQuads) ||
            !parseFloat(r[4], f.charSpacing) || !parseFloat(r[5], f.lineGap) || !parseFloat(r[6], f.spaceWidth) ||
            f.pixelSize <= 0)
            return fail("fonts.txt: bad row " + r[0]);
        f.characters = sets[r[1]];
        data.fonts[r[0]] = f;
    }
    return true;
}

/// "X:Y" of two numbers in (0, limit].
bool parsePair(const char* text, float limit, float& x, float& y)
{
    char* end = nullptr;
    x = std::strtof(text, &end);
    // The second number is read only when the first ends at a colon. Otherwise y stays 0 and fails
    // the range test, so "2" alone is refused, as is "2:". The open lower bounds also refuse NaN.
    y = *end == ':' ? std::strtof(end + 1, &end) : 0.0f;
    return *end == '\0' && x > 0.0f && x <= limit && y > 0.0f && y <= limit;
}

/// "SYMBOL.layer psd/quad [scale=X:Y] [at=X:Y] clip:track:seconds ...": the layer must be one of the element's
/// parts, each clip one of its timelines, each track a known kind and each length finite and short, a scale up to
/// four times (X negative for a mirror), a place on the canvas; a holder ("-" for the quad) must say where it stands.
bool parseLayer(const std::vector<std::string>& r, size_t dot, ElementRow& element)
{
    ElementLayer layer{r[0].substr(dot + 1), r.size() > 1 ? r[1] : "", {}};
    // Checking against the declared parts ties the layer to its element row. A quad must be a path
    // with a slash, unless it is the "-" of a holder.
    if (std::find(element.parts.begin(), element.parts.end(), layer.name) == element.parts.end() ||
        (layer.quad.find('/') == std::string::npos && !layer.isHolder()))
        return false;
    for (size_t i = 2; i < r.size(); ++i) {
        if (r[i].starts_with("at=")) {
            // The flag takes the parse result, so it is true only when both coordinates are valid.
            layer.placed = parsePair(r[i].c_str() + 3, 4096.0f, layer.atX, layer.atY);
            if (!layer.placed)
                return false;
            continue;
        }
        if (r[i].starts_with("scale=")) {
            // a minus before X mirrors the layer left to right
            const bool mirrored = r[i].starts_with("scale=-");
            // The sign is skipped before parsing because parsePair accepts positive numbers only.
            // "scale=-1:1.5" is read as 1 and 1.5, within the limit of 4, and X then turns into
            // -1.
            if (!parsePair(r[i].c_str() + (mirrored ? 7 : 6), 4.0f, layer.scaleX, layer.scaleY))
                return false;
            layer.scaleX *= mirrored ? -1.0f : 1.0f;
            continue;
        }
        // Whatever is neither a place nor a scale must be a clip, such as "0:press:0.3".
        std::istringstream fields(r[i]);
        LayerClip clip;
        std::string index, seconds;
        // The last field takes the rest of the text, so a fourth field ends up in the seconds and
        // fails the number check below.
        if (!std::getline(fields, index, ':') || !std::getline(fields, clip.track, ':') || !std::getline(fields, seconds))
            return false;
        // Clip indices count from 0: an element with three timelines accepts 0, 1 and 2.
        if (!parseInt(index, clip.index) || clip.index < 0 || clip.index >= element.timelines)
            return false;
        char* end = nullptr;
        clip.seconds = std::strtof(seconds.c_str(), &end);
        const bool knownTrack = clip.track == "press" || clip.track == "release" || clip.track == "pulse" ||
                                clip.track == "dim" || clip.track == "appear" || clip.track == "vanish" ||
                                clip.track == "slidein" || clip.track == "slideout" || clip.track == "sink" ||
                                clip.track == "pop";
        // The range is written as a negated test so that NaN, which strtof can return, is refused
        // too.
        if (*end != '\0' || !(clip.seconds > 0.0f && clip.seconds <= 2.0f) || !knownTrack)
            return false;
        layer.clips.push_back(clip);
    }
    // A holder has no quad whose rectangle could place it. This is tested after the loop because
    // "at=" may stand anywhere among the options.
    if (layer.isHolder() && !layer.placed)
        return false;
    element.layers.push_back(layer);
    return true;
}

bool loadElements(const std::string& folder, SourceData& data)
{
    std::vector<std::vector<std::string>> rows;
    if (!readRows(folder + "/elements.txt", rows))
        return false;
    for (const auto& r : rows) {
        // A dot in the first word tells a layer row from an element row.
        const size_t dot = r[0].find('.');
        if (dot != std::string::npos) {
            // The element must already be in the map, so its own row has to stand above its layer
            // rows.
            auto element = data.elements.find(r[0].substr(0, dot));
            if (element == data.elements.end() || !parseLayer(r, dot, element->second))
                return fail("elements.txt: bad layer row " + r[0]);
            continue;
        }
        // Taking the smaller of 2 and the size keeps the start iterator in range for a row of one
        // word, which is refused only further down.
        ElementRow element{0, 1.0f, std::vector<std::string>(r.begin() + std::min<size_t>(2, r.size()), r.end()), {}};
        // "3" is three one-second timelines, "3@0.5" three of half a second
        const std::string count = r.size() < 2 ? std::string() : r[1].substr(0, r[1].find('@'));
        const bool timed = r.size() >= 2 && r[1].find('@') != std::string::npos;
        if (r.size() < 2 || !parseInt(count, element.timelines) || element.timelines < 0 ||
            (timed && (!parseFloat(r[1].substr(count.size() + 1), element.timelineSeconds) ||
                       !(element.timelineSeconds > 0.0f))))
            return fail("elements.txt: bad row " + r[0]);
        // The element is stored with no layers, so repeating its row discards the layers read so
        // far.
        data.elements[r[0]] = element;
    }
    return true;
}

bool loadGeometry(const std::string& folder, SourceData& data)
{
    std::vector<std::vector<std::string>> rows;
    if (!readRows(folder + "/geometry.txt", rows))
        return false;
    for (const auto& r : rows) {
        PixelRect rect;
        // The column count comes first, as the list after it reads r[1] to r[4]. The position may
        // be zero or negative, but an empty rectangle is refused.
        if (r.size() != 5 || !parseInts({r[1], r[2], r[3], r[4]}, {&rect.x, &rect.y, &rect.w, &rect.h}) || rect.w <= 0 ||
            rect.h <= 0)
            return fail("geometry.txt: bad row " + r[0]);
        data.geometry[r[0]] = rect;
    }
    return true;
}

/// A sample text shows in every language the bundle ships, and a translation belongs to an English text.
bool everyStringTranslated(const SourceData& data)
{
    // The first pass goes from the English texts to the languages and finds missing translations;
    // the second goes the other way and finds translations that have no English text or name an
    // unknown language.
    for (const auto& [index, english] : data.strings)
        for (const char* locale : kLocales) {
            const auto own = data.localizedStrings.find(index);
            if (std::string(locale) != "en" && (own == data.localizedStrings.end() || !own->second.count(locale)))
                return fail("strings.txt: string " + std::to_string(index) + " has no " + locale + " text");
        }
    for (const auto& [index, texts] : data.localizedStrings) {
        if (!data.strings.count(index))
            return fail("strings.txt: string " + std::to_string(index) + " has translations but no English text");
        // a name, not a structured binding: clang 14 cannot capture those
        for (const auto& translation : texts) {
            const std::string& locale = translation.first;
            // The search skips the first entry, English, so "33.en" is refused: English is written
            // without a suffix.
            if (std::find_if(std::begin(kLocales) + 1, std::end(kLocales),
                             [&](const char* known) { return locale == known; }) == std::end(kLocales))
                return fail("strings.txt: string " + std::to_string(index) + " names an unknown language " + locale);
        }
    }
    return true;
}

bool loadStrings(const std::string& folder, SourceData& data)
{
    std::ifstream in(folder + "/strings.txt");
    if (!in)
        return fail("cannot read strings.txt");
    for (std::string line; std::getline(in, line);) {
        // Everything after the first blank is the text, including any further blanks.
        size_t blank = line.find(' ');
        if (line.empty() || line[0] == '#' || blank == std::string::npos)
            continue;
        // "33 text" is English, "33.de text" the German text of the same string
        const std::string key = line.substr(0, blank);
        const size_t dot = key.find('.');
        int index = 0;
        // Without a dot, substr takes the whole key as the number. The bounds allow 644 strings, 0
        // to 643.
        if (!parseInt(key.substr(0, dot), index) || index < 0 || index > 643)
            return fail("strings.txt: bad string index in \"" + line + "\"");
        if (dot == std::string::npos)
            data.strings[index] = line.substr(blank + 1);
        else
            data.localizedStrings[index][key.substr(dot + 1)] = line.substr(blank + 1);
    }
    // The check waits until the whole file is read, so a translation may stand above its English
    // text.
    return everyStringTranslated(data);
}

bool loadColours(const std::string& folder, SourceData& data)
{
    std::vector<std::vector<std::string>> rows;
    if (!readRows(folder + "/colours.txt", rows))
        return false;
    for (const auto& r : rows) {
        char* end = nullptr;
        const bool ring = r.size() == 3 && r[2] == "ring";
        const bool shaped = r.size() == 2 || ring;
        // The end pointer is set only for a row of the right shape with exactly eight digits. It
        // stays null otherwise, so one test below catches both a bad shape and a bad digit.
        const unsigned long rgba = shaped && r[1].size() == 8 ? std::strtoul(r[1].c_str(), &end, 16) : 0;
        if (!end || *end != '\0')
            return fail("colours.txt: bad row " + r[0]);
        data.colours[r[0]] = static_cast<uint32_t>(rgba);
        if (ring)
            data.rings.insert(r[0]);
    }
    return true;
}

bool parseColour(const std::string& text, uint32_t& rgba)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    // Eight characters limit the value to 32 bits. The target is written only on success.
    if (text.size() != 8 || *end != '\0')
        return false;
    rgba = static_cast<uint32_t>(value);
    return true;
}

// Expects at least three columns, which loadArt checks before the call.
bool loadArtRole(const std::vector<std::string>& r, SourceData& data)
{
    ArtRole role;
    role.pattern = r[0];
    role.shape = r[1];
    // A "-" leaves ownColour false, which tells a role without a colour apart from one whose
    // colour is 0.
    role.ownColour = r[2] != "-";
    if (role.ownColour && !parseColour(r[2], role.colour))
        return fail("art.txt: bad colour in the row of " + r[0]);
    // The remaining columns are a pictogram name or a second colour, in either order; when one is
    // repeated, the last wins.
    for (size_t i = 3; i < r.size(); ++i) {
        if (r[i].starts_with("glyph="))
            role.pictogram = r[i].substr(6);
        else if (!parseColour(r[i], role.colour2))
            return fail("art.txt: bad second colour in the row of " + r[0]);
    }
    // Pictograms are looked up while the file is being read, so a glyph row must stand above the
    // roles that use it.
    if (!role.pictogram.empty() && !data.pictograms.count(role.pictogram))
        return fail("art.txt: unknown pictogram " + role.pictogram + " in the row of " + r[0]);
    data.roles.push_back(role);
    return true;
}

bool loadArt(const std::string& folder, SourceData& data)
{
    std::vector<std::vector<std::string>> rows;
    if (!readRows(folder + "/art.txt", rows))
        return false;
    for (const auto& r : rows) {
        if (r[0] == "glyph" && r.size() >= 3) {
            // The reference creates the entry on first use, and a further row of the same name
            // appends to it. The codes are hexadecimal: 41 42 gives "AB".
            std::u32string& text = data.pictograms[r[1]];
            for (size_t i = 2; i < r.size(); ++i) {
                char* end = nullptr;
                const unsigned long code = std::strtoul(r[i].c_str(), &end, 16);
                if (r[i].empty() || *end != '\0' || code == 0 || code > 0x10FFFF)
                    return fail("art.txt: bad character in pictogram " + r[1]);
                text.push_back(static_cast<char32_t>(code));
            }
        } else if (r.size() < 3 || !loadArtRole(r, data)) {
            // loadArtRole has printed its own message by now, so only the short row is reported
            // here.
            return r.size() < 3 ? fail("art.txt: short row " + r[0]) : false;
        }
    }
    return true;
}

// Matches the whole text, not a part of it, and is case-sensitive. It recurses once per tail tried
// at each '*'.
bool wildcardMatch(const char* pattern, const char* text)
{
    for (; *pattern; ++pattern, ++text) {
        if (*pattern == '*') {
            // The star first tries to stand for nothing and then gives up one more character at a
            // time. For "a*c" on "abbc", the rest "c" is tried on "bbc", "bc" and "c", where it
            // matches. The empty tail is tried too, so a final '*' matches the end of the text.
            for (const char* rest = text;; ++rest) {
                if (wildcardMatch(pattern + 1, rest))
                    return true;
                if (!*rest)
                    return false;
            }
        }
        // '?' stands for any one character, so "medal_?_1" picks the first pose of every medal
        if (*text == '\0' || (*pattern != '?' && *pattern != *text))
            return false;
    }
    // The pattern is used up here, so text left over means no match.
    return *text == '\0';
}

bool loadSounds(const std::string& folder, SourceData& data)
{
    std::vector<std::vector<std::string>> rows;
    if (!readRows(folder + "/sounds.txt", rows))
        return false;
    for (const auto& r : rows)
        data.ima4Sounds.push_back(r[0]);
    return true;
}

/// Groups, then one line per row in row order; each row takes its groups' members once, in order.
bool loadLevelResources(const std::string& folder, SourceData& data)
{
    std::vector<std::vector<std::string>> rows;
    if (!readRows(folder + "/level_resources.txt", rows))
        return false;
    // The resources must be loaded before this runs; group members are checked against their
    // symbols.
    std::set<std::string> symbols;
    for (const ResourceRow& r : data.resources)
        symbols.insert(r.symbol);
    std::map<std::string, std::vector<std::string>> groups;
    for (const auto& row : rows) {
        if (row[0] == "group" && row.size() > 2) {
            for (size_t i = 2; i < row.size(); ++i)
                if (!symbols.count(row[i]))
                    return fail("level_resources.txt: unknown member " + row[i] + " of " + row[1]);
            // Assigning replaces an earlier group of the same name. Level rows take the members as
            // they stand at that moment, so a group must be defined above the rows that use it.
            groups[row[1]].assign(row.begin() + 2, row.end());
            continue;
        }
        int pack = 0, level = 0;
        if (row[0] != "level" || row.size() < 4 || !parseInt(row[1], pack) || !parseInt(row[2], level))
            return fail("level_resources.txt: bad line starting " + row[0]);
        // The row number has to equal the count of rows so far, which rules out gaps and repeats:
        // pack 2 level 5 must be row 53, with rows 0 to 52 before it.
        if (pack * 24 + level != static_cast<int>(data.levelRows.size()))
            return fail("level_resources.txt: pack " + row[1] + " level " + row[2] + " is out of row order");
        std::vector<std::string> resources;
        for (size_t i = 3; i < row.size(); ++i) {
            // A "-" adds nothing, so a level without resources still gets its row.
            if (row[i] == "-")
                continue;
            if (!groups.count(row[i]))
                return fail("level_resources.txt: unknown group " + row[i]);
            for (const std::string& m : groups[row[i]])
                if (std::find(resources.begin(), resources.end(), m) == resources.end())
                    resources.push_back(m);
        }
        // the last slot of every row stays free as its end mark
        if (resources.size() > 32)
            return fail("level_resources.txt: pack " + row[1] + " level " + row[2] + " names more than 32 resources");
        data.levelRows.push_back(resources);
    }
    // Rows run from 0 to 197, the last being for example pack 8 level 5.
    if (data.levelRows.size() != 198)
        return fail("level_resources.txt: the table needs 198 rows");
    return true;
}

// Order counts in the comparison: "5,2" does not equal {2, 5}.
bool hasClasses(const ResourceRow& row, std::vector<int> classes)
{
    return row.classes == classes;
}

/// Cross-checks the files, so the writers may look every reference up.
bool validate(const SourceData& data)
{
    std::set<std::string> symbols;
    for (const ResourceRow& r : data.resources) {
        // insert reports false in its second value when the symbol is already there.
        if (!symbols.insert(r.symbol).second)
            return fail("resources.txt: " + r.symbol + " twice");
        // Textures and fonts come in two resolution sets and must list both classes; each other
        // kind lists the single class 0 or 2.
        const bool twoSets = r.kind == "texture" || r.kind == "font";
        // every file lands directly in the bundle folder
        if (r.file.find('/') != std::string::npos || r.file.find('\\') != std::string::npos || r.file.rfind(".", 0) == 0)
            return fail("resources.txt: file name of " + r.symbol + " leaves the bundle folder");
        // a group would queue the file in the edition whose table does not name it
        if (r.editionOnly && (r.file.empty() || !r.group.empty()))
            return fail("resources.txt: the edition's " + r.symbol + " needs a file and no group");
        // Only the kinds texture and font have a table of their own, so only they need a matching
        // row there.
        if (r.kind == "texture" && !data.textures.count(r.symbol))
            return fail("textures.txt: no row for " + r.symbol);
        if (r.kind == "font" && !data.fonts.count(r.symbol))
            return fail("fonts.txt: no row for " + r.symbol);
        if (twoSets ? !hasClasses(r, {2, 5}) : !(hasClasses(r, {0}) || hasClasses(r, {2})))
            return fail("resources.txt: resolution classes do not fit the kind of " + r.symbol);
        static const std::set<std::string> kinds = {"texture", "font", "sound", "music", "data", "strings", "element"};
        if (!kinds.count(r.kind))
            return fail("resources.txt: unknown kind " + r.kind);
    }
    // This direction matters as well: an art file must name a symbol that has a texture row.
    for (const ArtFile& a : data.arts)
        if (!data.textures.count(a.symbol))
            return fail("layers.txt: " + a.psd + " belongs to no texture");
    // Runs after the loop above, because the symbol set has to be complete before members are
    // looked up.
    for (const auto& [name, members] : data.groups)
        for (const std::string& m : members)
            if (!symbols.count(m))
                return fail("groups.txt: unknown member " + m + " of " + name);
    // a drawn layer is placed by its quad's hand-placed rectangle
    for (const auto& [symbol, element] : data.elements)
        for (const ElementLayer& layer : element.layers)
            if (!layer.isHolder() && !data.geometry.count(layer.quad))
                return fail("elements.txt: " + symbol + "." + layer.name + " shows " + layer.quad +
                            ", which geometry.txt does not place");
    return true;
}

}  // namespace

int64_t resourceNumberOf(const std::string& symbol)
{
    uint32_t h = 0;
    // The byte is unsigned so that values above 127 add the same amount on every platform, and the
    // unsigned hash wraps at 32 bits without undefined behaviour. For "AB" it gives 65 * 31 + 66 =
    // 2081.
    for (unsigned char c : symbol)
        h = 31u * h + c;
    // The hash is read as signed and then widened to 64 bits, so that negating the smallest 32-bit
    // value cannot overflow.
    int64_t value = static_cast<int32_t>(h);
    return (value < 0 ? -value : value) % 99999999;
}

bool loadSourceData(const std::string& folder, SourceData& data)
{
    // The chain stops at the first failure and leaves the data partly filled. Most loaders append,
    // so the caller should pass a fresh SourceData; leftover level rows, for instance, would break
    // the row order check.
    return loadResources(folder, data) && loadGroups(folder, data) && loadTextures(folder, data) &&
           loadLayers(folder, data) && loadFonts(folder, data) && loadElements(folder, data) &&
           loadGeometry(folder, data) && loadStrings(folder, data) && loadColours(folder, data) &&
           loadArt(folder, data) && loadSounds(folder, data) && validate(data) && loadLevelResources(folder, data);
}

const ArtRole* roleOf(const SourceData& data, const std::string& key)
{
    // The first match ends the search, so a narrow pattern must stand above a broad one that also
    // covers its keys. The result points into data.roles and is valid only while that vector is
    // unchanged.
    for (const ArtRole& role : data.roles)
        if (wildcardMatch(role.pattern.c_str(), key.c_str()))
            return &role;
    return nullptr;
}

std::string fileNameFor(const ResourceRow& row, int resolutionClass)
{
    std::string name = row.file;
    // Only the first '@' is replaced: "title@.png" becomes "title_1536_2048.png" for class 5 and
    // "title_640_960.png" for any other class. A name without '@' is the same in every class.
    size_t at = name.find('@');
    if (at != std::string::npos)
        name.replace(at, 1, resolutionClass == 5 ? "_1536_2048" : "_640_960");
    return name;
}
