/*
 * Checks start-up rules that need no running game: ordering version strings, vetting and fetching
 * offer images, and choosing the loading picture. Most cases sit in tables whose loop names the
 * failing row through a scoped trace. Only the fetch check touches the disk, in a temporary folder
 * it makes and removes.
 */
#include "game/level/CharacterIntroPopup.h"
#include "game/app/LoadingView.h"
#include "game/app/OfferImageNames.h"
#include "game/app/VersionCompare.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

TEST(IsVersionLower, ComparesPieceByPieceAsNumbers)
{
    struct Row {
        const char* a;
        const char* b;
        bool lower;
    };
    // When all shared pieces match, the string with fewer pieces is lower, so 1.2 comes before
    // 1.2.0. A piece that is empty or not a number compares as 0: 1..2 reads as 1.0.2, which is
    // not below 1.0.1.
    const Row rows[] = {
        {"1.2", "1.2.0", true},    {"1.2.0", "1.2", false}, {"1.10", "1.9", false}, {"1.9", "1.10", true},
        {"2.9.1", "2.10", true},   {"2.10", "2.10", false}, {"3", "2.99", false},   {"", "1", true},
        {"1.x", "1.0", false},     {"1.x.1", "1.0.2", true}, {"1..2", "1.0.1", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a << " against " << row.b);
        EXPECT_EQ(isVersionLower(row.a, row.b), row.lower);
    }
}

TEST(OfferImageNames, OnlyPlainFileNamesAreAccepted)
{
    struct Row {
        std::string name;
        bool safe;
    };
    // 128 characters is the longest name accepted. The last row passes its length, 9, because a
    // plain literal would end at the embedded null and test only "nul".
    const Row rows[] = {
        {"sale_01.png", true},         {"A-b_c.9.JPG", true},       {std::string(128, 'a'), true},
        {std::string(129, 'a'), false}, {"", false},                {".hidden.png", false},
        {"../store.xml", false},       {"dir/offer.png", false},    {"offer.png?x=1", false},
        {"spa ce.png", false},         {"caf\xc3\xa9.png", false},  {std::string("nul\0l.png", 9), false},
    };
    for (const Row& row : rows) {
        // Encoded, so that the null and non-ASCII bytes stay readable in a failure message.
        SCOPED_TRACE(OfferImageNames::percentEncoded(row.name));
        EXPECT_EQ(OfferImageNames::isSafe(row.name), row.safe);
    }
}

TEST(OfferImageNames, AddressesAreEncodedAndOnlyMissingSafeFilesAreFetched)
{
    EXPECT_EQ(OfferImageNames::percentEncoded("a b/../%.png"), "a%20b%2F..%2F%25.png");
    EXPECT_EQ(OfferImageNames::imageUrl("https://images.example/sales/%1?v=2", "sale_1.png"),
              "https://images.example/sales/sale_1.png?v=2");
    // The process id keeps test processes running at once out of each other's folder.
    const std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("nxkit-offer-images-" + std::to_string(getpid()));
    std::filesystem::create_directories(cache);
    // The temporary stream closes at the end of this statement, so the file exists before the
    // cache is looked at.
    std::ofstream(cache / "have.png") << "x";
    // One name is cached, one repeats, one climbs out of the folder and one starts with a dot,
    // which leaves a single fetch.
    const std::vector<std::string> fetched =
        OfferImageNames::toFetch({"have.png", "new.png", "../../escape.png", "new.png", ".profile"}, cache.string());
    EXPECT_EQ(fetched, std::vector<std::string>{"new.png"});
    std::filesystem::remove_all(cache);
}

TEST(LoadingPicture, CyclesThroughTheCharactersMet)
{
    struct Row {
        const char* name = nullptr;
        int32_t shown = 0;
        std::vector<int32_t> pictures;
    };
    // Bit n set means character n was met. With bits 1 and 3 the picture goes from 0 to 1, then 3,
    // then back to 0, which stays in the cycle without a bit of its own.
    const Row rows[] = {
        {"none met", 0, {0, 0, 0}},
        {"bits 1 and 3", (1 << 1) | (1 << 3), {1, 3, 0, 1, 3}},
        {"all met", 0xFE, {1, 2, 3, 4, 5, 6, 7, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int32_t last = 0;
        std::vector<int32_t> pictures;
        for (size_t i = 0; i < row.pictures.size(); ++i) {
            // Each result is fed back as the last picture, so the calls form one sequence and
            // their order matters.
            last = LoadingView::choosePicture(CharacterIntroPopup::shownCharactersOf(row.shown),
                                              LoadingView::kCyclePictures, last);
            pictures.push_back(last);
        }
        EXPECT_EQ(pictures, row.pictures);
    }
    // 5 comes back although the list holds only 0.
    EXPECT_EQ(LoadingView::choosePicture({0}, 5, 0), 5) << "a fixed setting wins";
    EXPECT_EQ(LoadingView::choosePicture(CharacterIntroPopup::shownCharactersOf(1 << 2), LoadingView::kCyclePictures, 6),
              0)
        << "last not met: the first";
}
