#pragma once

// The caption buttons live with the other button builders; this name stays for the screens that include it.
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
