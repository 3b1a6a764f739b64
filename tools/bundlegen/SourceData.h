#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

/// A rectangle on a canvas or in an atlas, in pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// One row of the resource table.
struct ResourceRow {
    std::string symbol;
    /// texture, font, sound, music, data, strings, element
    std::string kind;
    /// {0}, {2} or {2, 5}
    std::vector<int> classes;
    std::string group;
    /// "@" stands for the resolution suffix; empty for a resource without a file.
    std::string file;
    int64_t number = 0;
    /// Marked "noads:" in the sources: the file belongs to the no-ads edition only, and the main table lists the
    /// resource without it.
    bool editionOnly = false;
};

struct TextureRow {
    int pixelFormat = 0;
    int linearFilter = 1;
    /// 0 × 0 for a plain picture.
    int canvasW = 0;
    int canvasH = 0;
    /// Plain pictures: the whole-image quad of each set.
    int plainW[2] = {0, 0};
    int plainH[2] = {0, 0};
    std::vector<int> rotated;
    int additive = -1;
    /// Used whole: the table defines no part constants for its quads.
    bool usedWhole = false;
};

struct ArtFile {
    std::string psd;
    std::string symbol;
    std::vector<std::string> layers;
};

struct FontRow {
    std::string symbol;
    std::u32string characters;
    int pixelSize = 0;
    int extraQuads = 0;
    float charSpacing = 0;
    float lineGap = 0;
    float spaceWidth = 0;
    std::string kerning;
};

/// One clip of a drawn layer: a short track of a named kind (press, release, pulse, dim, appear, vanish) lasting `seconds`.
struct LayerClip {
    int index = 0;
    std::string track;
    float seconds = 0.0f;
};

/// A part of an element file that shows a quad (a layer path) and animates in some of the clips; a holder ("-")
/// shows nothing and only carries what a screen puts into it.
struct ElementLayer {
    std::string name;
    std::string quad;
    std::vector<LayerClip> clips;
    /// The layer drawn larger or smaller than its quad ("scale=X:Y", a negative X mirrored), every clip's scale track
    /// times it.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    /// Its centre on the 640x960 canvas ("at=X:Y") instead of its quad's place: one quad shown in several places.
    bool placed = false;
    float atX = 0.0f;
    float atY = 0.0f;

    bool isHolder() const { return quad == "-"; }
};

struct ElementRow {
    int timelines = 0;
    float timelineSeconds = 1.0f;
    std::vector<std::string> parts;
    /// The parts that show a quad; the others are bare.
    std::vector<ElementLayer> layers;
};

/// One row of the art table: the quads whose "SYMBOL/layer" key matches the pattern ('*' any run of characters)
/// are painted as the shape.
struct ArtRole {
    std::string pattern;
    std::string shape;
    /// Straight RGBA; takes the colours file's entry (or a colour made from the name) when not given.
    uint32_t colour = 0;
    bool ownColour = false;
    uint32_t colour2 = 0;
    /// The name of a pictogram, "" for none.
    std::string pictogram;
};

/// The languages of the strings file, English first.
inline constexpr const char* kLocales[] = {"en", "de", "fr", "es", "nl", "ja", "it", "br", "tr", "ru"};

/// Everything the committed asset sources say.
struct SourceData {
    std::vector<ResourceRow> resources;
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    std::map<std::string, TextureRow> textures;
    /// In table order.
    std::vector<ArtFile> arts;
    std::map<std::string, FontRow> fonts;
    std::map<std::string, ElementRow> elements;
    /// Layer path → hand-placed rectangle on the 640x960 canvas.
    std::map<std::string, PixelRect> geometry;
    std::map<int, std::string> strings;
    /// String index → locale → text, for the locales that have their own.
    std::map<int, std::map<std::string, std::string>> localizedStrings;
    /// "SYMBOL/layer" ("SYMBOL/-" for a plain picture) → RGBA fill drawn without a label.
    std::map<std::string, uint32_t> colours;
    /// Coloured layers drawn as a ring filling their quad (a "ring" after the colour) instead of the whole quad.
    std::set<std::string> rings;
    /// In table order: the first matching row paints a quad.
    std::vector<ArtRole> roles;
    /// Pictogram name → the characters drawn for it.
    std::map<std::string, std::u32string> pictograms;
    std::vector<std::string> ima4Sounds;
    /// The level resource table: per row (pack × 24 + level), its resource symbols in order.
    std::vector<std::vector<std::string>> levelRows;
};

/// The first art row whose pattern matches the key, or null.
const ArtRole* roleOf(const SourceData& data, const std::string& key);

/// The resource number rule: 31-hash of the symbol in 32 bits, absolute value, modulo 99,999,999.
int64_t resourceNumberOf(const std::string& symbol);

/// Reads every source file of the folder; false with a message on stderr when one is malformed.
bool loadSourceData(const std::string& folder, SourceData& data);

/// The file name of a resource in one resolution class ("" for none).
std::string fileNameFor(const ResourceRow& row, int resolutionClass);
