#include "nxkit/core/Services.h"

#include <algorithm>
#include <utility>

namespace NX3 {

std::shared_ptr<Services> Services::instance()
{
    static const std::shared_ptr<Services> services = std::make_shared<Services>();
    return services;
}

Services::~Services()
{
    registrationOrder.clear();
    while (!holders.empty()) {
        // taken out first, so a service that looks others up while it dies sees a consistent vector
        std::shared_ptr<GenericCustomServiceHolder> last = std::move(holders.back());
        holders.pop_back();
    }
}

void Services::place(uint32_t index, std::shared_ptr<GenericCustomServiceHolder> holder)
{
    if (index >= holders.size()) {
        holders.resize(index + 1);
    }
    if (std::find(registrationOrder.begin(), registrationOrder.end(), index) == registrationOrder.end()) {
        registrationOrder.push_back(index);
    }
    std::shared_ptr<GenericCustomServiceHolder> old = std::exchange(holders[index], std::move(holder));
}

void Services::releaseAll()
{
    // by position: a dying service may still register another, which grows both vectors
    for (size_t i = registrationOrder.size(); i-- > 0;) {
        // emptied before the holder dies, so the dying service is no longer found
        std::shared_ptr<GenericCustomServiceHolder> holder = std::move(holders[registrationOrder[i]]);
    }
}

} // namespace NX3
