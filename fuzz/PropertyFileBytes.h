#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

/// A property store file around a payload, with the length and checksum it must have, so a target's input
/// reaches the value parser instead of stopping at the checksum.
inline std::string propertyFileAround(const std::string& payload)
{
    std::string file = "NXPS";
    file.push_back('\x01');
    const uint32_t fields[] = {static_cast<uint32_t>(payload.size()),
                               static_cast<uint32_t>(crc32_z(0L, reinterpret_cast<const Bytef*>(payload.data()), payload.size()))};
    for (uint32_t field : fields) {
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<char>((field >> (8 * i)) & 0xFF));
    }
    return file + payload;
}
