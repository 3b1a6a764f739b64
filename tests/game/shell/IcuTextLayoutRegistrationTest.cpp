#include "game/shell/FrameworkServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/IcuTextLayoutEngine.h"

namespace {

struct TextLog : NX3::ILogMessagesObserver {
    TextLog() { NX3::Log::instance().addObserver(this); }
    ~TextLog() override { NX3::Log::instance().removeObserver(this); }
    void onMessage(NX3::LogLevel, const std::string& tag, const std::string& message) override
    {
        if (tag == "Text") {
            messages.push_back(message);
        }
    }
    std::vector<std::string> messages;
};

// No "icudt61l.dat" among the assets (there is no file system here): the simple engine stays.
TEST(IcuTextLayoutRegistration, SimpleEngineStaysWithoutTheDataFile)
{
    auto services = std::make_shared<NX3::Services>();
    NX2::initTextLayoutEngine(services);
    TextLog log;
    NX2::initIcuTextLayoutEngine(services);
    const auto engine = services->get<NX3::ITextLayoutEngine>();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(dynamic_cast<NX3::IcuTextLayoutEngine*>(engine.get()), nullptr);
    EXPECT_NE(dynamic_cast<NX3::DumbTextLayoutEngine*>(engine.get()), nullptr);
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages.back(), "Unable to load ICU data file.");
}

} // namespace
