// Alone in its file and outside the unity batches: a program that defines the flag itself links no other
// definition, since nothing else would pull this file out of the library.
#include "game/shell/BuildSwitches.h"

#ifndef NX_ADS_FREE_BUILD
#define NX_ADS_FREE_BUILD 0
#endif

const unsigned char isAdsFreeBuildFlag = NX_ADS_FREE_BUILD;
