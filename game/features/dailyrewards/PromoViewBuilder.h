#pragma once

#include "game/features/dailyrewards/DefaultViewBuilder.h"

#include <string>

class Image;
class Texture2D;

/// A sponsor's daily-gift art, read from the banner's pack archive. A slot whose picture the pack lacks falls back
/// to the built-in art, and from then on every slot but the day characters does.
class PromoViewBuilder : public DefaultViewBuilder {
public:
    /// The banner's campaign id, its pack number and its link (empty for none).
    PromoViewBuilder(int32_t campaignId, int32_t packId, std::string link);
    ~PromoViewBuilder() override;
    PromoViewBuilder(const PromoViewBuilder&) = delete;
    PromoViewBuilder& operator=(const PromoViewBuilder&) = delete;

    BaseElement* createDayCharacter(int32_t day) override;
    void addBackground(BaseElement* container) override;
    void addHead(BaseElement* container) override;
    void applyBanner(BaseElement* container) override;
    ResourceId claimButtonQuad() override;
    DSFSupport* createDayCell(int32_t index, int32_t currentDay, const Rewards::Result& reward,
                              std::function<void(bool)> onAppeared, std::function<void()> onTaken,
                              BaseElement* character) override;
    int64_t giftResource() override;

    /// The caches folder's "bannerpack_%d" of the pack number.
    static std::string bannerPackName(int32_t packId);

    int32_t getCampaignId() const { return campaignId; }
    bool hasFallenBack() const { return fellBack; }

private:
    /// The pack entry's picture; null (logged) when the pack lacks it.
    Image* packImage(const std::string& name) const;
    /// The picture, or null after marking the fall-back.
    Image* requiredImage(const std::string& name);

    int32_t campaignId = 0;
    int32_t packId = 0;
    std::string link;
    std::string packPath;
    /// "day_selected.png", retained once read.
    Texture2D* selectedTexture = nullptr;
    bool fellBack = false;
};
