/*
 * Wraps a key press in an event and posts it.
 */
#include "nxkit/platform/host/VolumeKeys.h"

#include "nxkit/core/EventBus.h"

namespace NX3::Host {

void postVolumeKey(bool up)
{
    getEventBus()->post(VolumeKeyPressed{up});
}

} // namespace NX3::Host
