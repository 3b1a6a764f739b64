#pragma once

#include <bzlib.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

/// One entry of an archive written by a test.
struct TestZipEntry {
    std::string name;
    std::string bytes;
    bool deflate = true;
    /// At 0 or more, bytes are already compressed by this method and stand for `original`.
    int rawMethod = -1;
    std::string original {};
    /// General-purpose flags of the entry.
    int flags = 0;
};

/// Sets the method of the named entry in its local and central header.
inline bool setTestZipMethod(const std::string& path, const std::string& name, int method)
{
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file)
        return false;
    std::string bytes;
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes.append(block, n);
    int found = 0;
    // signature, offset of the method, offset of the name
    const std::pair<const char*, size_t> headers[] = {{"PK\x03\x04", 8}, {"PK\x01\x02", 10}};
    for (const auto& [signature, methodAt] : headers) {
        const size_t nameAt = methodAt == 8 ? 30 : 46;
        for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4)) {
            if (bytes.compare(at + nameAt, name.size(), name) == 0 && std::fseek(file, static_cast<long>(at + methodAt), SEEK_SET) == 0) {
                found += std::fputc(method, file) == method;
            }
        }
    }
    return std::fclose(file) == 0 && found == 2;
}

/// Writes the entries with minizip's writer; every entry is dated 2021-03-04 05:06:08.
inline bool writeTestZip(const std::string& path, const std::vector<TestZipEntry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const TestZipEntry& entry : entries) {
        zip_fileinfo info {};
        info.tmz_date = {8, 6, 5, 4, 2, 2021};
        // the writer takes no other method: a raw entry is written as stored and its method set afterwards
        const bool raw = entry.rawMethod >= 0;
        const int method = raw ? 0 : entry.deflate ? Z_DEFLATED : 0;
        ok = ok && zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                           Z_DEFAULT_COMPRESSION, raw, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                           nullptr, 0, 0, static_cast<uLong>(entry.flags), 0)
                == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) == ZIP_OK;
        const auto* original = reinterpret_cast<const Bytef*>(entry.original.data());
        ok = ok && (raw ? zipCloseFileInZipRaw64(zip, entry.original.size(), crc32(0L, original, static_cast<uInt>(entry.original.size())))
                        : zipCloseFileInZip(zip)) == ZIP_OK;
    }
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    for (const TestZipEntry& entry : entries) {
        if (ok && entry.rawMethod > 0)
            ok = setTestZipMethod(path, entry.name, entry.rawMethod);
    }
    return ok;
}

/// The bytes in bzip2's format.
inline std::string bzip2Compressed(const std::string& bytes)
{
    std::string out(bytes.size() + bytes.size() / 100 + 600, '\0');
    unsigned size = static_cast<unsigned>(out.size());
    if (BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()), 9, 0, 0)
        != BZ_OK)
        return {};
    out.resize(size);
    return out;
}

