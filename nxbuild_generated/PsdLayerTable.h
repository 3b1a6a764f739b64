#pragma once

#include "nxkit/core/ResourceId.h"

#include <string>
#include <unordered_map>

/// Layer path ("halvo_logo.psd/logo_steam") → the id of the atlas quad cut from that layer.
extern const std::unordered_map<std::string, ResourceId> PsdLayerTable;
