/*
 * Holds the one helper in a function-local static; a pointer lent by `instance` is good until
 * `setInstance` replaces the helper.
 */
#include "game/widgets/SocialGamingHelper.h"

namespace {

std::unique_ptr<SocialGamingHelper>& installed()
{
    static std::unique_ptr<SocialGamingHelper> helper;
    return helper;
}

} // namespace

SocialGamingHelper* SocialGamingHelper::instance()
{
    return installed().get();
}

void SocialGamingHelper::setInstance(std::unique_ptr<SocialGamingHelper> helper)
{
    installed() = std::move(helper);
}
