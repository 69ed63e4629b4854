/*
 * Names the types that MV_JSON_DOCUMENT is applied to, from whole game tables to a level, an event
 * and shop items. The element types must match those of the tables exactly, shared pointers
 * included, as each is a type of its own.
 */
#include "data/json/RecordChecks.h"

namespace mv {

MV_JSON_DOCUMENT(std::shared_ptr<GameData>);
MV_JSON_DOCUMENT(std::shared_ptr<PromotionCollectionData>);
MV_JSON_DOCUMENT(std::shared_ptr<ExpeditionCollectionData>);
MV_JSON_DOCUMENT(std::vector<MonsterData>);
MV_JSON_DOCUMENT(std::vector<std::shared_ptr<MonsterPowerBase>>);
MV_JSON_DOCUMENT(std::vector<std::shared_ptr<Power>>);
MV_JSON_DOCUMENT(std::shared_ptr<CardPassiveData>);
MV_JSON_DOCUMENT(std::shared_ptr<CardPackCollectionData>);
MV_JSON_DOCUMENT(std::shared_ptr<CardBalanceData>);
MV_JSON_DOCUMENT(std::shared_ptr<PlayerExperienceData>);
MV_JSON_DOCUMENT(std::shared_ptr<AlienCollectionData>);
MV_JSON_DOCUMENT(std::shared_ptr<LootCollectionData>);
MV_JSON_DOCUMENT(std::shared_ptr<ShopCollectionData>);
MV_JSON_DOCUMENT(std::vector<std::shared_ptr<AchievementBase>>);

MV_JSON_DOCUMENT(std::shared_ptr<LevelData>);
MV_JSON_DOCUMENT(std::shared_ptr<EventData>);
MV_JSON_DOCUMENT(ShopItemPtr);
MV_JSON_DOCUMENT(ShopItemList);
// An explicit instantiation, so that other source files can link to WriteRecord for ShopItem
// without seeing its body.
template std::string WriteRecord(const ShopItem&);

}  // namespace mv
