/*
 * Answers the ad code's questions about the host view, targeting and the child-directed flag by
 * looking each up at the moment of the call. A query first turns the weak locator into a strong
 * pointer and holds it until it returns, so the services cannot vanish halfway. A missing locator
 * or settings object is logged and answered with null, false or an empty value, so setServices has
 * to run before real answers come.
 */
#include "nxad/NxAdContext.h"

#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"

namespace nxad {

namespace {

const char kNxAdContextTag[] = "NxAdContext";

void logError(const char* message) { NX3::log(NX3::LogLevel::Error, kNxAdContextTag, message); }

Targeting buildTargeting(const std::shared_ptr<NX3::Services>& services)
{
    const auto settings = services->get<AdSettings>();
    if (!settings) {
        logError("AdSettings are absent in service locator.");
        return {};
    }
    return settings->targeting();
}

} // namespace

NxAdContext& NxAdContext::instance()
{
    // Allocated once and not deleted, so references handed out stay valid through process exit.
    static NxAdContext* context = new NxAdContext();
    return *context;
}

void NxAdContext::setServices(const std::shared_ptr<NX3::Services>& value) { services = value; }

std::shared_ptr<NX3::Services> NxAdContext::lockServices()
{
    std::shared_ptr<NX3::Services> locked = services.lock();
    if (!locked) {
        logError("Service locator is expired or hasn't been set yet.");
    }
    return locked;
}

NX3::PlatformObject NxAdContext::viewController()
{
    const auto locked = lockServices();
    if (!locked) {
        return nullptr;
    }
    const auto stuff = locked->get<NX3::IosStuff>();
    if (!stuff) {
        logError("IosStuff is absent in service locator.");
        return nullptr;
    }
    return stuff->getObject();
}

bool NxAdContext::isChildDirected()
{
    const auto locked = lockServices();
    if (!locked) {
        return false;
    }
    const auto settings = locked->get<AdSettings>();
    if (!settings) {
        logError("AdSettings is absent in service locator.");
        return false;
    }
    return settings->isChildDirected();
}

Targeting NxAdContext::customTargeting()
{
    const auto locked = lockServices();
    if (!locked) {
        return {};
    }
    const auto threads = locked->get<NX3::IThreadManager>();
    if (!threads || (threads->getCurrentThreadTypes() & NX3::kMainThreadTypes) != 0) {
        return buildTargeting(locked);
    }
    // the settings and their provider belong to the main thread
    Targeting result;
    // Capturing result by reference works only because wait() keeps this stack frame alive until
    // the task has run.
    threads->addTask(NX3::ThreadType::Main, [&result, locked] { result = buildTargeting(locked); })->wait();
    return result;
}

} // namespace nxad
