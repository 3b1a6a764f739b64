#include "game/progression/missions/MissionGameReports.h"

#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionTypes.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/GameReports.h"
#include "nxkit/core/EventBus.h"

#include <cstdint>
#include <memory>

namespace {

using namespace Events::Game;

void tellMissions(int32_t code, int64_t id, int32_t amount)
{
    MissionManager::instance()->onGameEvent(code, Missions::EventArgInt(id, amount));
}

void tellMissions(int32_t code)
{
    MissionManager::instance()->onGameEvent(code, 1);
}

template <typename E>
void listenForMissions(NX3::EventBus& bus, void (*handler)(const E&))
{
    // for as long as the bus lives: the missions never stop counting
    bus.subscribeVoid<E>(handler).detach();
}

void subscribeMissions(NX3::EventBus& bus)
{
    listenForMissions<BalloonPopped>(bus, [](const BalloonPopped& e) { tellMissions(Missions::BalloonPopped, e.objectId, 1); });
    listenForMissions<BalloonAdded>(bus, [](const BalloonAdded&) { tellMissions(Missions::BalloonAdded); });
    listenForMissions<FiveBalloonsOnCandy>(bus, [](const FiveBalloonsOnCandy&) { tellMissions(Missions::FiveBalloons); });
    listenForMissions<FruitTaken>(bus, [](const FruitTaken& e) {
        if (e.byCharacter)
            tellMissions(Missions::FruitToCharacter);
        if (e.fallen)
            tellMissions(Missions::FallenFruit);
    });
    listenForMissions<FruitCollected>(bus, [](const FruitCollected&) { tellMissions(Missions::FruitCollected); });
    listenForMissions<CharacterSwam>(bus, [](const CharacterSwam& e) {
        MissionManager::instance()->onGameEvent(Missions::Swimming, Missions::EventArgFloat(0, e.distance));
    });
    listenForMissions<CharacterReachedBottom>(bus, [](const CharacterReachedBottom&) { tellMissions(Missions::WaterBottom); });
    listenForMissions<CharacterFlewAway>(bus, [](const CharacterFlewAway&) { tellMissions(Missions::FlewAway); });
    listenForMissions<CharacterIntoWater>(bus, [](const CharacterIntoWater&) { tellMissions(Missions::IntoWater); });
    listenForMissions<CandyEaten>(bus, [](const CandyEaten& e) { tellMissions(Missions::CandyEaten, e.skin, 1); });
    listenForMissions<CandyEatenInAir>(bus, [](const CandyEatenInAir&) { tellMissions(Missions::FedInAir); });
    listenForMissions<PumpPushed>(bus, [](const PumpPushed& e) { tellMissions(Missions::PumpPushed, e.objectId, 1); });
    listenForMissions<TwoPumpsPushed>(bus, [](const TwoPumpsPushed&) { tellMissions(Missions::TwoPumps); });
    listenForMissions<StarTouchedByCharacter>(bus,
                                   [](const StarTouchedByCharacter& e) { tellMissions(Missions::StarByCharacter, e.objectId, 1); });
    listenForMissions<StarCollected>(bus, [](const StarCollected& e) {
        tellMissions(Missions::StarCollected, e.objectId, 1);
        if (e.moving)
            tellMissions(Missions::MovingStar, e.objectId, 1);
    });
    listenForMissions<TriggerPressed>(bus, [](const TriggerPressed& e) { tellMissions(Missions::TriggerActivated, e.objectId, 1); });
    listenForMissions<RopesCut>(bus, [](const RopesCut& e) { tellMissions(Missions::RopesCut, e.trace, e.count); });
    listenForMissions<ThreeRopesOneSwipe>(bus, [](const ThreeRopesOneSwipe&) { tellMissions(Missions::ThreeRopesOneSwipe); });
    listenForMissions<TeleportedWhileChewing>(bus, [](const TeleportedWhileChewing&) { tellMissions(Missions::TeleportChewing); });
    listenForMissions<Events::CoinsCredited>(bus, [](const Events::CoinsCredited& e) {
        MissionManager::instance()->onGameEvent(MissionManager::CollectMoney, e.amount);
    });
    listenForMissions<Events::CoinsSpending>(bus, [](const Events::CoinsSpending& e) {
        MissionManager::instance()->onGameEvent(MissionManager::ConsumeMoney, e.amount);
    });
}

} // namespace

namespace MissionGameReports {

void install()
{
    static std::weak_ptr<NX3::EventBus> subscribed;
    const std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus();
    if (subscribed.lock() == bus)
        return;
    subscribed = bus;
    subscribeMissions(*bus);
}

} // namespace MissionGameReports
