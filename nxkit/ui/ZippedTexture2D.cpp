/*
 * Reads an image entry out of a zip archive and hands its bytes to Texture2D to decode, in
 * initWithZipEntry and again in reload. Both go through readEntry, which opens the archive anew by
 * its kept name, so the file must still be there when reload runs. Empty bytes are the one failure
 * sign between them: init then releases the object, while reload leaves the texture as it is.
 */
#include "nxkit/ui/ZippedTexture2D.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/ZipExtractor.h"

#include <exception>

namespace {

// Copies before it releases, so value may be the string the field already holds; null just clears
// the field.
void keep(ZString*& field, const ZString* value)
{
    ZString* copy = value ? ZString::createCopy(value) : nullptr;
    if (copy)
        copy->retain();
    if (field)
        field->release();
    field = copy;
}

} // namespace

std::vector<uint8_t> ZippedTexture2D::readEntry() const
{
    std::vector<uint8_t> bytes;
    if (!archivePath || !entryName)
        return bytes;
    const std::string archive = archivePath->getUtf8String();
    const std::string entry = entryName->getUtf8String();
    try {
        NX3::ZipExtractor extractor(archive);
        if (!extractor.extractEntryToMemory(entry, bytes) || bytes.empty())
            NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "No bytes for entry %1 in %2", entry, archive);
    } catch (const std::exception& error) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "Cannot read %1 from %2: %3", entry, archive, error.what());
        // A throw may leave part of the entry behind, and the callers decode whatever is not
        // empty.
        bytes.clear();
    }
    return bytes;
}

ZippedTexture2D* ZippedTexture2D::initWithZipEntry(const ZString* archive, const ZString* entry, bool upload,
                                                   int32_t format)
{
    keep(archivePath, archive);
    keep(entryName, entry);
    const std::vector<uint8_t> bytes = readEntry();
    if (bytes.empty()) {
        // never registered for rebinding; dealloc unregisters all the same
        release();
        return nullptr;
    }
    return Texture2D::initWithData(bytes.data(), bytes.size(), upload, format) ? this : nullptr;
}

void ZippedTexture2D::reload()
{
    const std::vector<uint8_t> bytes = readEntry();
    if (!bytes.empty())
        decodeFromMemory(bytes.data(), bytes.size(), false);
}

void ZippedTexture2D::dealloc()
{
    keep(archivePath, nullptr);
    keep(entryName, nullptr);
    Texture2D::dealloc();
}
