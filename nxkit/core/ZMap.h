#pragma once

#include "nxkit/core/Shared.h"
#include "nxkit/core/ZObject.h"
#include "nxkit/core/ZString.h"

#include <compare>
#include <functional>
#include <map>

/// Orders keys with equal hashes. Other objects hash by address, so equal
/// hashes mean the same object; strings compare their texts.
inline std::strong_ordering zMapCompareSameHash(const ZObject* a, const ZObject* b)
{
    return std::compare_three_way()(a, b);
}

inline std::strong_ordering zMapCompareSameHash(const ZString* a, const ZString* b)
{
    return a->getText().compare(b->getText()) <=> 0;
}

/// Null first, then by hash, then by the key itself, so two different keys
/// whose hashes collide both stay in the map.
template <class K>
struct ZMapKeyLess {
    using is_transparent = void;

    bool operator()(const K* a, const K* b) const
    {
        if (a == b || !b)
            return false;
        if (!a)
            return true;
        uint64_t ha = a->hash();
        uint64_t hb = b->hash();
        if (ha != hb)
            return ha < hb;
        return zMapCompareSameHash(a, b) < 0;
    }
    bool operator()(const utility::shared<K>& a, const utility::shared<K>& b) const { return (*this)(a.get(), b.get()); }
    bool operator()(const utility::shared<K>& a, const K* b) const { return (*this)(a.get(), b); }
    bool operator()(const K* a, const utility::shared<K>& b) const { return (*this)(a, b.get()); }
};

/// Sorted map of retained keys and values (the product's string tables).
template <class K, class V>
class ZMap : public ZObject {
public:
    using Map = std::map<utility::shared<K>, utility::shared<V>, ZMapKeyLess<K>>;
    using iterator = typename Map::iterator;

    /// Autoreleased empty map.
    static ZMap* create()
    {
        auto* map = new ZMap();
        map->autorelease();
        return map;
    }

    void dealloc() override
    {
        m_map.clear();
        ZObject::dealloc();
    }
    const char* className() const override { return "zContainerType"; }

    /// Inserts the pair when the key is absent; an existing key keeps its value.
    void setObject(K* key, V* value) { m_map.try_emplace(key, value); }
    /// The key's position, or end().
    iterator find(const K* key) { return m_map.find(key); }
    /// Erases the key's pair; returns whether it was present.
    bool remove(const K* key)
    {
        auto it = m_map.find(key);
        if (it == m_map.end())
            return false;
        m_map.erase(it);
        return true;
    }

    iterator begin() { return m_map.begin(); }
    iterator end() { return m_map.end(); }
    std::size_t size() const { return m_map.size(); }

private:
    Map m_map;
};
