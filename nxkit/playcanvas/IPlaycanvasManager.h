#pragma once

#include "nxkit/core/FileSystemLocation.h"
#include "nxkit/playcanvas/IPlayable.h"

#include <memory>
#include <string>

namespace NX3::PlayCanvas {

/// Makes playables from unpacked pack folders.
class IPlaycanvasManager {
public:
    virtual ~IPlaycanvasManager() = default;
    /// Empty when no port is free.
    virtual std::unique_ptr<IPlayable> createPlayable(FileSystemLocation location, const std::string& directory) = 0;
};

} // namespace NX3::PlayCanvas
