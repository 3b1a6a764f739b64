/*
 * Reports an opened map gate, with its number, the way it was opened and, where known, the coins
 * paid.
 */
#include "game/analytics/AnalyticsEventNames.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

void AnalyticsSupervisor::onGatesOpened(
    int32_t gateNumber, const std::string& method, const std::string& type, int32_t coinsSpent)
{
    sendAnalyticsEvent(mok2::analytics::MAP_GATES_OPENED, [&](ZDictionary* parameters) {
        parameters->setObjectForKey(ZNumber::numberWithInt(gateNumber), ZString::createWithUtf8("gate_number"));
        parameters->setObjectForKey(ZString::createWithStdString(method), ZString::createWithUtf8("method"));
        parameters->setObjectForKey(ZString::createWithStdString(type), ZString::createWithUtf8("type"));
        // A negative amount leaves the parameter out, while 0 is still sent: -1 gives a report
        // without "currency_hard_spent", 0 gives one with the value 0.
        if (coinsSpent >= 0)
            parameters->setObjectForKey(
                ZNumber::numberWithInt(coinsSpent), ZString::createWithUtf8("currency_hard_spent"));
    });
}
