/*
 * Supplies the step of AbstractPlaycanvasManager that builds a playable: each call makes an
 * IosPlayable for the given port and folder, sized by the width and height fixed at construction.
 */
#include "nxkit/playcanvas/IosPlaycanvasManager.h"

#include "nxkit/playcanvas/IosPlayable.h"

namespace NX3::PlayCanvas {

IosPlaycanvasManager::IosPlaycanvasManager(std::shared_ptr<Services> services, std::set<uint16_t> ports, float width, float height)
    : AbstractPlaycanvasManager(std::move(services), std::move(ports))
    , m_width(width)
    , m_height(height)
{
}

std::unique_ptr<IPlayable> IosPlaycanvasManager::makePlayable(uint16_t port, FileSystemLocation location, const std::string& directory)
{
    return std::make_unique<IosPlayable>(*this, port, location, directory, m_width, m_height);
}

} // namespace NX3::PlayCanvas
