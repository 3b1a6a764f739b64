#pragma once

// What the video screen and its playlist view build alike.

#include <cstdint>
#include <functional>
#include <string>

class BaseElement;
class EpisodeContainer;
class EpisodeContainerDelegate;
class View;

namespace VideoScreenParts {

constexpr int32_t kBackKey = 0;
constexpr int32_t kBackButton = 0;

/// A container below the screen's top cut, as tall as the rest of the screen; autoreleased, null when it cannot be
/// made.
EpisodeContainer* createScreenContainer(EpisodeContainerDelegate* delegate);
/// The `_screen` box's top-centre to the top cut's, in design units.
float containerTop();
/// The back key runs `onBack` unless the screen already has a handler for it.
void addBackKey(View* screen, const std::function<void()>& onBack);
/// The round back button in the screen corner.
BaseElement* createBackButton(View* screen);

/// The episode id the new-video popup asked to show; empty when none is pending. The request stays.
std::string pendingVideoLink();
void clearPendingVideoLink();

/// The language of the stored locale, empty when none is stored.
std::string currentLanguage();

} // namespace VideoScreenParts
