#pragma once

#include "nxkit/ui/Texture2D.h"

class ZString;

/// A texture that remembers its file, so it reloads itself after a lost context.
class FileTexture2D : public Texture2D {
public:
    /// Count 1, resource −1, pixels owned, on the autorelease pool; not initialised.
    static FileTexture2D* create();

    void dealloc() override;
    const char* className() const override { return "FileTexture2D"; }
    /// Keeps the path, decodes the file and registers for rebinding.
    Texture2D* initWithFile(const ZString* filePath, bool upload, int32_t format) override;
    using Texture2D::initWithData;
    /// Bytes the caller read from the file at filePath.
    FileTexture2D* initWithData(const uint8_t* bytes, size_t length, const ZString* filePath, bool upload,
                                int32_t format);
    /// Decodes the file again, without upload.
    void reload() override;

    /// Retained.
    ZString* path = nullptr;

private:
    void keepPath(const ZString* filePath);
};
