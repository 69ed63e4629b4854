/*
 * Looks up card packs by id and adds up the cards of a pack's drop groups. An unknown id is logged
 * as a warning, and the caller gets null or a price of 0, so a price of 0 alone doesn't prove that
 * the pack exists.
 */
#include "data/cards/CardPackCollectionData.h"

#include <spdlog/spdlog.h>

#include "data/TableEntry.h"

namespace mv {

int CardPackData::GetTotalCardsCount() const {
    int total = 0;
    for (const CardPackDropData& group : m_cardDropDataList) total += group.m_count;
    return total;
}

const CardPackData* CardPackCollectionData::GetCardPackData(std::string_view id) const {
    const CardPackData* const pack = FindEntry(m_cardPackList, &CardPackData::m_id, id);
    if (pack == nullptr) spdlog::warn("Card Pack not found: {}", id);
    return pack;
}

int CardPackCollectionData::GetCardPackPrice(std::string_view id) const {
    if (const CardPackData* pack = FindEntry(m_cardPackList, &CardPackData::m_id, id)) return pack->m_price;
    spdlog::warn("Card Pack Price not found: {}", id);
    return 0;
}

}  // namespace mv
