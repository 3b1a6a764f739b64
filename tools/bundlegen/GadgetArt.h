#pragma once

#include "Raster.h"

#include <string>

/// Paints the gadget layers it knows (pins, bindings, holders) into their quad, in premultiplied colour; `scale` is
/// 1 for the 640x960 set and 2 for the 1536x2048 one. False leaves the quad to the generic painter.
bool paintGadgetQuad(RgbaImage& image, const std::string& symbol, const std::string& layer, const PixelRect& quad,
                     float scale);
