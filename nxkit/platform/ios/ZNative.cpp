#include "nxkit/platform/ios/ZNative.h"

#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/ZipExtractor.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZNative {

namespace {

const char kMultipartBoundary[] = "***f1le***";

// A quote or a line break in a name would end the header early and let the
// name add headers or parts of its own.
std::string multipartName(const ZString* name)
{
    std::string escaped;
    for (char c : name ? name->getNarrowString() : std::string()) {
        switch (c) {
        case '"': escaped += "%22"; break;
        case '\r': escaped += "%0D"; break;
        case '\n': escaped += "%0A"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

/// ASCII letters, digits and the six marks the encoding leaves as they are.
bool isUnreserved(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
        || (byte != 0 && std::strchr("!'()*~", byte));
}

/// A path holding a zero byte names no file: the system would read only what stands before it.
std::string pathText(const ZString* path)
{
    std::string text = path ? path->getUtf8String() : std::string();
    return text.find('\0') == std::string::npos ? text : std::string();
}

bool hasBytes(const uint8_t* bytes, size_t length, size_t offset, const char* signature, size_t size)
{
    return length >= offset + size && std::memcmp(bytes + offset, signature, size) == 0;
}

uint32_t bigEndian32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

uint32_t littleEndian32(const uint8_t* bytes)
{
    return bytes[0] | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

// Signature, then an IHDR chunk of 13 bytes with a non-zero size and a known
// bit depth and colour type.
bool isPlausiblePng(const uint8_t* bytes, size_t length)
{
    if (length < 33 || bigEndian32(bytes + 8) != 13 || !hasBytes(bytes, length, 12, "IHDR", 4))
        return false;
    const uint8_t depth = bytes[24];
    const uint8_t colour = bytes[25];
    const bool knownDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    const bool knownColour = colour == 0 || colour == 2 || colour == 3 || colour == 4 || colour == 6;
    return bigEndian32(bytes + 16) > 0 && bigEndian32(bytes + 20) > 0 && knownDepth && knownColour;
}

// The first segment after the start marker has a length that fits the data.
bool isPlausibleJpeg(const uint8_t* bytes, size_t length)
{
    if (length < 6)
        return false;
    const size_t segment = (size_t(bytes[4]) << 8) | bytes[5];
    return segment >= 2 && 4 + segment <= length;
}

// The RIFF size fits the data and the first chunk is a WebP one.
bool isPlausibleWebP(const uint8_t* bytes, size_t length)
{
    if (length < 20)
        return false;
    const bool knownChunk = hasBytes(bytes, length, 12, "VP8 ", 4) || hasBytes(bytes, length, 12, "VP8L", 4) || hasBytes(bytes, length, 12, "VP8X", 4);
    const uint64_t riffSize = littleEndian32(bytes + 4);
    return knownChunk && riffSize >= 12 && riffSize + 8 <= length;
}

// Reads the whole regular file behind the descriptor straight into the returned buffer;
// null for a directory, an empty file or one that shrank while being read.
ZData* readOpenFile(int descriptor, const std::string& fullPath)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0)
        return nullptr;
    const auto size = static_cast<uint64_t>(status.st_size);
    if (size > INT32_MAX) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::IO, "File \"%1\" is too large to read at once.", fullPath);
        return nullptr;
    }
    ZData* data = ZData::create()->initWithLength(static_cast<int32_t>(size));
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(descriptor, data->bytes + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            NX3::log(NX3::LogLevel::Error, NX3::LogTags::IO, "Error reading file \"%1\": %2", fullPath, std::strerror(errno));
            return nullptr;
        }
        if (got == 0)
            return nullptr;
        done += static_cast<size_t>(got);
    }
    return data;
}

} // namespace

bool fileExists(const ZString* path)
{
    return NX3::FileSystemHelpers::fileExists(pathText(path));
}

ZData* readFile(const ZString* path)
{
    const std::string fullPath = pathText(path);
    // opened once and sized from the open file: no separate look-ups of the path before it; without
    // blocking, so that a pipe's name answers at once instead of waiting for a writer
    const int descriptor = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        // a missing file is an ordinary answer; anything else is worth a line
        if (errno != ENOENT && errno != ENOTDIR)
            NX3::log(NX3::LogLevel::Error, NX3::LogTags::IO, "Unable to open file \"%1\": %2", fullPath, std::strerror(errno));
        return nullptr;
    }
    ZData* data = readOpenFile(descriptor, fullPath);
    ::close(descriptor);
    return data;
}

void readFileFromZip(ZData* out, const ZString* archivePath, const ZString* entryName)
{
    if (!out)
        return;
    delete[] out->bytes;
    out->bytes = nullptr;
    out->length = 0;
    const std::string archive = archivePath ? archivePath->getUtf8String() : std::string();
    const std::string entry = entryName ? entryName->getUtf8String() : std::string();
    std::vector<uint8_t> bytes;
    try {
        NX3::ZipExtractor extractor(archive);
        if (!extractor.extractEntryToMemory(entry, bytes))
            return;
    } catch (const std::exception& error) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::IO, "Unable to read \"%1\" from \"%2\": %3", entry, archive, error.what());
        return;
    }
    // the extractor's memory limit keeps an entry far below 2 GiB
    out->initWithBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

bool zipContainsFile(const ZString* archivePath, const ZString* entryName)
{
    const std::string entry = entryName ? entryName->getUtf8String() : std::string();
    try {
        NX3::ZipExtractor extractor(pathText(archivePath));
        for (const NX3::ZipEntry& stored : extractor.getEntries()) {
            if (stored.name == entry)
                return true;
        }
    } catch (const std::exception& error) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::IO, "Unable to list \"%1\": %2", pathText(archivePath), error.what());
    }
    return false;
}

bool isValidImageData(const ZData* data)
{
    if (!data || !data->bytes || data->length <= 0)
        return false;
    const size_t length = static_cast<size_t>(data->length);
    switch (detectImageFormat(data->bytes, length)) {
    case Png:
        return isPlausiblePng(data->bytes, length);
    case Jpeg:
        return isPlausibleJpeg(data->bytes, length);
    case WebP:
        return isPlausibleWebP(data->bytes, length);
    default:
        return false;
    }
}

bool isValidImageFile(const ZString* path)
{
    return isValidImageData(readFile(path));
}

int detectImageFormat(const uint8_t* bytes, size_t length)
{
    if (!bytes)
        return RawZlib;
    if (hasBytes(bytes, length, 0, "\x89PNG\r\n\x1A\n", 8))
        return Png;
    for (const char* jpeg : {"\xFF\xD8\xFF\xE0", "\xFF\xD8\xFF\xE1", "\xFF\xD8\xFF\xE8", "\xFF\xD8\xFF\xDB"}) {
        if (hasBytes(bytes, length, 0, jpeg, 4))
            return Jpeg;
    }
    if (hasBytes(bytes, length, 0, "\xBD\x07", 2))
        return RawZlib;
    if (hasBytes(bytes, length, 0, "\xBD\x08", 2))
        return RawZstd;
    if (hasBytes(bytes, length, 0, "DDS ", 4))
        return Dds;
    if (hasBytes(bytes, length, 44, "PVR!", 4))
        return Pvr;
    if (hasBytes(bytes, length, 0, "RIFF", 4) && hasBytes(bytes, length, 8, "WEBP", 4))
        return WebP;
    return RawZlib;
}

ZString* urlEncode(const ZString* text)
{
    if (!text)
        return nullptr;
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text->getNarrowString()) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return ZString::createWithCString(encoded.c_str(), static_cast<int32_t>(encoded.size()));
}

ZString* getMultipartContentType()
{
    return ZString::createWithStdString(std::string("multipart/form-data;boundary=") + kMultipartBoundary);
}

ZData* makeMultipartBody(const ZString* fieldName, const ZString* fileName, const ZData* data)
{
    const std::string head = std::string("--") + kMultipartBoundary + "\r\n"
        + "Content-Disposition: form-data; name=\"" + multipartName(fieldName) + "\";filename=\"" + multipartName(fileName) + "\"\r\n\r\n";
    const std::string tail = std::string("\r\n--") + kMultipartBoundary + "\r\n";
    std::string body = head;
    if (data && data->bytes && data->length > 0)
        body.append(reinterpret_cast<const char*>(data->bytes), static_cast<size_t>(data->length));
    body += tail;
    if (body.size() > INT32_MAX) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::IO, "Multipart body of %1 bytes is too large.", body.size());
        return ZData::create();
    }
    return ZData::createWithBytes(body.data(), static_cast<int32_t>(body.size()));
}

} // namespace ZNative
