#pragma once

#include "nxkit/core/HasServices.h"
#include "nxkit/playcanvas/IPlaycanvasManager.h"

#include <cstdint>
#include <set>

namespace NX3::PlayCanvas {

/// Hands out loopback ports from its pool, one per living playable; the
/// platform half makes the playable itself.
class AbstractPlaycanvasManager : public IPlaycanvasManager, public HasServices {
public:
    /// Port 0 lets each playable's server take any free port.
    explicit AbstractPlaycanvasManager(std::shared_ptr<Services> services, std::set<uint16_t> ports = {5001});

    std::unique_ptr<IPlayable> createPlayable(FileSystemLocation location, const std::string& directory) override;

    /// Called by a playable as it goes.
    void releasePort(uint16_t port) { freePorts.insert(port); }
    const std::shared_ptr<Services>& getServices() const { return services; }

protected:
    virtual std::unique_ptr<IPlayable> makePlayable(uint16_t port, FileSystemLocation location, const std::string& directory) = 0;

private:
    std::set<uint16_t> freePorts;
};

} // namespace NX3::PlayCanvas
