/*
 * Keeps a set of free ports and lends the lowest to each new playable; while the set is empty,
 * createPlayable returns null until a port is released.
 */
#include "nxkit/playcanvas/AbstractPlaycanvasManager.h"

namespace NX3::PlayCanvas {

AbstractPlaycanvasManager::AbstractPlaycanvasManager(std::shared_ptr<Services> services, std::set<uint16_t> ports)
    : HasServices(std::move(services))
    , freePorts(std::move(ports))
{
}

std::unique_ptr<IPlayable> AbstractPlaycanvasManager::createPlayable(FileSystemLocation location, const std::string& directory)
{
    if (freePorts.empty()) {
        return nullptr;
    }
    const uint16_t port = *freePorts.begin();
    freePorts.erase(freePorts.begin());
    return makePlayable(port, location, directory);
}

} // namespace NX3::PlayCanvas
