#pragma once

#include <string>

/// Feeder ids name cache files, fill the badge preference strings and go into
/// addresses, so only plain ones are taken.
namespace FeederIds {

/// `[A-Za-z0-9._-]{1,128}`, not starting with a dot: feeder video, playlist, image and pack ids.
bool isValidFeederId(const std::string& id);
/// `[A-Za-z0-9_-]{1,64}`: an episode id on the video service.
bool isValidVideoServiceId(const std::string& id);

} // namespace FeederIds
