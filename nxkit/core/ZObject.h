#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

/// Root of every first-generation object: an intrusive retain count, a
/// zero-filled allocation and a few virtual operations. An object belongs to
/// one thread at a time, but the count is atomic: the resource loader's thread
/// lets go of objects the main thread may hold too.
class ZObject {
public:
    /// Allocates the object's bytes zero-filled, so fields a constructor does
    /// not set start at zero, null or false.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    ZObject() = default;
    ZObject(const ZObject&) = delete;
    ZObject& operator=(const ZObject&) = delete;
    virtual ~ZObject() = default;

    /// Returns the object itself; subclasses call the base first and return
    /// null when they fail.
    virtual ZObject* init();
    /// Called when the count has reached zero. Subclasses release what
    /// they own, then chain to the base, which destroys the object.
    virtual void dealloc();
    /// Called by release when the count reaches zero: deallocs, unless a
    /// subclass puts that off until a call running on the object returns.
    virtual void lastReleased() { dealloc(); }
    /// Identity unless a subclass says otherwise.
    virtual bool isEqual(const ZObject* other) const;
    /// The object's address unless a subclass says otherwise.
    virtual uint64_t hash() const;
    virtual const char* className() const;

    void retain() { retainCount.fetch_add(1, std::memory_order_relaxed); }
    /// The owner whose release takes the count to 0 ends the object. A release at a count already 0 is an
    /// owner too many: it is logged, marks the object and deallocs nothing; later ones stay silent.
    void release()
    {
        int32_t before = retainCount.load(std::memory_order_relaxed);
        while (before > 0
               && !retainCount.compare_exchange_weak(before, before - 1, std::memory_order_acq_rel,
                                                     std::memory_order_relaxed)) {
        }
        if (before == 1)
            lastReleased();
        else if (before == 0)
            releasedAtZero();
    }
    /// Hands one count to the calling thread's pool.
    void autorelease();

    /// Number of owners; 1 when a factory has just made the object, below 0 once released too often.
    std::atomic<int32_t> retainCount { 1 };

private:
    void releasedAtZero();
};

/// Releases the object in a pointer slot; the slot keeps its value.
inline void zReleaseHeld(ZObject* slot)
{
    if (slot)
        slot->release();
}

/// Releases the object in the slot and stores p, which must already carry a
/// count for this owner.
template <class T>
inline void zReleaseAndSet(T*& slot, T* p)
{
    if (slot)
        slot->release();
    slot = p;
}
