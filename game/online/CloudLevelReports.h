#pragma once

/// The cloud save hears of the level's settled progress and writes it, without applying a merge.
namespace CloudLevelReports {

/// Subscribes on the process-wide bus, once for each bus. The app calls it at start-up.
void install();

} // namespace CloudLevelReports
