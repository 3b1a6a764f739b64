#pragma once

#include <string>
#include <vector>

namespace NX3::Host {

/// What the scripted web player's page does once loaded, and the device it pretends to be.
/// Text form, one setting or step a line ("#" starts a comment):
///   system-version <number>          the system version the player reads (9.3)
///   webkit yes|no                    whether the WebKit view class exists (yes)
///   <seconds> message <name> [data]  the page calls the bridge handler of that name
///   <seconds> navigation finished|failed
struct WebPlayerScript {
    struct Step {
        enum class Kind { Message, NavigationFinished, NavigationFailed };
        double seconds = 0.0;
        Kind kind = Kind::Message;
        std::string name;
        std::string data;
    };

    float systemVersion = 9.3f;
    bool hasWebKitView = true;
    /// In the order written; each runs its seconds after the load.
    std::vector<Step> steps;
};

/// Lines that do not fit are skipped with a log line.
WebPlayerScript parseWebPlayerScript(const std::string& text);

/// The committed default: ready at 0.5 s, playing at 1 s, ended at 3 s.
const char* defaultWebPlayerScriptText();

/// The script every scripted web view loads; the default until one is set.
const WebPlayerScript& currentWebPlayerScript();
void setWebPlayerScript(const WebPlayerScript& script);

} // namespace NX3::Host
