#pragma once

class VideoController;

/// Stand-in of the web video player on a video controller: inert.
class WebPlayer {
public:
    explicit WebPlayer(VideoController* owner) : controller(owner) { }
    VideoController* getController() const { return controller; }

private:
    VideoController* controller = nullptr;
};
