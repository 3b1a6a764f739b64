#include "nxkit/core/IosLogMessagesObserver.h"

#include <cstdio>

namespace NX3 {

void IosLogMessagesObserver::onMessage(LogLevel level, const std::string& tag, const std::string& message)
{
    const std::string line = Log::formatLine(level, tag, message, true);
    // one write per line keeps lines from different threads apart
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace NX3
