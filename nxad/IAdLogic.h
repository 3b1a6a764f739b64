#pragma once

#include "nxad/AdEvent.h"

#include <functional>
#include <map>

namespace nxad {

/// Decides from game events whether an ad is due; the product registers one handler
/// per action and the logic calls them.
template <typename Event, typename Action>
class IAdLogic {
public:
    enum HandleResult : int32_t {
        Performed = 0,
        NotPerformed = 1,
    };
    using Handler = std::function<HandleResult()>;

    virtual ~IAdLogic() = default;
    /// The action performed for `event`, or the "nothing" action.
    virtual Action handle(Event event) = 0;

    /// Replaces the handler of `action`.
    void setHandler(Action action, Handler handler) { handlers[action] = std::move(handler); }

    /// Runs the handler of `action`; an absent or empty one did not perform.
    HandleResult performAction(Action action)
    {
        const auto it = handlers.find(action);
        if (it == handlers.end() || !it->second) {
            return NotPerformed;
        }
        return it->second();
    }

private:
    // keys ordered as signed integers, which the enumerations' underlying type gives
    std::map<Action, Handler> handlers;
};

/// Base of the product's ad logics.
class MokAdLogic : public IAdLogic<AdEvent, AdAction> {
};

} // namespace nxad
