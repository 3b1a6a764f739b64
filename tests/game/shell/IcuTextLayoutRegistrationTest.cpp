#include "game/shell/FrameworkServices.h"

#include <gtest/gtest.h>

#include "nxkit/core/Services.h"
#include "nxkit/text/IcuTextLayoutEngine.h"
#include "tests/core/RecordingLogObserver.h"

namespace {

// No "icudt61l.dat" among the assets (there is no file system here), but the system's ICU has its data built in:
// the ICU engine takes the simple one's place, with no error logged (a distribution's ICU ships no data file).
TEST(IcuTextLayoutRegistration, BuiltInDataServesWithoutTheDataFile)
{
    auto services = std::make_shared<NX3::Services>();
    NX2::initTextLayoutEngine(services);
    RecordingLogObserver log;
    NX2::initIcuTextLayoutEngine(services);
    const auto engine = services->get<NX3::ITextLayoutEngine>();
    ASSERT_NE(engine, nullptr);
    EXPECT_NE(dynamic_cast<NX3::IcuTextLayoutEngine*>(engine.get()), nullptr);
    EXPECT_EQ(log.faults(), "");
}

} // namespace
