#include "game/banners/BannerSystemManager.h"

BannerSystemManager* BannerSystemManager::instance()
{
    static BannerSystemManager manager;
    return &manager;
}
