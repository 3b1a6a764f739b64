#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

/// Takes the write permission off a folder while alive, so nothing can be made or
/// renamed in it; gives it back on `restore` or at the end, so the folder can be
/// cleaned up. Root writes whatever the mode says: `stopsWrites` tells.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                   std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
    }
    ~ReadOnlyFolder() { restore(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    void restore()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                     ignored);
    }

    /// Probed, not guessed from the user id: a file made here means the mode is not enforced.
    bool stopsWrites() const
    {
        const std::string probe = (m_folder / "write-probe").string();
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    std::filesystem::path m_folder;
};
