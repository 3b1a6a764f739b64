#pragma once

#include "game/video/IRemoteUrlLoaderDelegate.h"

#include <cstdint>
#include <string>

/// The feeder's playlist request: "/feeder/vps?app=&platform=&store=&d=".
class DefaultConfigLoaderDelegate : public IRemoteUrlLoaderDelegate {
public:
    DefaultConfigLoaderDelegate(const char* applicationName, const char* storeName);
    ZString* getUrl() override;

    /// The picture sizes the device wants, for a resource resolution class.
    static std::string getImageSizes(int32_t resolutionClass);

private:
    std::string applicationName;
    std::string storeName;
};
