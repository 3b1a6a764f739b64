#include "game/shell/BuildSwitches.h"

// this binary is the ads-free edition: the library's own definition of the flag is never linked
const unsigned char isAdsFreeBuildFlag = 1;
