/*
 * Turns the stored gift ticket into a request parameter list, encoding the value so that a
 * character such as & in it cannot split the parameter.
 */
#include "game/online/GiftTicket.h"

#include "game/online/OnlinePrefs.h"
#include "game/online/QueryStringBuilder.h"
#include "nxkit/core/ZString.h"

const char* const kGiftTicketKey = "DAILY_SPIN_TICKET";

ZArray<ZString>* giftTicketParameters()
{
    ZArray<ZString>* parameters = ZArray<ZString>::create();
    const std::string ticket = OnlinePrefs::getString(kGiftTicketKey);
    if (!ticket.empty())
        parameters->addObject(ZString::createWithStdString("gift_time_ticket=" + percentEncode(ticket)));
    return parameters;
}
