#pragma once

#include <zip.h>

#include <cstdio>
#include <string>
#include <vector>

/// One entry of an archive written by a test.
struct TestZipEntry {
    std::string name;
    std::string bytes;
    bool deflate = true;
};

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
        const int method = entry.deflate ? Z_DEFLATED : 0;
        ok = ok && zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
