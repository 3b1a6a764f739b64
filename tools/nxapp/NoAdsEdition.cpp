// The no-ads program's edition: its own definition of the ads-free flag, so the library's is not linked.
#include "game/shell/BuildSwitches.h"

const unsigned char isAdsFreeBuildFlag = 1;
