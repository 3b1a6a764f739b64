/*
 * Keeps one random identifier in a file and serves it from memory after the first request. getUUID
 * calls loadOrCreate once, which reads the file and accepts its content only if isUUIDText does;
 * otherwise it makes a new identifier and writes it over the old content. The file holds the 36
 * characters alone, so even an added newline makes the identifier be replaced.
 */
#include "nxkit/platform/ios/DeviceUUID.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kFileName[] = "device-id";
constexpr size_t kUUIDLength = 36;

// The positions count characters of the finished text, hyphens included, so building and checking
// can share them.
bool isHyphenPosition(size_t index)
{
    return index == 8 || index == 13 || index == 18 || index == 23;
}

void fillRandom(std::array<uint8_t, 16>& bytes)
{
    // The source is called once per byte, 16 times for an identifier, and the top eight bits of
    // each value are used.
    if (DeviceUUID::randomSource) {
        for (auto& byte : bytes)
            byte = static_cast<uint8_t>(DeviceUUID::randomSource() >> 24);
        return;
    }
    int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // A failed or short read falls through to random_device, which then overwrites all 16
        // bytes.
        ssize_t got = read(fd, bytes.data(), bytes.size());
        close(fd);
        if (got == static_cast<ssize_t>(bytes.size()))
            return;
    }
    // without /dev/urandom the identifier is still unique enough for one device
    std::random_device device;
    for (auto& byte : bytes)
        byte = static_cast<uint8_t>(device());
}

std::string readIdentifier(const std::string& path)
{
    // O_NOFOLLOW makes the open fail when the path itself is a symbolic link; that counts as a
    // missing file.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {};
    // The extra byte exposes a longer file: it reads 37 bytes and is refused instead of being cut
    // to a valid-looking text.
    char buffer[kUUIDLength + 1];
    ssize_t got = read(fd, buffer, sizeof buffer);
    close(fd);
    if (got != static_cast<ssize_t>(kUUIDLength))
        return {};
    return std::string(buffer, kUUIDLength);
}

bool writeIdentifier(const std::string& path, const std::string& text)
{
    if (!NX3::FileSystemHelpers::createParentDirectories(path))
        return false;
    // owner-only: the identifier ties server records to this device
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // The mode given to open applies only to a file it creates; this also narrows the mode of an
    // existing one.
    fchmod(fd, 0600);
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close stands first so that it runs after a failed write too, and its own error counts as a
    // failure.
    return close(fd) == 0 && ok;
}

} // namespace

const std::string& DeviceUUID::getUUID()
{
    // The static is initialised by the first call, so a later change of the data folder or of
    // randomSource has no effect on it.
    static const std::string uuid =
        loadOrCreate(NX3::FileSystemHelpers::appendPath(NX3::applicationDataFolder(), kFileName));
    return uuid;
}

std::string DeviceUUID::createNewUUID()
{
    std::array<uint8_t, 16> bytes;
    fillRandom(bytes);
    // The high half of byte 6 becomes the version digit 4 (0xAB turns into 0x4B). The top two bits
    // of byte 8 become binary 10, the variant, so 0xFF turns into 0xBF.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // After four bytes the text has 8 characters and gets its first hyphen; two more bytes
        // bring it from 9 to 13, the next position.
        if (isHyphenPosition(text.size()))
            text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::string DeviceUUID::loadOrCreate(const std::string& path)
{
    std::string stored = readIdentifier(path);
    if (isUUIDText(stored))
        return stored;
    std::string created = createNewUUID();
    if (!writeIdentifier(path, created))
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::DeviceInfo, "cannot store the device identifier in %1: %2", path,
            NX3::FileSystemHelpers::errorText(errno));
    return created;
}

bool DeviceUUID::isUUIDText(const std::string& text)
{
    if (text.size() != kUUIDLength)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool ok = isHyphenPosition(i) ? c == '-' : ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
        if (!ok)
            return false;
    }
    return true;
}
