#include "game/progression/achievements/Mok2Achievement.h"

#include "nxkit/platform/ios/Achievement.h"

Mok2Achievement::Mok2Achievement(Achievement* achievement) : achievement(achievement)
{
    if (achievement)
        achievement->retain();
}

Mok2Achievement::~Mok2Achievement()
{
    if (achievement)
        achievement->release();
}

bool Mok2Achievement::isCompleted() const
{
    return achievement && achievement->isCompleted();
}

ResourceId Mok2Achievement::getIcon() const
{
    return achievement ? achievement->iconResourceId : ResourceId();
}
