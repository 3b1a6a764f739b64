#pragma once

namespace utility {

/// Owns one count of a ZObject subclass, like a retaining field that
/// releases itself. Holds a single pointer, so it stores well by value.
template <class T>
class shared {
public:
    shared() = default;
    shared(T* p) : m_p(p)
    {
        if (m_p)
            m_p->retain();
    }
    shared(const shared& other) : shared(other.m_p) {}
    shared(shared&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    ~shared()
    {
        if (m_p)
            m_p->release();
    }

    /// Retains the new object before releasing the old, so assigning the
    /// object already held keeps it alive.
    shared& operator=(T* p)
    {
        if (p)
            p->retain();
        reset(p);
        return *this;
    }
    shared& operator=(const shared& other) { return *this = other.m_p; }
    /// Moves one count from other to this.
    shared& operator=(shared&& other)
    {
        T* p = other.m_p;
        if (p)
            p->retain();
        reset(p);
        other.reset(nullptr);
        return *this;
    }

    /// Releases the old object and stores p without retaining it: p must
    /// already carry a count for this owner.
    void reset(T* p = nullptr)
    {
        T* old = m_p;
        m_p = p;
        if (old)
            old->release();
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

} // namespace utility
