#pragma once

#include <set>

namespace NX3 {

/// Keeps observers (not owned) and calls them in address order. Removal during a
/// notification only marks the observer, so the pass neither calls it again nor
/// loses its place.
template <typename Observer>
class Observable {
public:
    virtual ~Observable() = default;

    void addObserver(Observer* observer)
    {
        removed.erase(observer);
        observers.insert(observer);
    }

    void removeObserver(Observer* observer) { removed.insert(observer); }

    /// Calls `function` with every live observer.
    template <typename Function>
    void notify(Function function)
    {
        purge();
        const std::set<Observer*> pass = observers;
        for (Observer* observer : pass) {
            if (!removed.contains(observer)) {
                function(observer);
            }
        }
    }

    bool hasObserver(Observer* observer) const { return observers.contains(observer) && !removed.contains(observer); }

private:
    void purge()
    {
        for (Observer* observer : removed) {
            observers.erase(observer);
        }
        removed.clear();
    }

    std::set<Observer*> observers;
    std::set<Observer*> removed;
};

} // namespace NX3
