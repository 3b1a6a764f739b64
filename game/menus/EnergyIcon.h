#pragma once

#include "nxkit/core/ResourceId.h"

class BaseElement;

/// An energy picture over its glow, both centred in an element anchored at its parent's centre.
BaseElement* createEnergyIcon(ResourceId glow, float glowScale, ResourceId picture, float pictureScale);
