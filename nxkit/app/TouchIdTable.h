#pragma once

#include <cstdint>
#include <map>

namespace NX {

/// Gives each platform finger a stable touch id: the first finger down gets 0,
/// further ones 1, 2, ...; ids are not reused while any finger is down and
/// numbering restarts when all are up. Main thread only.
class TouchIdTable {
public:
    /// The finger's id, given a new one when it is not known yet.
    int32_t began(int64_t finger);
    /// The finger's id, or -1 for a finger never seen (or forgotten).
    int32_t find(int64_t finger) const;
    /// The finger's id and forgets it; -1 for an unknown finger.
    int32_t ended(int64_t finger);
    /// Forgets every finger; their later events are ignored.
    void cancelAll();
    bool empty() const { return ids.empty(); }

private:
    std::map<int64_t, int32_t> ids;
    int32_t nextId = 0;
};

} // namespace NX
