/*
 * Passes a line to the log service registered at that moment.
 */
#include "nxkit/ui/IUiLog.h"

#include "nxkit/core/Services.h"

void IUiLog::post(const std::string& line)
{
    if (std::shared_ptr<IUiLog> log = NX3::Services::instance()->get<IUiLog>())
        log->write(line);
}
