#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>

class Texture2D;

/// Every live texture, in registration order, so that after a lost GL
/// context all of them can be marked unbound and reloaded one per frame.
/// A service of the service locator; textures are not retained. Textures are
/// made and destroyed on worker threads too, so every operation holds the
/// mutex.
class TextureRebindingTracker : public std::enable_shared_from_this<TextureRebindingTracker> {
public:
    using List = std::list<Texture2D*>;

    /// A texture's place in the list; it outlives neither the tracker nor
    /// the texture's registration.
    struct Node {
        std::weak_ptr<TextureRebindingTracker> tracker;
        List::iterator position;
    };

    /// The tracker must be held by a shared pointer (the service locator's).
    Node add(Texture2D* texture);
    /// Forgets the node's texture; nothing when the node is empty or its
    /// tracker is gone.
    static void remove(Node& node);
    /// Marks every texture unbound (no GL call) and puts the cursor on the
    /// first one. Returns the number of textures.
    int32_t invalidateAll();
    /// Reloads the texture at the cursor and moves on; false when nothing was
    /// left or the last one was just reloaded.
    bool rebindNext();
    /// Reloads every texture of the resource now, unbinding it first with force.
    void reloadResource(int64_t resource, bool force);
    int32_t count();

private:
    std::mutex mutex;
    List textures;
    List::iterator cursor = textures.end();
};

/// The tracker operations on the one registered in the service locator;
/// without one they do nothing.
namespace TextureRebinding {
int32_t invalidateAll();
bool rebindNext();
void reloadResource(int64_t resource, bool force);
} // namespace TextureRebinding
