#pragma once

#include <set>

/// An object that is no element but needs the frame time.
class UpdateTickProviderListener {
public:
    virtual ~UpdateTickProviderListener() = default;
    virtual void update(float dt) = 0;
};

/// The process-wide registry of update-tick listeners; it does not own them. The root controller ticks it once
/// a frame. Main thread only.
namespace UpdateTickProvider {

/// Ordered by pointer value; created on the first call.
std::set<UpdateTickProviderListener*>& getListeners();
/// A listener already present stays once.
void addListener(UpdateTickProviderListener* listener);
/// Whether it was present.
bool removeListener(UpdateTickProviderListener* listener);
/// Updates the listeners registered when the tick began, skipping any removed since.
void tick(float dt);

} // namespace UpdateTickProvider
