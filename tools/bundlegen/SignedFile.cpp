/*
 * Turns a payload into a file headed by a digest that depends on a key. signFile reads both inputs
 * whole, trims the key, lets signedFile build the text and writes it in binary, stopping at the
 * first failure.
 */
#include "SignedFile.h"

#include "nxkit/core/Md5.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

bool readAll(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "bundlegen: cannot read %s\n", path.c_str());
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

} // namespace

std::string signedFile(const std::string& key, const std::string& payload)
{
    const std::string text = key + payload;
    return "[" + md5HexDigest(reinterpret_cast<const uint8_t*>(text.data()), text.size()) + "]\n" + payload;
}

bool signFile(const std::string& keyPath, const std::string& payloadPath, const std::string& outPath)
{
    std::string key, payload;
    if (!readAll(keyPath, key) || !readAll(payloadPath, payload))
        return false;
    // Each trailing CR and LF goes, since one left over would change the digest.
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r'))
        key.pop_back();
    if (key.empty()) {
        std::fprintf(stderr, "bundlegen: the key file %s is empty\n", keyPath.c_str());
        return false;
    }
    const std::string file = signedFile(key, payload);
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // Closing flushes the buffer, so a late write error shows in the stream state tested next.
    out.close();
    if (!out) {
        std::fprintf(stderr, "bundlegen: cannot write %s\n", outPath.c_str());
        return false;
    }
    return true;
}
