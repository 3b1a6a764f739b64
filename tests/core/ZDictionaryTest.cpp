/*
 * Checks a dictionary that keeps its entries in order, newest at the head, and finds keys by
 * equality rather than by address. Setting a key puts its entry at the head, which shows in
 * allKeys, in copies and in head and tail. Tracked objects show when keys and values are let go,
 * and one large test mixes thousands of string keys with number keys. Dictionaries from create are
 * left to the pool; those made with new are released by the test.
 */
#include "TrackedObject.h"

#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ZDictionaryTest : public PoolTest {
protected:
    static ZString* s(const char32_t* text) { return ZString::createWithUtf32(text); }

    // Elements are cast to ZString unchecked, so the array must hold strings only, with no empty
    // slots.
    static std::vector<std::u32string> texts(const ZArray<ZObject>* array)
    {
        std::vector<std::u32string> out;
        for (int32_t i = 0; i < array->count(); ++i)
            out.push_back(static_cast<ZString*>(array->objectAtIndex(i))->getText());
        return out;
    }
    static std::u32string valueText(const ZDictionary* dictionary, const char32_t* key)
    {
        auto* value = static_cast<ZString*>(dictionary->objectForKey(s(key)));
        // A missing key and a null value both come out as this marker.
        return value ? value->getText() : U"<null>";
    }
};

TEST_F(ZDictionaryTest, NewestFirstAndCopiesReverse)
{
    ZDictionary* dictionary = ZDictionary::create();
    for (const char32_t* key : {U"a", U"b", U"c"})
        dictionary->setObjectForKey(s(U"v"), s(key));
    EXPECT_EQ(texts(dictionary->allKeys()), (std::vector<std::u32string>{U"c", U"b", U"a"}));
    // The copy takes the pairs from the source's head and sets each in turn: c goes in first and
    // ends up at the tail, so the order is reversed. Equality ignores order.
    ZDictionary* copy = ZDictionary::createWithDictionary(dictionary);
    EXPECT_EQ(texts(copy->allKeys()), (std::vector<std::u32string>{U"a", U"b", U"c"}));
    EXPECT_TRUE(copy->isEqualToDictionary(dictionary));
    EXPECT_STREQ(dictionary->className(), "ZDictionary");
}

TEST_F(ZDictionaryTest, ResettingAKeyMovesItToTheHeadAndReleasesTheOldValue)
{
    ZDictionary* dictionary = ZDictionary::create();
    TrackedObject* old = TrackedObject::alloc(&deaths, 1);
    dictionary->setObjectForKey(old, s(U"a"));
    old->release();
    dictionary->setObjectForKey(s(U"x"), s(U"b"));
    // Before this call b is at the head with a behind it. Setting a again gives a, b with count
    // still 2, and the old value dies at once because the dictionary held its last reference.
    dictionary->setObjectForKey(s(U"new"), s(U"a"));
    EXPECT_EQ(dictionary->count(), 2);
    EXPECT_EQ(deaths, std::vector<int>{1});
    EXPECT_EQ(texts(dictionary->allKeys()), (std::vector<std::u32string>{U"a", U"b"}));
    EXPECT_EQ(valueText(dictionary, U"a"), U"new");
}

TEST_F(ZDictionaryTest, ResettingTheSameValueKeepsItAlive)
{
    ZDictionary* dictionary = ZDictionary::create();
    TrackedObject* only = TrackedObject::alloc(&deaths, 1);
    ZString* key = s(U"k");
    dictionary->setObjectForKey(only, key);
    only->release();
    // The dictionary has the value's only reference, so letting the old entry go before retaining
    // the value would destroy it.
    dictionary->setObjectForKey(only, key);
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(dictionary->objectForKey(key), only);
}

TEST_F(ZDictionaryTest, Equality)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char32_t*, const char32_t*>> other;
        bool equal;
    };
    // The missing key case has two entries like mine, so comparing counts is not enough; the keys
    // must be looked up.
    const Case cases[] = {
        {"same pairs other order", {{U"b", U"2"}, {U"a", U"1"}}, true},
        {"different value", {{U"a", U"1"}, {U"b", U"3"}}, false},
        {"missing key", {{U"a", U"1"}, {U"c", U"2"}}, false},
        {"fewer entries", {{U"a", U"1"}}, false},
        {"null value for the key", {{U"a", U"1"}, {U"b", nullptr}}, false},
    };
    ZDictionary* mine = ZDictionary::create();
    mine->setObjectForKey(s(U"1"), s(U"a"));
    mine->setObjectForKey(s(U"2"), s(U"b"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZDictionary* other = ZDictionary::create();
        for (const auto& [key, value] : c.other)
            other->setObjectForKey(value ? s(value) : nullptr, s(key));
        EXPECT_EQ(mine->isEqualToDictionary(other), c.equal);
    }
    EXPECT_FALSE(mine->isEqualToDictionary(nullptr));
}

TEST_F(ZDictionaryTest, BuildersAndPairOrders)
{
    // Values stand before their keys in this list; the fifth element has no key after it and is
    // dropped.
    ZObject* valuesAndKeys[] = {s(U"1"), s(U"a"), s(U"2"), s(U"b"), s(U"3")};
    auto* fromList = (new ZDictionary())->initWithValuesAndKeys(5, valuesAndKeys);
    EXPECT_EQ(fromList->count(), 2) << "a value without its key is not set";
    EXPECT_EQ(valueText(fromList, U"b"), U"2");
    fromList->release();

    const ZKeyValuePair pairs[] = {{s(U"a"), s(U"1")}, {s(U"b"), s(U"2")}};
    ZDictionary* fromPairs = ZDictionary::createWithPairs(pairs, 2);
    EXPECT_EQ(texts(fromPairs->allKeys()), (std::vector<std::u32string>{U"b", U"a"}));
    EXPECT_EQ(texts(fromPairs->allValues()), (std::vector<std::u32string>{U"2", U"1"}));

    ZObject* values[] = {s(U"x"), s(U"y")};
    ZObject* keys[] = {s(U"k1"), s(U"k2")};
    auto* fromArrays = (new ZDictionary())->initWithObjectsForKeys(values, keys, 2);
    EXPECT_EQ(valueText(fromArrays, U"k2"), U"y");
    ZObject* outValues[2];
    ZObject* outKeys[2];
    fromArrays->getObjectsAndKeys(outValues, outKeys);
    // The output arrays need room for count() entries and are filled from the head: k2 was set
    // last and comes out at index 0, the first pair at index 1.
    EXPECT_EQ(outKeys[0], keys[1]);
    EXPECT_EQ(outValues[1], values[0]);
    fromArrays->release();

    ZArray<ZObject>* valueArray = ZArray<ZObject>::create();
    ZArray<ZObject>* keyArray = ZArray<ZObject>::create();
    valueArray->addObject(s(U"v"));
    keyArray->addObject(s(U"k"));
    auto* fromZArrays = (new ZDictionary())->initWithArrays(valueArray, keyArray);
    EXPECT_EQ(valueText(fromZArrays, U"k"), U"v");
    fromZArrays->release();
}

TEST_F(ZDictionaryTest, RemovalAndQueries)
{
    ZDictionary* dictionary = ZDictionary::create();
    dictionary->setObjectForKey(s(U"1"), s(U"a"));
    dictionary->setObjectForKey(s(U"2"), s(U"b"));
    dictionary->setObjectForKey(s(U"1"), s(U"c"));
    EXPECT_EQ(texts(dictionary->allKeysForObject(s(U"1"))), (std::vector<std::u32string>{U"c", U"a"}));
    EXPECT_EQ(dictionary->objectForKey(s(U"zz")), nullptr);

    dictionary->removeObjectForKey(s(U"zz"));
    EXPECT_EQ(dictionary->count(), 3);
    ZArray<ZObject>* keys = ZArray<ZObject>::create();
    keys->addObject(s(U"a"));
    // Storing at index 2 leaves a null at index 1, which the removal must step over to reach c.
    keys->setObjectAtIndex(s(U"c"), 2);
    dictionary->removeObjectsForKeys(keys);
    EXPECT_EQ(texts(dictionary->allKeys()), std::vector<std::u32string>{U"b"});
    EXPECT_EQ(dictionary->head(), dictionary->tail());

    ZDictionary* other = ZDictionary::create();
    other->setObjectForKey(s(U"9"), s(U"z"));
    dictionary->setDictionary(other);
    EXPECT_EQ(texts(dictionary->allKeys()), std::vector<std::u32string>{U"z"});
    // Adding a dictionary to itself sets its own keys again while its entries are being read; it
    // must come to an end and leave one entry.
    dictionary->addEntriesFromDictionary(dictionary);
    EXPECT_EQ(dictionary->count(), 1);

    dictionary->removeAllObjects();
    EXPECT_EQ(dictionary->count(), 0);
    EXPECT_EQ(dictionary->head(), nullptr);
    EXPECT_EQ(dictionary->tail(), nullptr);
}

TEST_F(ZDictionaryTest, DeallocReleasesKeysAndValues)
{
    ZDictionary* dictionary = ZDictionary::create();
    TrackedObject* key = TrackedObject::alloc(&deaths, 1);
    TrackedObject* value = TrackedObject::alloc(&deaths, 2);
    dictionary->setObjectForKey(value, key);
    key->release();
    value->release();
    EXPECT_TRUE(deaths.empty());
    // The drain ends the autoreleased dictionary, which held the last references; the key is
    // released before its value.
    ZAutoreleasePool::drain();
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
}

// The stored key, not the one asked with, does the comparing, so a match need not hold the other
// way round.
TEST_F(ZDictionaryTest, KeysMatchWithTheStoredKeysIsEqual)
{
    // The integer key 3 matches a real 3.7 lookup; a real key 3.7 does not match 3.
    ZDictionary* dictionary = ZDictionary::create();
    dictionary->setObjectForKey(s(U"int"), ZNumber::numberWithInt(3));
    EXPECT_NE(dictionary->objectForKey(ZNumber::numberWithDouble(3.7)), nullptr);
    ZDictionary* reals = ZDictionary::create();
    reals->setObjectForKey(s(U"real"), ZNumber::numberWithDouble(3.7));
    EXPECT_EQ(reals->objectForKey(ZNumber::numberWithInt(3)), nullptr);
}

TEST_F(ZDictionaryTest, ManyStringKeysAmongNumberKeysStayFoundThroughResetsAndRemovals)
{
    ZDictionary* dictionary = ZDictionary::create();
    constexpr int32_t kKeys = 20000;
    for (int32_t i = 0; i < kKeys; ++i) {
        dictionary->setObjectForKey(ZNumber::numberWithInt(i), ZString::createWithStdString("key" + std::to_string(i)));
        // number keys are searched one by one: a few among the strings
        if (i % 200 == 0)
            dictionary->setObjectForKey(s(U"number"), ZNumber::numberWithInt(i));
    }
    // a key made anew (not the stored object) finds the entry; every third is reset, every fifth removed
    for (int32_t i = 0; i < kKeys; i += 3)
        dictionary->setObjectForKey(ZNumber::numberWithInt(-i), ZString::createWithStdString("key" + std::to_string(i)));
    for (int32_t i = 0; i < kKeys; i += 5)
        dictionary->removeObjectForKey(ZString::createWithStdString("key" + std::to_string(i)));
    // 20000 string keys plus 20000 / 200 = 100 number keys, less 20000 / 5 = 4000 removed, make
    // 16100. Resetting a key leaves the count as it was.
    EXPECT_EQ(dictionary->count(), kKeys + kKeys / 200 - kKeys / 5);
    for (int32_t i = 0; i < kKeys; ++i) {
        auto* value = static_cast<ZNumber*>(dictionary->objectForKey(ZString::createWithStdString("key" + std::to_string(i))));
        // Removal came after the resets, so key15, which had both, must be gone. Of those that
        // remain, key3 reads -3 and key4 still reads 4.
        if (i % 5 == 0) {
            EXPECT_EQ(value, nullptr) << i;
            continue;
        }
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(value->longValue(), i % 3 == 0 ? -i : i);
    }
    EXPECT_EQ(valueText(dictionary, U"missing"), U"<null>");
    // 19800 is the last number stored as a key and 19999 never was one; the text "number" was only
    // ever a value.
    EXPECT_NE(dictionary->objectForKey(ZNumber::numberWithInt(kKeys - 200)), nullptr);
    EXPECT_EQ(dictionary->objectForKey(ZNumber::numberWithInt(kKeys - 1)), nullptr);
    EXPECT_EQ(dictionary->objectForKey(s(U"number")), nullptr);
}

TEST_F(ZDictionaryTest, AKeyAppendedTwiceAnswersWithTheNewestUntilItGoes)
{
    ZDictionary* dictionary = ZDictionary::create();
    for (const char32_t* value : {U"old", U"new"}) {
        ZString* key = s(U"k");
        ZString* text = s(value);
        // The dictionary takes over the entry together with one reference to its key and one to
        // its value, so both are retained first. appendEntry does not replace an entry with an
        // equal key, which is how two entries for k come about.
        key->retain();
        text->retain();
        dictionary->appendEntry(new ZDictionaryEntry{key, text});
    }
    EXPECT_EQ(valueText(dictionary, U"k"), U"new");
    // The head is the newer entry; once it is gone, a lookup must fall back to the older one still
    // in the dictionary.
    dictionary->removeEntry(dictionary->head());
    EXPECT_EQ(valueText(dictionary, U"k"), U"old");
    dictionary->removeObjectForKey(s(U"k"));
    EXPECT_EQ(dictionary->count(), 0);
    EXPECT_EQ(valueText(dictionary, U"k"), U"<null>");
}

} // namespace
