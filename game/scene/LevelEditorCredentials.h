#pragma once

#include <string>

/// The level-editor server's login, an optional service of the service
/// locator: developer setups register it, the build carries none. Without it
/// requests go without authorization. Never logged.
struct LevelEditorCredentials {
    std::string user;
    std::string password;
};
