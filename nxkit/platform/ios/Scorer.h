#pragma once

#include <cstdint>

class ScorerDelegate;
class ZString;

/// What the program calls of Game Center. init, setDelegate, isLoggedIn and
/// notificationsSuppressed create the client when there is none; the others
/// do nothing or answer the failure value without one.
namespace Scorer {

/// Creates the client (sign-in starts) and makes it the achievements' reporting service.
void init();
/// Whether init ran: Game Center is the chosen achievement back-end from then on.
bool isInitialized();
/// Not owned.
void setDelegate(ScorerDelegate* delegate);
bool isLoggedIn();
/// True when Game Center shows no completion banner of its own.
bool notificationsSuppressed();
/// True exactly when this report completes the achievement for the first time.
bool reportAchievementPercent(ZString* identifier, double percent);
void reportScore(int32_t score, ZString* category);
void showAchievements();
void showLeaderboards();
void resetAchievements();
/// 0 when signed out.
int32_t unlockedAchievementsCount();
/// Registered achievements not completed at Game Center; all of them when signed out.
int32_t lockedAchievementsCount();
/// Autoreleased; null when signed out.
ZString* playerId();
/// No Game Center application on this platform: logged.
void openGameCenterApp();
/// False: the product shows no sign-in button of its own.
bool isSignInButtonAvailable();

} // namespace Scorer
