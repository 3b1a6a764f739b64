#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NX3 {

class LEFontInstance;

/// Consecutive stretches of a text, each shaped with one font: run i ends before code unit
/// getLimit(i) and starts where run i - 1 ends. The fonts are borrowed.
class FontRuns {
public:
    /// Index of the new run, or -1 when the limit does not grow.
    int32_t add(const LEFontInstance* font, int32_t limit);
    void reset() { runs.clear(); }
    int32_t getCount() const { return static_cast<int32_t>(runs.size()); }
    const LEFontInstance* getFont(int32_t run) const { return runs[static_cast<size_t>(run)].font; }
    int32_t getLimit(int32_t run) const { return runs[static_cast<size_t>(run)].limit; }
    /// End of the last run; 0 without runs.
    int32_t getLimit() const { return runs.empty() ? 0 : runs.back().limit; }

private:
    struct Run {
        const LEFontInstance* font = nullptr;
        int32_t limit = 0;
    };
    std::vector<Run> runs;
};

} // namespace NX3
