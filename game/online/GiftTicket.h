#pragma once

#include "nxkit/core/ZArray.h"

class ZString;

/// The time ticket of the gift taken last, shared by the daily gift and the spin.
extern const char* const kGiftTicketKey;

/// "gift_time_ticket=" and the stored ticket, percent-encoded; an empty list without a ticket.
ZArray<ZString>* giftTicketParameters();
