/*
 * Checks sales against their time windows and keeps the bought flag by unique id, and the window
 * of enableable sales by id, in the preferences, so that both outlast the sale objects.
 */
#include "game/store/StoreF2pSale.h"

#include "game/widgets/TimerElement.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

namespace {

ZString* boughtKey(int32_t uniqueId)
{
    return ZString::format("SALE_UNIQUE_ID_%1_BOUGHT", uniqueId);
}

// Id 4 with the edge "START" gives "HARDCODE_SALE_4_START".
ZString* windowKey(int32_t id, const char* edge)
{
    return ZString::format("HARDCODE_SALE_%1_%2", id, std::string(edge));
}

int64_t readWindow(int32_t id, const char* edge)
{
    Preferences* preferences = Preferences::instance;
    return preferences ? preferences->getLongLongForKey(windowKey(id, edge), 0) : 0;
}

} // namespace

StoreF2pRegularSale::StoreF2pRegularSale(SaleDef def)
    : def(std::move(def))
{
}

bool StoreF2pRegularSale::isRunning() const
{
    return isNowBetween(def.start, def.finish);
}

bool StoreF2pRegularSale::isBought() const
{
    Preferences* preferences = Preferences::instance;
    return preferences && preferences->getBooleanForKey(boughtKey(def.uniqueId), false);
}

void StoreF2pRegularSale::markBought()
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setBooleanForKey(true, boughtKey(def.uniqueId), false);
}

StoreF2pEnableableSale::StoreF2pEnableableSale(int32_t id, SaleDef def)
    : StoreF2pRegularSale(std::move(def))
    , id(id)
{
    // The plain name def is the parameter here, already moved from, so this-> is needed to reach
    // the member. The stored window replaces the one passed in.
    this->def.start = readWindow(id, "START");
    this->def.finish = readWindow(id, "FINISH");
}

void StoreF2pEnableableSale::enable(int64_t start, int64_t finish)
{
    if (Preferences* preferences = Preferences::instance) {
        preferences->setLongLongForKey(start, windowKey(id, "START"), false);
        preferences->setLongLongForKey(finish, windowKey(id, "FINISH"), false);
    }
    // Applies to this object even without preferences; another sale object of the same id reads
    // the stored window only when it is constructed.
    def.start = start;
    def.finish = finish;
}
