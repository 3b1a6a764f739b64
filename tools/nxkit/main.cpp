// Self-check driver: starts the early services the way the application does,
// runs a few frames through the event bus and prints what each step did.
#include "game/shell/EarlyServices.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/EventBusScheduler.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IScheduler.h"
#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/JsonValue.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Md5.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include <cstdio>
#include <string>

namespace {

const char kTag[] = "SelfCheck";

void checkStrings()
{
    // Placeholders are numbered from 1 in argument order, so this should log "2 + 3 = 5".
    ZString* text = ZString::format("%1 + %2 = %3", 2, 3, 5);
    NX3::log(NX3::LogLevel::Info, kTag, "string: %1", text->getUtf8String());
    const std::string data = "Snip the rope, catch three stars";
    // The length comes from size(), so the digest covers the 32 characters and not the terminating
    // null.
    NX3::log(NX3::LogLevel::Info, kTag, "md5: %1",
             md5HexDigest(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    JsonValue value = JsonValue::parse("{\"levels\":[1,2,3],\"name\":\"box\"}");
    NX3::log(NX3::LogLevel::Info, kTag, "json: %1", value.toString());
}

void runFrames(const std::shared_ptr<NX3::Services>& services)
{
    NX2::initScheduler(services);
    auto bus = services->get<NX3::EventBus>();
    int scheduled = 0;
    // The callback writes to a local by reference, so it must not run after this function returns;
    // job stays in scope across the whole loop.
    NX3::Subscription job = services->get<NX3::IScheduler>()->schedule([&] { ++scheduled; }, 0.001f);
    bool mainHop = false;
    auto manager = services->get<NX3::IThreadManager>();
    auto task = manager->addTask(NX3::ThreadType::Worker, [] {});
    task->then(NX3::ThreadType::Main, [&] { mainHop = true; });
    // Waits before the first frame is posted, so the worker part has had time to finish when the
    // loop starts.
    task->waitFor(10000);
    for (int frame = 0; frame < 3; ++frame) {
        bus->post(NX3::Events::ApplicationWillRunFrame{});
        ZAutoreleasePool::drain();
        // The frame time is a fixed 1/60 rather than a measured one; three frames add up to 0.05.
        bus->post(NX3::Events::ApplicationDidRunFrame{1.0f / 60.0f});
    }
    NX3::log(NX3::LogLevel::Info, kTag, "frames: 3, scheduled runs: %1, worker result on main thread: %2",
             scheduled, mainHop ? "yes" : "no");
}

} // namespace

int main()
{
    auto services = std::make_shared<NX3::Services>();
    NX2::initEarlyServices(services);
    checkStrings();
    runFrames(services);
    // runFrames has returned by now, so its local bus, manager, task and subscription handles are
    // already gone.
    services->releaseAll();
    std::puts("nxkit self-check done");
    return 0;
}
