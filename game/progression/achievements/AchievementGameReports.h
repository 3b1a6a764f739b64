#pragma once

/// The achievements' side of the world's and the progress's reports: each report advances
/// the achievement it always advanced, in the same frame.
namespace AchievementGameReports {

/// Subscribes on the process-wide bus, once for each bus, after the missions: a report both
/// count reaches the achievements first (the bus calls its newest subscriber first), as the
/// world told them before. The first achievement made and the local achievements call it.
void install();

} // namespace AchievementGameReports
