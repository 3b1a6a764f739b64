#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "nxkit/core/TypeIndex.h"

namespace NX3 {

/// Service locator: at most one service per service type, found by the type's dense index.
/// Registration happens on the main thread during start-up; afterwards any thread may `get`.
class Services {
public:
    /// Type-erased holder of one registered service.
    class GenericCustomServiceHolder {
    public:
        virtual ~GenericCustomServiceHolder() = default;
        /// Drops the held service.
        virtual void reset() = 0;
    };

    /// Holder of the service registered for type T.
    template <typename T>
    class CustomServiceHolder : public GenericCustomServiceHolder {
    public:
        explicit CustomServiceHolder(std::shared_ptr<T> service)
            : service(std::move(service))
        {
        }
        void reset() override { service.reset(); }
        std::shared_ptr<T> service;
    };

    /// The process-wide locator, created on first use.
    static std::shared_ptr<Services> instance();

    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    /// Releases the holders from the highest type index down.
    virtual ~Services();

    /// Registers `service` for type T, replacing (and releasing) an earlier one; the type keeps
    /// the place of its first registration.
    template <typename T>
    void set(std::shared_ptr<T> service)
    {
        place(serviceTypeIndex<T>(), std::make_shared<CustomServiceHolder<T>>(std::move(service)));
    }

    /// The service registered for type T, or an empty pointer. Never creates anything.
    template <typename T>
    std::shared_ptr<T> get() const
    {
        const uint32_t index = serviceTypeIndex<T>();
        if (index >= holders.size() || !holders[index]) {
            return {};
        }
        return static_cast<const CustomServiceHolder<T>&>(*holders[index]).service;
    }

    /// Releases every service, the last registered first; `get` returns empty pointers afterwards.
    virtual void releaseAll();

    /// The service types' indices in the order of their first registration.
    const std::vector<uint32_t>& getRegistrationOrder() const { return registrationOrder; }

private:
    void place(uint32_t index, std::shared_ptr<GenericCustomServiceHolder> holder);

    std::vector<std::shared_ptr<GenericCustomServiceHolder>> holders;
    std::vector<uint32_t> registrationOrder;
};

} // namespace NX3
