#pragma once

#include <cstdint>

class BaseElement;
class ButtonDelegate;
class MissionSponsor;
class VBox;
class ZString;

/// Pieces the missions popup and the mission-completed popup share.
namespace MissionPopupParts {

/// Place codes of the sponsor's analytics events.
enum SponsorPlace : int32_t { MissionPopup = 5, MissionComplete = 6 };

/// The button id the sponsor banner reports through its popup.
constexpr int32_t kSponsorBannerButton = 77;

/// The mission sponsors' current sponsor with its pack ready, ads on; null otherwise.
MissionSponsor* readySponsor();
/// The popup's column: width of the frame's middle less 60, centred, gap 10.
VBox* createContent();
/// The content's width.
float contentWidth();
/// Where the content's top sits below the frame's top: the frame's green text line less 30.
float contentTop();
/// A picture of the sponsor's pack, anchored top centre, whose touch reports `kSponsorBannerButton` to the
/// popup; null when the pack lacks it.
BaseElement* createSponsorBanner(MissionSponsor* sponsor, const char* picture, ButtonDelegate* popup);
/// Opens the link (http and https only) and posts the pressed event for the place.
void openSponsorLink(const ZString* link, int32_t place, int32_t campaignId);
/// Posts the shown event for the place.
void postSponsorShown(int32_t place, int32_t campaignId);
/// The menu string in the current language; empty when it is missing.
ZString* localized(int32_t index);
/// A mission's description on its row: left aligned, fitted to the row's text marker, in the rows' blue.
BaseElement* createDescription(ZString* text);

} // namespace MissionPopupParts
