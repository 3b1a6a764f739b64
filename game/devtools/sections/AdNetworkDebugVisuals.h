#pragma once

#include "nxad/AdFormat.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class BaseElement;

namespace nxad {
class AdNetworkDebugSettings;
class InterstitialSystem;
} // namespace nxad

/// Makes an autoreleased element showing a text.
using DebugLabelMaker = std::function<BaseElement*(const std::string&)>;
/// Interstitial systems by display name; rows follow the names' order.
using DebugInterstitialSystems = std::map<std::string, std::shared_ptr<nxad::InterstitialSystem>>;

/// The ad networks' debug panel: an "ALL" row (only with a label maker), one row per registered
/// network sorted by name, whose format cells turn the format off and on when tapped and blink
/// while a request runs, then one readiness row per interstitial system. Autoreleased, design
/// width wide and as high as its rows. Main thread.
BaseElement* createAdNetworkDebugVisuals(const DebugLabelMaker& labelMaker, const DebugInterstitialSystems& systems);

/// One network's row; `total` letters the cells ("I", "N", "B").
BaseElement* createNetworkVisuals(
    const std::shared_ptr<nxad::AdNetworkDebugSettings>& settings, const DebugLabelMaker& labelMaker, bool total);
/// Makes the coloured cell live: a tap flips the format, a 0.1 s poll follows the settings.
void createElementVisuals(
    const std::shared_ptr<nxad::AdNetworkDebugSettings>& settings, nxad::AdFormat format, BaseElement* cell);
/// A system's readiness row: its name and a green or red bar, polled every 0.1 s.
BaseElement* createInterstitialVisuals(const std::string& name,
    const std::shared_ptr<nxad::InterstitialSystem>& system, const DebugLabelMaker& labelMaker);
