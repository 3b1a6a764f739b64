#pragma once

#include "nxkit/core/RGBAColor.h"

class RectangleElement;

/// A filled rectangle of the colour and size, autoreleased: the plain shapes the developer screens are made of.
RectangleElement* createFilledBox(RGBAColor colour, float width, float height);
