#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mok2::extralevels {

/// One extra-levels event: 15 levels of its own pack number.
class IEvent {
public:
    virtual ~IEvent() = default;
    /// The event's pack number, which is also its id.
    virtual int32_t getId() const = 0;
    virtual std::string getTitle() const = 0;
    int32_t getLevelsCount() const { return 15; }
};

namespace school {
class Event : public IEvent {
public:
    int32_t getId() const override { return 51; }
    std::string getTitle() const override { return "Back to School"; }
};
} // namespace school

namespace birthday {
class Event : public IEvent {
public:
    int32_t getId() const override { return 50; }
    std::string getTitle() const override { return "Gubbo Birthday"; }
};
} // namespace birthday

/// The extra-levels service: the school event, then the birthday event. Both are
/// over in this build, so no event is current unless a test makes one current.
class Manager {
public:
    Manager();

    /// Plain pointers to the events, in registration order.
    std::vector<IEvent*> getEvents() const;
    /// The running event, or null.
    IEvent* getCurrentEvent() const { return currentEvent; }

    /// Tests only: makes one of this manager's events current (null: none).
    void setCurrentEventForTesting(IEvent* event) { currentEvent = event; }

private:
    std::vector<std::shared_ptr<IEvent>> events;
    IEvent* currentEvent = nullptr;
};

} // namespace mok2::extralevels
