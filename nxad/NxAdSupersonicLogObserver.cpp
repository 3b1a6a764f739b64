/*
 * Passes the mediation SDK's log lines to the program's log, turning the numeric level into a
 * LogLevel and the numeric tag into a fixed-width name.
 */
#include "nxad/NxAdSupersonicLogObserver.h"

#include "nxkit/core/Log.h"

namespace nxad {

namespace {

// Numbers outside 1 to 4, zero and negatives included, become Debug, so an unfamiliar level is
// still logged.
NX3::LogLevel levelOf(int32_t sdkLevel)
{
    switch (sdkLevel) {
    case 1:
        return NX3::LogLevel::Info;
    case 2:
        return NX3::LogLevel::Warning;
    case 3:
    case 4:
        return NX3::LogLevel::Error;
    default:
        return NX3::LogLevel::Debug;
    }
}

// padded to one width so the SDK's lines align
const char* tagName(int32_t sdkTag)
{
    static const char* const names[] = {"Supersonic API     ", "Supersonic Delegate", "Adapter API        ",
        "Adapter Delegate   ", "Network            ", "Native             ", "Internal           "};
    // The tag is signed, so both ends are checked: 6 gives the last name, while 7 and -1 give the
    // unknown one.
    if (sdkTag < 0 || sdkTag >= static_cast<int32_t>(std::size(names))) {
        return "Unknown            ";
    }
    return names[sdkTag];
}

} // namespace

NxAdSupersonicLogObserver* NxAdSupersonicLogObserver::instance()
{
    static NxAdSupersonicLogObserver* observer = new NxAdSupersonicLogObserver();
    return observer;
}

void NxAdSupersonicLogObserver::sendLog(const std::string& message, int32_t level, int32_t tag)
{
    NX3::log(levelOf(level), "Supersonic", "%1: %2", std::string(tagName(tag)), message);
}

} // namespace nxad
