#pragma once

#include "nxad/Provider.h"

#include <functional>

namespace nxad {

/// Asks the wrapped provider only while `condition` holds at the start of a request;
/// otherwise the request fails at once.
template <typename T>
class ProviderWithCondition : public Provider<T>, public Requester<T> {
public:
    ProviderWithCondition(std::unique_ptr<Provider<T>> wrapped, std::function<bool()> condition)
        : wrapped(std::move(wrapped))
        , condition(std::move(condition))
    {
    }

    ~ProviderWithCondition() override
    {
        // Taken out first: aborting the served load starts the next queued one, which
        // must fail here instead of queueing on a provider that is going away.
        std::unique_ptr<Provider<T>> inner = std::move(wrapped);
        inner->removeRequester(this);
        condition = nullptr;
        inner.reset();
    }

    void setDescription(NX3::Any description) override { wrapped->setDescription(std::move(description)); }
    NX3::Any& getDescription() override { return wrapped->getDescription(); }

    void onReceived(std::unique_ptr<T>& object) override { this->deliver(std::move(object)); }
    void onFailed() override { this->fail(); }

protected:
    void startRequest() override
    {
        if (wrapped && condition()) {
            wrapped->request(this);
        } else {
            this->fail();
        }
    }

    void abortRequest() override
    {
        if (wrapped) {
            wrapped->cancelRequest(this);
        }
    }

private:
    std::unique_ptr<Provider<T>> wrapped;
    std::function<bool()> condition;
};

} // namespace nxad
