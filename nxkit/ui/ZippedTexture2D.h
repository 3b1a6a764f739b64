#pragma once

#include "nxkit/ui/Texture2D.h"

#include <cstdint>
#include <vector>

class ZString;

/// A texture from an entry of a zip archive (downloaded packs), which it
/// reads again after a lost context.
class ZippedTexture2D : public Texture2D {
public:
    /// A zipped texture is made only with `initWithZipEntry`: null.
    ZippedTexture2D* init() override { return nullptr; }
    void dealloc() override;
    const char* className() const override { return "ZippedTexture2D"; }
    /// Keeps both names and decodes the entry's bytes. When the archive or
    /// the entry cannot be read it releases itself (unregistered, nothing
    /// left behind) and returns null: the caller keeps no reference then.
    ZippedTexture2D* initWithZipEntry(const ZString* archive, const ZString* entry, bool upload, int32_t format);
    /// Reads the entry again and decodes it without upload.
    void reload() override;

    /// Retained.
    ZString* archivePath = nullptr;
    ZString* entryName = nullptr;

private:
    /// The entry's bytes; empty when the archive or the entry cannot be read (logged).
    std::vector<uint8_t> readEntry() const;
};
