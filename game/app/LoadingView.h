#pragma once

#include "game/app/AbstractLoadingView.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <vector>

class CroppedImage;
class FlashAnimation;

/// The loading picture: a character whose outline fills with the progress
/// under a "loading" caption; 0.5 s after 100 % the picture jumps (clip 1 of
/// the loading animation) with the closing sound, and its end finishes the view.
class LoadingView : public AbstractLoadingView, public TimelineDelegate {
public:
    static constexpr int32_t kPictureCount = 8;
    /// The developer setting's value that cycles through the met characters.
    static constexpr int32_t kCyclePictures = 8;

    /// Initialised and autoreleased.
    static LoadingView* create();
    LoadingView* init() override;

    void dealloc() override;
    const char* className() const override { return "LoadingView"; }
    void update(float delta) override;
    void setProgress(float percent) override;
    void reset() override;
    bool isFinished() override { return finished; }
    void finish() override { finished = true; }
    void timelineFinished(Timeline* timeline) override;

    /// The picture the next reset shows, from the met characters and the shown-last one.
    static int32_t choosePicture(const std::vector<int32_t>& charactersShown, int32_t setting, int32_t shownLast);
    int32_t getShownLast() const { return shownLast; }
    CroppedImage* getProgressPicture() const { return progressPicture; }
    bool isLoaded() const { return loaded; }

    /// The developer setting (0 to 7 a fixed picture, 8 cycling).
    static inline int32_t pictureSetting = kCyclePictures;

private:
    void buildPicture(int32_t picture);

    FlashAnimation* animation = nullptr;
    CroppedImage* progressPicture = nullptr;
    float closingTimer = -1.0f;
    bool loaded = false;
    bool finished = false;
    int32_t shownLast = 0;
};
