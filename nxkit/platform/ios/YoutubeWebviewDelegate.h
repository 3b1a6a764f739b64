#pragma once

#include <cstdint>
#include <string>

/// Turns the navigation of the video page into notices for the proxy's delegate.
class YoutubeWebviewDelegate {
public:
    explicit YoutubeWebviewDelegate(int32_t episode) : episode(episode) {}

    /// Pages load; "callback://" addresses are refused and reported: "callback://playing"
    /// as playing, "callback://ended" as ended, others to no one.
    bool shouldStartLoadWithRequest(const std::string& url);
    void webViewDidFinishLoad();
    /// Reports the failure, then the proxy stops.
    void didFailLoadWithError();

    int32_t episode = 0;
};
