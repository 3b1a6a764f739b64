// Feeds arbitrary bytes to the fake store as its catalogue (nxapp --fake-store), then as the
// queue file an earlier run left: whatever the text, the store is built, answers a products
// request, a payment and a restore, and a restore never gives back a product the catalogue
// marks consumable.
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/FakeStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class Observer : public NX3::Host::IStoreObserver {
public:
    explicit Observer(const FakeStore& store) : store(store) { }
    void updatedTransactions(const std::vector<NX3::Host::StoreTransaction>& transactions) override
    {
        for (const NX3::Host::StoreTransaction& transaction : transactions) {
            if (transaction.state == NX3::Host::StoreTransactionState::Restored && store.isConsumable(transaction.productId)) {
                std::fprintf(stderr, "fake store invariant broken: a consumable came back from a restore\n");
                std::abort();
            }
        }
    }
    void restoreFinished() override {}
    void restoreFailed(const std::optional<NX3::Host::StoreError>&) override {}
    bool shouldAddStorePayment(const std::string&, const NX3::Host::StoreProduct&) override { return true; }
    void productsReceived(const std::vector<NX3::Host::StoreProduct>&) override {}
    void productsRequestFailed(const std::optional<NX3::Host::StoreError>&) override {}
    const FakeStore& store;
};

} // namespace

namespace {

void exercise(const std::string& catalogue)
{
    FakeStore store(catalogue);
    Observer observer(store);
    store.addObserver(&observer);
    store.requestProducts({"fuzz.consumable", "coins1", ""}, &observer);
    store.addPayment("coins1");
    store.startStorePayment("hat2");
    store.restoreCompletedTransactions();
    store.deliver();
    store.removeObserver(&observer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // a catalogue's queue is written in the data folder: never the real home's, and none left from the last input
    const char* home = std::getenv("NXKIT_HOME");
    if (!home || !*home)
        setenv("NXKIT_HOME", (std::filesystem::temp_directory_path() / "fake_store_catalogue_fuzz").c_str(), 1);
    std::filesystem::remove_all(NX3::applicationDataFolder());
    const std::string text(reinterpret_cast<const char*>(data), size);
    exercise(text);
    NX3::Host::writeFileAtomically(NX3::applicationDataFolder() + "/fuzz-queue.json", text);
    exercise(R"({"products": [{"id": "hat2"}], "queue": "fuzz-queue.json"})");
    return 0;
}
