/*
 * Fills a folder with the files of the resource table, making their contents from the source
 * tables: raw pixels packed with zstd, CAF tones, XML strings, protobuf elements and minimal text
 * for other kinds. writeBundle checks the art roles' shapes, then passes each row that has a file
 * to writeResource, which picks a writer by kind and runs it once per entry of the row's classes.
 * That entry's index is also the resolution set, and set 1 is painted at double scale. A writer
 * that returns false ends the run, leaving earlier files in place. Fallback colours, tone pitches
 * and paint seeds come from hashed names, so they repeat between runs.
 */
#include "BundleWriter.h"

#include "GadgetArt.h"
#include "Painter.h"
#include "SampleAnimations.h"

#include "nxbuild_generated/element_serialization.pb.h"

#include <zstd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSampleRate = 22050;

bool writeBytes(const std::string& path, const void* bytes, size_t size)
{
    // Mode "wb" truncates an existing file and leaves newline bytes unconverted, which the binary
    // formats need.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "bundlegen: cannot write %s\n", path.c_str());
        return false;
    }
    std::fwrite(bytes, 1, size, f);
    return std::fclose(f) == 0;
}

// Hashes the name with FNV-1a and spreads the low three hash bytes over red, green and blue, with
// alpha 255. Setting the top bit keeps a channel in 128..255: a hash byte of 0x12 becomes 0x92.
// toneSamples and the paint seed reuse the result as a plain number.
uint32_t colourOf(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    // light colours, so the black label stays readable
    return ((0x80 | (h & 0x7F)) << 24) | ((0x80 | ((h >> 8) & 0x7F)) << 16) | ((0x80 | ((h >> 16) & 0x7F)) << 8) | 0xFF;
}

// Low byte first. Bits above the sixteenth are dropped, so a wider value has to be split by the
// caller, as writeRawZstd does with its sizes.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

/// Converts to the raw file's pixel format: 0 RGBA 8888, 1 RGB 565, 2 RGBA 4444.
std::vector<uint8_t> convertPixels(const RgbaImage& image, int format)
{
    // Format 0 keeps four bytes a pixel. Below, 1 means 565 and anything else is packed as 4444,
    // so callers must stay within 0..2.
    if (format == 0)
        return image.pixels;
    std::vector<uint8_t> out;
    out.reserve(image.pixels.size() / 2);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const uint8_t* p = &image.pixels[i];
        // Keeps the top bits of each channel; 565 drops alpha. The pixel (255, 136, 0, 255)
        // becomes 0xFC40 in 565 and 0xF80F in 4444.
        uint32_t v = format == 1 ? ((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3)
                                 : ((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) | (p[3] >> 4);
        put16(out, v);
    }
    return out;
}

/// The program's zstd raw pixel file: BD 08, size, format, sizes, frame.
bool writeRawZstd(const std::string& path, const RgbaImage& image, int format)
{
    std::vector<uint8_t> pixels = convertPixels(image, format);
    // The bound is zstd's worst case, so the output always fits. Only the first `packed` bytes
    // hold data, and only those are appended to the file.
    std::vector<uint8_t> frame(ZSTD_compressBound(pixels.size()));
    size_t packed = ZSTD_compress(frame.data(), frame.size(), pixels.data(), pixels.size(), 3);
    if (ZSTD_isError(packed))
        return false;
    // The header takes 15 bytes: two fixed ones, width and height in two each, one for the format,
    // then the unpacked and packed sizes in four each. Width and height must therefore fit in 16
    // bits.
    std::vector<uint8_t> file = {0xBD, 0x08};
    put16(file, image.w);
    put16(file, image.h);
    file.push_back(static_cast<uint8_t>(format));
    // Low half first makes a 32-bit little-endian number: 0x00012345 is stored as 45 23 01 00.
    for (uint32_t v : {static_cast<uint32_t>(pixels.size()), static_cast<uint32_t>(packed)}) {
        put16(file, v & 0xFFFF);
        put16(file, v >> 16);
    }
    file.insert(file.end(), frame.begin(), frame.begin() + packed);
    return writeBytes(path, file.data(), file.size());
}

/// Pressed faces carry their idle face's picture a little darker.
bool isPressedLayer(const std::string& layer)
{
    // "press" counts anywhere in the name, "_down" only at its end, so "arrow_down_left" is not a
    // pressed face.
    return layer.find("press") != std::string::npos || layer.ends_with("_down");
}

/// The art table's painting of one quad, or the colours file's flat fill, or a plain rounded tile.
void paintArt(const ResourceRow& row, const SourceData& data, const std::string& layer, RgbaImage& image,
              Raster& raster, const PixelRect& q)
{
    // The key decides how the quad is painted. A role wins over an entry in the colours file; an
    // entry alone gives a flat fill or a ring; a layer with neither is a flat tile if its name
    // starts with "_", and otherwise goes to the painter as a "panel".
    const std::string key = row.symbol + "/" + layer;
    auto chosen = data.colours.find(key);
    const ArtRole* role = roleOf(data, key);
    if (!role && chosen != data.colours.end()) {
        if (data.rings.count(chosen->first))
            image.fillRing(q, premultipliedColour(chosen->second));
        else
            image.fill(q, premultipliedColour(chosen->second));
        return;
    }
    // a layout marker the screens read for placement: a plain tile
    if (!role && layer.starts_with("_")) {
        image.fill(q, colourOf(layer));
        return;
    }
    PaintJob job;
    job.shape = role ? role->shape : "panel";
    // First the role's own colour, then the colours file, then a colour hashed from the layer
    // name.
    job.colour = role && role->ownColour ? role->colour : chosen != data.colours.end() ? chosen->second : colourOf(layer);
    // A second colour of 0 means none was given, and a darker shade of the first takes its place.
    job.colour2 = role && role->colour2 ? role->colour2 : shade(job.colour, 0.7f);
    // The named pictogram must be in the table, since at() throws for a missing key.
    if (role && !role->pictogram.empty())
        job.pictogram = data.pictograms.at(role->pictogram);
    job.pressed = isPressedLayer(layer);
    job.seed = colourOf(key);
    // a transparent entry marks a layout quad: it stays empty whatever its role
    if ((job.colour & 0xFF) != 0)
        paintQuad(image, raster, q, job);
}

/// Copies the upright picture into the image at (x, y) transposed: its column c becomes the image's row y + c, as
/// the texture reads a turned quad.
void layTurned(const RgbaImage& upright, RgbaImage& image, int x, int y)
{
    for (int row = 0; row < upright.h; ++row)
        for (int column = 0; column < upright.w; ++column) {
            // Row and column swap places: with the picture laid at (10, 20), its pixel in column
            // 3, row 1 lands at (11, 23). The result is as wide as the picture is high. Pixels
            // that fall outside the image are skipped.
            const int tx = x + row, ty = y + column;
            if (tx < 0 || ty < 0 || tx >= image.w || ty >= image.h)
                continue;
            const uint8_t* from = &upright.pixels[(static_cast<size_t>(row) * upright.w + column) * 4];
            std::memcpy(&image.pixels[(static_cast<size_t>(ty) * image.w + tx) * 4], from, 4);
        }
}

bool writeTexture(const ResourceRow& row, const SourceData& data, const TextureLayout& layout, Raster& raster,
                  const std::string& path, int set, bool labels)
{
    const TextureRow& texture = data.textures.at(row.symbol);
    RgbaImage image(layout.imageW, layout.imageH);
    const int labelSize = set == 1 ? 20 : 10;
    // A layout without a canvas has no named layers to look up: its art key is the symbol followed
    // by "/-", and no gadget painting or extrusion applies.
    const bool plain = layout.canvas.empty();
    for (size_t i = 0; i < layout.quads.size(); ++i) {
        const PixelRect& q = layout.quads[i];
        // a turned quad is painted upright on its own, then laid on its side in the image
        RgbaImage upright(layout.isTurned(i) ? q.w : 0, layout.isTurned(i) ? q.h : 0);
        // For an unturned quad `upright` is an empty 0 x 0 image, and painting goes straight into
        // the shared one at the quad's own place.
        RgbaImage& canvas = layout.isTurned(i) ? upright : image;
        const PixelRect at = layout.isTurned(i) ? PixelRect{0, 0, q.w, q.h} : q;
        // Gadget art goes first; a false means it has no such layer, and paintArt takes over. The
        // scale fits its strokes to the set: a disc of radius 16 covers 16 pixels in set 0 and 32
        // in set 1.
        if (plain || !paintGadgetQuad(canvas, row.symbol, layout.labels[i], at, set == 1 ? 2.0f : 1.0f))
            paintArt(row, data, plain ? "-" : layout.labels[i], canvas, raster, at);
        // The text goes on before the turn, so it is laid on its side together with the picture.
        if (labels)
            raster.drawText(canvas, at, layout.labels[i], labelSize, 0x000000);
        if (layout.isTurned(i))
            layTurned(upright, image, q.x, q.y);
    }
    // Waits until all quads are painted, because extrusion works from the finished image.
    if (!plain)
        for (size_t i = 0; i < layout.quads.size(); ++i)
            image.extrude(layout.footprint(i), set == 1 ? 2 : 1);
    // compressed formats cannot be uploaded everywhere, so those files hold RGBA pixels
    return writeRawZstd(path, image, texture.pixelFormat <= 2 ? texture.pixelFormat : 0);
}

// Most significant byte first, the order CAF uses for its headers: 34 in four bytes is 00 00 00
// 22.
void putBig(std::vector<uint8_t>& out, uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A CAF chunk is a four-character type, the body's size in eight bytes, then the body. The size
// leaves out these 12 leading bytes.
void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body)
{
    out.insert(out.end(), type, type + 4);
    putBig(out, body.size(), 8);
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<int16_t> toneSamples(const std::string& symbol, int count)
{
    uint32_t h = colourOf(symbol);
    // The pitch lies in 220..879 Hz. The shift discards the low byte, which colourOf always sets
    // to 0xFF, so the hashed bits do the choosing.
    const double freq = 220.0 + (h >> 8) % 660;
    std::vector<int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        // Falls in a straight line from 1 towards 0, so the tone ends quietly; the peak of 8000
        // stays well inside 16 bits.
        double fade = 1.0 - static_cast<double>(i) / count;
        samples[i] = static_cast<int16_t>(8000.0 * fade * std::sin(2.0 * M_PI * freq * i / kSampleRate));
    }
    return samples;
}

/// IMA ADPCM of one mono packet of 64 samples after its header (Apple layout).
void encodeImaPacket(const int16_t* samples, std::vector<uint8_t>& out)
{
    static const int kSteps[89] = {7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60,
                                   66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371,
                                   408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707,
                                   1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132,
                                   7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623,
                                   27086, 29794, 32767};
    static const int kIndexDelta[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
    // The two header bytes share their bits: the predictor's upper nine and a step index in the
    // lower seven. Masking makes room for the index, so a first sample of 1000 starts the
    // predictor at 896. No state carries over from the packet before.
    int predictor = samples[0] & ~0x7F;
    int index = 0;
    putBig(out, static_cast<uint16_t>(predictor | index), 2);
    uint8_t pending = 0;
    for (int i = 0; i < 64; ++i) {
        int step = kSteps[index], diff = samples[i] - predictor, code = 0;
        if (diff < 0) {
            code = 8;
            diff = -diff;
        }
        // An eighth of the step is added whatever the code, as an IMA decoder does when it
        // rebuilds the sample.
        int delta = step >> 3;
        // Tries the step, its half and its quarter for bits 4, 2 and 1. With step 16 and a
        // difference of 25, bit 4 leaves 9, bit 2 leaves 1 and bit 1 does not fit: code 6, delta 2
        // + 16 + 8 = 26. The index then rises by 6, from 8 to 14, and the next step is 28.
        for (int bit = 4; bit >= 1; bit >>= 1, step >>= 1)
            if (diff >= step) {
                code |= bit;
                diff -= step;
                delta += step;
            }
        // Follows the value a decoder will arrive at, not the true sample, so the next difference
        // corrects this one's rounding error instead of adding to it.
        predictor += (code & 8) ? -delta : delta;
        predictor = predictor < -32768 ? -32768 : predictor > 32767 ? 32767 : predictor;
        index += kIndexDelta[code & 7];
        index = index < 0 ? 0 : index > 88 ? 88 : index;
        // Two codes share a byte, the earlier in the low half. The 64 samples take 32 bytes, 34
        // with the header, which is the packet size cafTone declares.
        if (i % 2 == 0)
            pending = static_cast<uint8_t>(code);
        else
            out.push_back(static_cast<uint8_t>(pending | (code << 4)));
    }
}

/// A short fading tone: CAF chunks around 16-bit LPCM or IMA4 packets.
std::vector<uint8_t> cafTone(const std::string& symbol, bool ima4)
{
    // IMA4 needs whole packets of 64, so it gets 40 of them, 2560 frames or about 0.116 s; LPCM
    // gets 2756 frames, about 0.125 s.
    const int frames = ima4 ? 64 * 40 : kSampleRate / 8;
    std::vector<int16_t> samples = toneSamples(symbol, frames);
    std::vector<uint8_t> file = {'c', 'a', 'f', 'f', 0, 1, 0, 0};
    std::vector<uint8_t> desc;
    double rate = kSampleRate;
    uint64_t rateBits;
    // Copies the bits of the double unchanged, since the chunk stores the rate as a 64-bit float,
    // big-endian like its other fields.
    std::memcpy(&rateBits, &rate, 8);
    putBig(desc, rateBits, 8);
    desc.insert(desc.end(), ima4 ? "ima4" : "lpcm", (ima4 ? "ima4" : "lpcm") + 4);
    // The flag has to agree with put16, which writes the LPCM samples below low byte first.
    putBig(desc, ima4 ? 0 : 2, 4);      // flags: little-endian integers for LPCM
    putBig(desc, ima4 ? 34 : 2, 4);     // bytes per packet
    putBig(desc, ima4 ? 64 : 1, 4);     // frames per packet
    putBig(desc, 1, 4);                 // channels
    putBig(desc, ima4 ? 0 : 16, 4);     // bits per channel
    putChunk(file, "desc", desc);
    std::vector<uint8_t> data = {0, 0, 0, 0};  // edit count
    if (ima4) {
        for (int p = 0; p < frames / 64; ++p)
            encodeImaPacket(&samples[p * 64], data);
    } else {
        for (int16_t s : samples)
            put16(data, static_cast<uint16_t>(s));
    }
    putChunk(file, "data", data);
    return file;
}

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return out;
}

bool writeStrings(const SourceData& data, const std::string& path)
{
    std::string locales;
    for (const char* l : kLocales)
        locales += (locales.empty() ? "" : ",") + std::string(l);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<strings locales=\"" + locales + "\">\n";
    // Each index gets an entry, known or not, so an entry's position in the file is its string
    // number. With no text for 12, "en" reads "String 12" and a locale xx reads "String 12 [xx]".
    // A localized text replaces either, "en" included.
    for (int i = 0; i < 644; ++i) {
        auto known = data.strings.find(i);
        std::string english = known != data.strings.end() ? known->second : "String " + std::to_string(i);
        auto translated = data.localizedStrings.find(i);
        xml += "  <s>";
        for (const char* l : kLocales) {
            std::string text = std::string(l) == "en" ? english : english + " [" + l + "]";
            if (translated != data.localizedStrings.end() && translated->second.count(l))
                text = translated->second.at(l);
            xml += std::string("<") + l + ">" + xmlEscaped(text) + "</" + l + ">";
        }
        xml += "</s>\n";
    }
    xml += "</strings>\n";
    return writeBytes(path, xml.data(), xml.size());
}

bool writeElement(const ResourceRow& row, const SourceData& data, const std::string& path)
{
    ElementSerialization::BaseElement root;
    root.set_name(row.file);
    auto element = data.elements.find(row.symbol);
    // The builder fills `root` itself and returns true for symbols it handles; only the others
    // look at the elements table. A symbol found in neither still gets a file, holding just its
    // name.
    if (buildSampleAnimation(row.symbol, data, root)) {
        // the screens' animations carry their own layers and clips
    } else if (element != data.elements.end()) {
        for (const std::string& part : element->second.parts)
            root.add_children()->set_name(part);
        for (int t = 0; t < element->second.timelines; ++t) {
            ElementSerialization::Timeline* timeline = root.add_timelines();
            timeline->set_index(t);
            // a finite timeline of the row's length, so whoever waits for its end goes on
            ElementSerialization::Timeline::Track* track = timeline->add_tracks();
            track->set_type(ElementSerialization::Timeline::Track::POSITION);
            track->add_key_frames()->set_time(0.0f);
            track->add_key_frames()->set_time(element->second.timelineSeconds);
        }
    }
    std::string bytes = root.SerializeAsString();
    return writeBytes(path, bytes.data(), bytes.size());
}

bool writeResource(const ResourceRow& row, const SourceData& data, const BundleGeometry& geometry, Raster& raster,
                   const std::string& folder, bool labels)
{
    for (size_t v = 0; v < row.classes.size(); ++v) {
        const std::string path = folder + "/" + fileNameFor(row, row.classes[v]);
        // The position in row.classes picks the geometry set, so the order of classes matters. A
        // texture or font needs its symbol in that set's table, or at() throws.
        const int set = static_cast<int>(v);
        bool ok = true;
        if (row.kind == "texture") {
            ok = writeTexture(row, data, geometry.textures[set].at(row.symbol), raster, path, set, labels);
        } else if (row.kind == "font") {
            // Font images are stored as format 2, RGBA 4444, in each set.
            ok = writeRawZstd(path, geometry.fonts[set].at(row.symbol).image, 2);
        } else if (row.kind == "sound" || row.kind == "music") {
            bool ima4 = false;
            for (const std::string& s : data.ima4Sounds)
                ima4 |= s == row.symbol;
            std::vector<uint8_t> caf = cafTone(row.symbol, ima4);
            ok = writeBytes(path, caf.data(), caf.size());
        } else if (row.kind == "strings") {
            ok = writeStrings(data, path);
        } else if (row.kind == "element") {
            ok = writeElement(row, data, path);
        } else {
            // Any other kind ends up here: an empty page for a name ending in ".html", one line of
            // text for the rest.
            const std::string body = path.ends_with(".html")
                                         ? "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body></body></html>\n"
                                         : "placeholder movie " + row.symbol + "\n";
            ok = writeBytes(path, body.data(), body.size());
        }
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

bool writeBundle(const SourceData& data, const BundleGeometry& geometry, Raster& raster, const std::string& folder,
                 bool labels)
{
    // The shapes are checked before the first file is written, so an unknown one leaves the folder
    // untouched.
    for (const ArtRole& role : data.roles)
        if (!knownShape(role.shape)) {
            std::fprintf(stderr, "bundlegen: art.txt: unknown shape %s in the row of %s\n", role.shape.c_str(),
                         role.pattern.c_str());
            return false;
        }
    // A row without a file name is passed over and does not count as a failure.
    for (const ResourceRow& row : data.resources)
        if (!row.file.empty() && !writeResource(row, data, geometry, raster, folder, labels))
            return false;
    return true;
}
