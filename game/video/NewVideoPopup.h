#pragma once

#include <functional>
#include <string>

class View;

/// Told when the player accepts the new-video popup.
class NewVideoPopupDelegate {
public:
    virtual ~NewVideoPopupDelegate() = default;
    /// The video the popup offered.
    virtual void onNewVideoAccepted(const std::string& videoId) = 0;
};

/// The video channel's new-video popup. The channel's list of videos is not read here yet, so it never finds an
/// unseen one: the first call ever only marks that it ran, later ones show nothing unless `findUnseenVideo` says.
namespace NewVideoPopup {

/// Whether a popup showed.
bool showIfNeeded(View* parent, NewVideoPopupDelegate* delegate);
/// The id of a video the player has not seen, empty for none; tests set it.
inline std::function<std::string()> findUnseenVideo;

} // namespace NewVideoPopup
