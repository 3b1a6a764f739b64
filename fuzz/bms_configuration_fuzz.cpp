// Feeder replies through the banner-management configuration and the readers of
// what it keeps; every banner it keeps is a valid one.
#include "nxkit/bms/DefaultConfiguration.h"
#include "nxkit/bms/GameParameter.h"
#include "nxkit/core/EventBus.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto services = std::make_shared<NX3::Services>();
    NX3::registerEventBus(services);
    NX3::Bms::DefaultConfiguration configuration(services);
    configuration.update(text);
    for (const auto& banner : configuration.banners()) {
        if (!banner->isValid())
            std::abort();
        banner->text("title");
        banner->isTextHidden("button");
    }
    for (int32_t parameter = 0; parameter <= 7; ++parameter) {
        NX3::Bms::bmsGameParameterInt(configuration, static_cast<NX3::Bms::GameParameter>(parameter), 1);
        NX3::Bms::bmsGameParameterBool(configuration, static_cast<NX3::Bms::GameParameter>(parameter), true);
    }
    return 0;
}
