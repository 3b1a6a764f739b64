#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

class ZString;

/// Typed access to the player's settings and counters kept in the product
/// preferences. Main thread; none flushes unless it says so.

bool isFirstLaunch();
void setUserAge(int32_t age);
bool hasUserAge();
/// No age given is underage; else below the feeder's age-gate limit, or 13 in the
/// US region and 16 elsewhere when the feeder gives none.
bool isUserUnderage();
/// 0 when underage.
int32_t getUserAge();
/// Country "US", "UM" or "VI" and a time-zone offset between -11 and -4 hours; a
/// device without a country code is not in the US region.
bool isUsRegion();
bool areNotificationsOn();
/// Flushes.
void setNotificationsOn(bool on);
bool isCloudStorageOn();
void setCloudStorageOn(bool on);
bool isAdDisabled();
void setAdDisabled();
bool isDebugInformationOn();
/// Also sets the root view proxy's debug-information flag.
void setDebugInformation(bool on);
bool isSpinToWinOpened();
/// Flushes.
void setSpinToWinOpened(bool opened);
bool shouldPlayOutro();
void setShouldPlayOutro(bool flag);
/// Whether the more-games screen is due this session; when due, stores the session and flushes.
bool shouldShowMoreGames();
float getMoneySpent();
void addMoneySpent(float amount);
/// The int under any key, 0 when none.
int32_t getPrefsInt(ZString* key);
void incrementPrefsCounter(ZString* key);
void decrementPrefsCounter(ZString* key);
void resetPrefsInt(ZString* key);
bool useRemoteLevels();
/// Counts a new calendar day of play: when `today` differs from the stored last
/// played date, adds 1 to "PREFS_PLAYED_DAYS" (unless no date was stored yet)
/// and stores `today`.
void updatePlayedDays(const std::tm& today);

/// Which items of each customization catalogue list are owned: hats, candy skins,
/// finger traces, bit i for item i.
struct CustomizationOwnership {
    std::vector<bool> hats;
    std::vector<bool> candySkins;
    std::vector<bool> fingerTraces;
};

CustomizationOwnership getCustomizationOwnership();
/// Marks the owned items that have no state yet; bits beyond a catalogue list end its walk.
void applyCustomizationOwnership(const CustomizationOwnership& ownership);
/// The lists of the packed form older cloud data uses.
CustomizationOwnership decodeCustomizationOwnership(uint32_t packed);
