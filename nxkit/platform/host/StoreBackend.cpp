#include "nxkit/platform/host/StoreBackend.h"

#include "nxkit/core/Log.h"

namespace NX3::Host {

namespace {

// Built on first use, so it is ready even for a caller that runs during static initialization.
std::shared_ptr<IStoreBackend>& installed()
{
    static std::shared_ptr<IStoreBackend> backend = std::make_shared<NullStoreBackend>();
    return backend;
}

} // namespace

void NullStoreBackend::addPayment(const std::string& productId)
{
    log(LogLevel::Warning, LogTags::Billing, "No store on this platform: payment for %1 dropped.", productId);
}

void NullStoreBackend::restoreCompletedTransactions()
{
    log(LogLevel::Warning, LogTags::Billing, "No store on this platform: nothing to restore.");
}

std::shared_ptr<IStoreBackend> storeBackend()
{
    return installed();
}

void setStoreBackend(std::shared_ptr<IStoreBackend> backend)
{
    // Callers that already hold the former backend keep it alive and go on using it.
    installed() = backend ? std::move(backend) : std::make_shared<NullStoreBackend>();
}

} // namespace NX3::Host
