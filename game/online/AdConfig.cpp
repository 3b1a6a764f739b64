#include "game/online/AdConfig.h"

AdConfig* AdConfig::instance()
{
    static AdConfig config;
    return &config;
}

AdConfig::Recovery AdConfig::getRecovery(const std::string& name) const
{
    const auto found = recoveries.find(name);
    return found != recoveries.end() ? found->second : Recovery{};
}

void AdConfig::receive(std::map<std::string, Recovery> entries)
{
    recoveries = std::move(entries);
    received = true;
}

void AdConfig::clear()
{
    recoveries.clear();
    received = false;
}
