/*
 * Keeps its own retained copy of the file path beside the texture, which reload later uses to
 * decode the file again. Both initialisers store the path before they decode, so it is held even
 * when decoding fails, until dealloc releases it.
 */
#include "nxkit/ui/FileTexture2D.h"

#include "nxkit/core/ZString.h"

FileTexture2D* FileTexture2D::create()
{
    auto* texture = new FileTexture2D();
    texture->autorelease();
    return texture;
}

void FileTexture2D::keepPath(const ZString* filePath)
{
    // Copying before the old path is released lets a caller pass this texture's own path. Null
    // clears it, and reload then does nothing.
    ZString* copy = filePath ? ZString::createCopy(filePath) : nullptr;
    if (copy)
        copy->retain();
    if (path)
        path->release();
    path = copy;
}

Texture2D* FileTexture2D::initWithFile(const ZString* filePath, bool upload, int32_t format)
{
    keepPath(filePath);
    if (!Texture2D::initWithFile(filePath, upload, format))
        return nullptr;
    registerForRebinding();
    return this;
}

FileTexture2D* FileTexture2D::initWithData(const uint8_t* bytes, size_t length, const ZString* filePath, bool upload,
                                           int32_t format)
{
    keepPath(filePath);
    return Texture2D::initWithData(bytes, length, upload, format) ? this : nullptr;
}

void FileTexture2D::reload()
{
    if (path)
        loadFromFile(path->getUtf8String(), false);
}

void FileTexture2D::dealloc()
{
    if (path) {
        path->release();
        path = nullptr;
    }
    Texture2D::dealloc();
}
