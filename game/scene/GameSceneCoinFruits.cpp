/*
 * Decides which fruits of a level appear as coins and keeps track of the coins taken. Loading
 * copies the stored layout into the scene and sets the level flag; fruit kinds and pick-ups then
 * consult that copy. A pick-up marks the copy in memory only, so the records learn of it when the
 * layout is stored.
 */
#include "game/elements/Fruit.h"
#include "game/scene/FruitGrid.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/GameReports.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"

namespace {

std::shared_ptr<CoinFruitRecords> coinFruitRecords()
{
    return NX3::Services::instance()->get<CoinFruitRecords>();
}

bool hasStoredLevel(int32_t pack, int32_t level)
{
    return pack >= 0 && level >= 0;
}

int32_t columnOfFruit(int64_t fruitId)
{
    // The id holds the row in its high 32 bits and the column in its low 32: 0x200000005 is column
    // 5, row 2.
    return static_cast<int32_t>(static_cast<uint64_t>(fruitId) & 0xFFFFFFFFu);
}

int32_t rowOfFruit(int64_t fruitId)
{
    return static_cast<int32_t>(static_cast<uint64_t>(fruitId) >> 32);
}

} // namespace

void GameScene::loadCoinFruitLayout()
{
    // Reset before the early return, so a level without a coin record cannot inherit the previous
    // level's coins.
    m_coinFruitLevel = false;
    m_coinFruitLayout = CoinFruitLayout{};
    const auto records = coinFruitRecords();
    const int32_t pack = LevelNeighbours::currentPack();
    const int32_t level = LevelNeighbours::currentLevel();
    if (!records || !hasStoredLevel(pack, level) || !records->isCoinFruitLevel())
        return;
    m_coinFruitLevel = true;
    m_coinFruitLayout = records->loadLayout(pack, level);
}

int32_t GameScene::fruitKindAt(const FruitCell& cell) const
{
    if (m_coinFruitLevel && !m_coinFruitLayout.isCollected(columnOfFruit(cell.id), rowOfFruit(cell.id)))
        return Fruit::COIN_KIND;
    return cell.kind;
}

void GameScene::storeCoinFruitLayout() const
{
    // only a level that loaded its record writes it back, so another mode's win never clears it
    const auto records = coinFruitRecords();
    const int32_t pack = LevelNeighbours::currentPack();
    const int32_t level = LevelNeighbours::currentLevel();
    if (m_coinFruitLevel && records && hasStoredLevel(pack, level))
        records->storeLayout(m_coinFruitLayout, pack, level);
}

void GameScene::onFruitCollected(int64_t fruitId)
{
    GameState::instance()->fruitCollected();
    const int32_t column = columnOfFruit(fruitId);
    const int32_t row = rowOfFruit(fruitId);
    // Read before the mark below, which would turn the answer false and lose the coin count and
    // sound. A cell already marked counts as plain fruit.
    const bool coin = m_coinFruitLevel && !m_coinFruitLayout.isCollected(column, row);
    if (coin) {
        m_coinFruitLayout.mark(column, row);
        GameState::instance()->coinFruitCollected();
    }
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(coin ? SND_GAMEOBJECT_FRUIT_COIN : SND_GAMEOBJECT_FRUIT);
    NX3::getEventBus()->post(Events::Game::FruitCollected{});
}
