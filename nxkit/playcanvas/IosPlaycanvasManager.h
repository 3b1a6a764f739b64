#pragma once

#include "nxkit/playcanvas/AbstractPlaycanvasManager.h"

namespace NX3::PlayCanvas {

/// Makes playables shown in the platform's web view over the whole screen.
class IosPlaycanvasManager : public AbstractPlaycanvasManager {
public:
    /// The screen is width by height pixels.
    IosPlaycanvasManager(std::shared_ptr<Services> services, std::set<uint16_t> ports = {5001}, float width = 640.0f,
        float height = 960.0f);

protected:
    std::unique_ptr<IPlayable> makePlayable(uint16_t port, FileSystemLocation location, const std::string& directory) override;

private:
    float m_width = 0.0f;
    float m_height = 0.0f;
};

} // namespace NX3::PlayCanvas
