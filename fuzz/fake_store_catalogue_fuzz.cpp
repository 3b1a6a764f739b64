// Feeds arbitrary bytes to the fake store as its catalogue (nxapp --fake-store): whatever
// the text, the store is built, answers a products request, a payment and a restore, and
// a restore never gives back a product the catalogue marks consumable.
#include "nxkit/platform/host/FakeStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    FakeStore store(text);
    Observer observer(store);
    store.addObserver(&observer);
    store.requestProducts({"fuzz.consumable", "coins1", ""}, &observer);
    store.addPayment("coins1");
    store.startStorePayment("hat2");
    store.restoreCompletedTransactions();
    store.deliver();
    store.removeObserver(&observer);
    return 0;
}
