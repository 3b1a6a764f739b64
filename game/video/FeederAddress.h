#pragma once

#include <string>

/// The banner server's feeder base address, "" when no feeder is set.
std::string videoFeederBase();
