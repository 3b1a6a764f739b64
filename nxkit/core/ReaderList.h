#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace NX3 {

/// The readers of one kind of file (fonts, images) registered as a service;
/// any thread may add or read under the list's own mutex.
template <typename Reader>
class ReaderList {
public:
    void add(std::shared_ptr<Reader> reader)
    {
        std::lock_guard<std::mutex> lock(mutex);
        readers.push_back(std::move(reader));
    }

    /// A copy taken under the lock, so the caller can walk it freely.
    std::vector<std::shared_ptr<Reader>> snapshot() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return readers;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Reader>> readers;
};

} // namespace NX3
