#pragma once

#include "nxkit/core/ZArray.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ZData;
class ZString;

/// Platform helpers for files, zip entries, encoded images and uploads. Paths
/// are absolute; results are autoreleased. Any thread.
namespace ZNative {

/// Kinds of encoded images, as detectImageFormat reports them.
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

/// True when a file or a folder is at the path.
bool fileExists(const ZString* path);

/// The whole file as an autoreleased ZData; null when it is missing, empty,
/// a folder or cannot be read.
ZData* readFile(const ZString* path);

/// All bytes of data, written aside and moved into place, so a failed write
/// leaves the previous file; creates missing folders. Not reported when it
/// fails (logged). keepInBackup false also excludes the file from backups.
void writeFile(const ZData* data, const ZString* path, bool keepInBackup);

/// Desktop files have no backup flag: true when the file exists, false with a
/// log line when it does not.
bool excludeFromBackup(const ZString* path);

/// Removes the file, or the folder with its contents; whether it went.
bool removeFile(const ZString* path);

/// Names (not paths) of the folder's entries that begin with prefix and end
/// with suffix (an empty or null filter keeps every entry); empty for a
/// missing folder. Autoreleased.
ZArray<ZString>* listDirectory(const ZString* path, const ZString* prefix, const ZString* suffix);

/// The application's caches folder followed by "/", asked again each time; autoreleased.
ZString* getCachesDirectory();
/// The caches folder, "/", the file name; autoreleased. Null, with a log line,
/// for a name that starts with "/" or has a ".." component.
ZString* getCachesPath(const ZString* fileName);
/// The caches folder without the trailing "/", asked again each time.
std::string getCachesDirectoryString();

/// Empties out, then fills it with the bytes of the entry of exactly that
/// name; out stays empty when the archive or the entry cannot be read.
void readFileFromZip(ZData* out, const ZString* archivePath, const ZString* entryName);

/// True when an entry's full stored name is exactly entryName (byte-wise);
/// false on any failure.
bool zipContainsFile(const ZString* archivePath, const ZString* entryName);

/// True for PNG, JPEG and WebP data whose header is plausible: the kinds the
/// platform's image decoders take. Raw pixel files, PVR, DDS and unknown bytes
/// are not valid images.
bool isValidImageData(const ZData* data);
/// The same test on a file's bytes; false when it cannot be read.
bool isValidImageFile(const ZString* path);

/// The kind from the leading bytes, tested in a fixed order; a signature is
/// only compared when the data is long enough to hold it.
int detectImageFormat(const uint8_t* bytes, size_t length);

/// Each code point narrowed to its low byte; letters, digits and ! ' ( ) * ~
/// stay, every other byte becomes %XX (upper-case hex). Null in, null out.
ZString* urlEncode(const ZString* text);

/// "multipart/form-data;boundary=***f1le***", autoreleased.
ZString* getMultipartContentType();

/// One file part under the fixed boundary, autoreleased: opening line, part
/// header, the data, closing line (no trailing "--"). Names are narrowed one
/// byte per code point; '"', CR and LF in them become %22, %0D and %0A.
/// Empty when the body would not fit in a ZData.
ZData* makeMultipartBody(const ZString* fieldName, const ZString* fileName, const ZData* data);

} // namespace ZNative
