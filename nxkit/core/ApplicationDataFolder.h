#pragma once

#include <string>

namespace NX3 {

/// The folder of the application's persistent data: $NXKIT_HOME/data when
/// NXKIT_HOME is set, else $XDG_DATA_HOME/nxkit (XDG_DATA_HOME defaulting to
/// ~/.local/share). Read from the environment on every call; not created here.
std::string applicationDataFolder();

/// The folder of caches and temporary files: $NXKIT_HOME/cache when NXKIT_HOME
/// is set, else $XDG_CACHE_HOME/nxkit (XDG_CACHE_HOME defaulting to ~/.cache).
std::string applicationCacheFolder();

/// The folder of the user's settings files: $NXKIT_HOME/config when NXKIT_HOME
/// is set, else $XDG_CONFIG_HOME/nxkit (XDG_CONFIG_HOME defaulting to ~/.config).
std::string applicationConfigFolder();

} // namespace NX3
