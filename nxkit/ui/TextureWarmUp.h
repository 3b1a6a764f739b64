#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

class Texture2D;

/// Textures a screen is about to draw, made ready one step a frame: a waiting decode in one
/// frame, the upload in another. A screen that opens behind a transition queues its art, so
/// its first drawn frame does not decode and upload all of it at once. A texture drawn
/// before its turn gets ready in that draw, as without the queue.
class TextureWarmUp {
public:
    /// The queue the application steps once a frame, between update and draw; cleared when the
    /// resource manager goes or the GL context is lost.
    static TextureWarmUp& shared();

    TextureWarmUp() = default;
    ~TextureWarmUp();
    TextureWarmUp(const TextureWarmUp&) = delete;
    TextureWarmUp& operator=(const TextureWarmUp&) = delete;

    /// Retained until its turn, which comes no sooner than the next frame's step; a null or
    /// already uploaded texture is not queued.
    void add(Texture2D* texture);
    /// The textures of those resources that are loaded; nothing is loaded here.
    void addLoaded(std::initializer_list<int64_t> resources);
    /// One step on the first queued texture that still needs one; one that only the queue
    /// still holds (unloaded meanwhile) is dropped without work. GL thread only.
    void step();
    bool pending() const { return !textures.empty(); }
    /// Drops the queue, as when the GL context goes.
    void clear();

private:
    std::deque<Texture2D*> textures;
    bool waitOneFrame = false;
};
