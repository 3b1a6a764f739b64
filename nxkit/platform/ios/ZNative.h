#pragma once

#include <cstddef>
#include <cstdint>

class ZData;
class ZString;

/// Platform helpers for files, zip entries and encoded images.
namespace ZNative {

/// Kinds of encoded images, as classifyImageData reports them.
enum ImageDataKind : int {
    Jpeg = 0,
    Png = 1,
    /// Also every byte sequence that matches no other kind.
    RawZlib = 2,
    Pvr = 3,
    Dds = 4,
    WebP = 5,
    RawZstd = 6,
};

/// The whole file as an autoreleased ZData; null when it is missing, empty,
/// a folder or cannot be read.
ZData* readFile(const ZString* path);

/// Empties out, then fills it with the bytes of the entry of exactly that
/// name; out stays empty when the archive or the entry cannot be read.
void readFileFromZip(ZData* out, const ZString* archivePath, const ZString* entryName);

/// True for PNG, JPEG and WebP data whose header is plausible: the kinds the
/// platform's image decoders take. Raw pixel files, PVR, DDS and unknown bytes
/// are not valid images.
bool isValidImageData(const ZData* data);

/// The kind from the leading bytes, tested in a fixed order; a signature is
/// only compared when the data is long enough to hold it.
int classifyImageData(const uint8_t* bytes, size_t length);

/// "multipart/form-data;boundary=***f1le***", autoreleased.
ZString* getMultipartContentType();

/// One file part under the fixed boundary, autoreleased: opening line, part
/// header, the data, closing line (no trailing "--"). Names are narrowed one
/// byte per code point; '"', CR and LF in them become %22, %0D and %0A.
/// Empty when the body would not fit in a ZData.
ZData* makeMultipartBody(const ZString* fieldName, const ZString* fileName, const ZData* data);

} // namespace ZNative
