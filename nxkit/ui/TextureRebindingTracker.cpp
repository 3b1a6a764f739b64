/*
 * Keeps a list of live textures and walks it with one shared cursor to restore lost GL names a
 * texture at a time. The cursor stands at the end until invalidateAll puts it on the first entry,
 * so rebindNext does nothing before that. The TextureRebinding functions forward to the tracker
 * held by the service locator.
 */
#include "nxkit/ui/TextureRebindingTracker.h"

#include "nxkit/core/Services.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TextureOpacity.h"

TextureRebindingTracker::Node TextureRebindingTracker::add(Texture2D* texture)
{
    std::lock_guard<std::mutex> lock(mutex);
    Node node;
    node.tracker = weak_from_this();
    // List iterators survive changes to other entries, so the stored position stays valid until
    // this entry is erased.
    node.position = textures.insert(textures.end(), texture);
    return node;
}

void TextureRebindingTracker::remove(Node& node)
{
    // Declared before the lock guard, so the mutex is unlocked before this reference, perhaps the
    // last, is dropped.
    std::shared_ptr<TextureRebindingTracker> tracker = node.tracker.lock();
    // An emptied node makes a second remove do nothing.
    node.tracker.reset();
    if (!tracker)
        return;
    std::lock_guard<std::mutex> lock(tracker->mutex);
    // Erasing invalidates iterators to the entry, so a cursor on it moves on first.
    if (tracker->cursor == node.position)
        ++tracker->cursor;
    tracker->textures.erase(node.position);
}

int32_t TextureRebindingTracker::invalidateAll()
{
    std::lock_guard<std::mutex> lock(mutex);
    for (Texture2D* texture : textures)
        texture->glName = Texture2D::kNoName;
    forgetAllTextureOpacity();
    cursor = textures.begin();
    return static_cast<int32_t>(textures.size());
}

bool TextureRebindingTracker::rebindNext()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (cursor == textures.end())
        return false;
    Texture2D* texture = *cursor;
    ++cursor;
    texture->reload();
    return cursor != textures.end();
}

void TextureRebindingTracker::reloadResource(int64_t resource, bool force)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (Texture2D* texture : textures) {
        if (texture->resource != resource)
            continue;
        if (force)
            texture->glName = Texture2D::kNoName;
        texture->reload();
    }
}

int32_t TextureRebindingTracker::count()
{
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int32_t>(textures.size());
}

namespace {

std::shared_ptr<TextureRebindingTracker> registeredTracker()
{
    return NX3::Services::instance()->get<TextureRebindingTracker>();
}

} // namespace

int32_t TextureRebinding::invalidateAll()
{
    auto tracker = registeredTracker();
    return tracker ? tracker->invalidateAll() : 0;
}

bool TextureRebinding::rebindNext()
{
    auto tracker = registeredTracker();
    return tracker && tracker->rebindNext();
}

void TextureRebinding::reloadResource(int64_t resource, bool force)
{
    if (auto tracker = registeredTracker())
        tracker->reloadResource(resource, force);
}
