#include "nxkit/core/BackgroundWork.h"

#include "nxkit/core/WorkCount.h"

namespace NX3 {

namespace {

WorkCount& heldWork()
{
    // never destroyed: a detached thread may end its work while the process's statics go
    static auto* work = new WorkCount();
    return *work;
}

} // namespace

BackgroundWork::BackgroundWork()
{
    heldWork().begin();
}

BackgroundWork::~BackgroundWork()
{
    heldWork().end();
}

bool BackgroundWork::waitUntilIdle(double seconds)
{
    return heldWork().waitForNone(seconds);
}

} // namespace NX3
