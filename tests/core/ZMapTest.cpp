/*
 * Exercises a map with ZString keys and reference-counted values. Keys are matched by their text,
 * so two distinct strings with the same text address one entry, and a shared hash alone does not
 * merge two keys. The map takes its own reference to a key and its value and gives it up on
 * removal or on its own death. Factory-made objects belong to the autorelease pool, so a test that
 * drains the pool first retains what it still needs.
 */
#include "TrackedObject.h"

#include "nxkit/core/ZMap.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

namespace {

using StringMap = ZMap<ZString, ZString>;

class ZMapTest : public PoolTest {
protected:
    // The length is passed explicitly, so the text is taken whole whatever its units are; the
    // solved unit in collidingKeys is an arbitrary 32-bit value.
    static ZString* s(const std::u32string& text) { return ZString::createWithUtf32(text.data(), static_cast<int32_t>(text.size())); }

    // Two different two-unit texts with the same FNV-1a hash: FNV is
    // invertible per step, so the second unit of the other text can be solved for.
    static std::pair<ZString*, ZString*> collidingKeys()
    {
        const uint32_t offset = 2166136261u;
        const uint32_t prime = 16777619u;
        const uint32_t afterA = (offset ^ U'a') * prime;
        const uint32_t afterC = (offset ^ U'c') * prime;
        // Both hashes end in (state ^ unit) * prime, so equal inputs to that last multiply give
        // equal hashes. XORing this unit into afterC cancels afterC and leaves afterA ^ U'b', just
        // what "ab" reaches.
        const char32_t second = static_cast<char32_t>(afterA ^ U'b' ^ afterC);
        return {s(U"ab"), s(std::u32string{U'c', second})};
    }
};

TEST_F(ZMapTest, CollidingKeysAreBothKept)
{
    auto [first, second] = collidingKeys();
    ASSERT_EQ(first->hash(), second->hash());
    ASSERT_FALSE(first->isEqual(second));

    StringMap* map = StringMap::create();
    map->setObject(first, s(U"one"));
    map->setObject(second, s(U"two"));
    EXPECT_EQ(map->size(), 2u);
    ASSERT_NE(map->find(first), map->end());
    ASSERT_NE(map->find(second), map->end());
    EXPECT_EQ(map->find(first)->second->getText(), U"one");
    EXPECT_EQ(map->find(second)->second->getText(), U"two");

    // Removal has to compare text as well as hash, or it could take out the other colliding key.
    EXPECT_TRUE(map->remove(second));
    EXPECT_EQ(map->find(second), map->end());
    EXPECT_NE(map->find(first), map->end());
}

TEST_F(ZMapTest, FirstValueWinsAndLookupIsByText)
{
    StringMap* map = StringMap::create();
    map->setObject(s(U"k"), s(U"first"));
    map->setObject(s(U"k"), s(U"second"));
    EXPECT_EQ(map->size(), 1u);
    auto it = map->find(s(U"k"));
    ASSERT_NE(it, map->end());
    EXPECT_EQ(it->second->getText(), U"first");
    EXPECT_EQ(map->find(s(U"absent")), map->end());
    EXPECT_FALSE(map->remove(s(U"absent")));
    EXPECT_STREQ(map->className(), "zContainerType");
}

TEST_F(ZMapTest, RetainsWhileStoredAndReleasesOnRemoveAndDealloc)
{
    StringMap* map = StringMap::create();
    map->retain();
    ZString* key = ZString::createWithUtf32(U"key");
    ZString* value = ZString::createWithUtf32(U"value");
    key->retain();
    value->retain();
    map->setObject(key, value);
    EXPECT_EQ(key->retainCount, 3);
    EXPECT_EQ(value->retainCount, 3);
    // Each count of 3 is one from the factory, one from the retain above and one from the map. The
    // drain drops the first and remove drops the last, leaving 1.
    ZAutoreleasePool::drain();
    EXPECT_TRUE(map->remove(key));
    EXPECT_EQ(key->retainCount, 1);
    EXPECT_EQ(value->retainCount, 1);

    map->setObject(key, value);
    map->release();
    EXPECT_EQ(key->retainCount, 1);
    EXPECT_EQ(value->retainCount, 1);
    key->release();
    value->release();
}

TEST_F(ZMapTest, NullKeyOrdersFirst)
{
    StringMap* map = StringMap::create();
    map->setObject(s(U"a"), s(U"1"));
    map->setObject(nullptr, s(U"null"));
    EXPECT_EQ(map->begin()->first.get(), nullptr);
    EXPECT_EQ(map->find(nullptr)->second->getText(), U"null");
}

TEST_F(ZMapTest, NestedMaps)
{
    auto* outer = ZMap<ZString, StringMap>::create();
    outer->retain();
    StringMap* inner = StringMap::create();
    inner->setObject(s(U"x"), s(U"1"));
    outer->setObject(s(U"table"), inner);
    // From here inner lives only through outer's reference, and outer only through the retain
    // above.
    ZAutoreleasePool::drain();
    auto it = outer->find(s(U"table"));
    ASSERT_NE(it, outer->end());
    EXPECT_EQ(it->second->find(s(U"x"))->second->getText(), U"1");
    outer->release();
}

} // namespace
