#include "parse/ColumnMerge.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace parse {

namespace {

const Json NOTHING;

// This copy's value, and the other copy's, which the player chooses between.
MergedColumn Conflict(const Json& local, const Json& newer) { return {local, MergeFault::CONFLICT, newer}; }

enum class Copy { BASE, LOCAL, NEWER };

const Json& CopyIn(const Rows& rows, Copy copy) {
    switch (copy) {
        case Copy::BASE: return rows.base;
        case Copy::LOCAL: return rows.local;
        case Copy::NEWER: return rows.newer;
    }
    return NOTHING;
}

// The partner of the entry `key` in one copy of the rows, found by the rule's path; nothing for a rule without one.
const Json& PartnerIn(const Rows& rows, Copy copy, std::string_view path, std::string_view key) {
    if (path.empty()) return NOTHING;
    const Rows* at = &rows;
    if (path.starts_with('/')) {
        while (at->around) at = at->around;
        path.remove_prefix(1);
    }
    for (; path.starts_with("../"); path.remove_prefix(3)) {
        at = at->around;
        if (!at) return NOTHING;
    }
    const Json* value = &CopyIn(*at, copy);
    for (size_t start = 0; start < path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        value = &At(*value, name == "*" ? key : name);
        start = end + 1;
    }
    return *value;
}

// A copy that spent leaves the sum below zero only when the other copy spent too.
MergedColumn Counted(Json sum, const Json& base, const Json& local) {
    const bool isOverspent = sum.get<double>() < 0 && local.get<double>() < base.get<double>();
    return {std::move(sum), isOverspent ? MergeFault::OVERSPENT : MergeFault::NONE};
}

// A missing count, as one erased to start again, counts as none.
MergedColumn AddDifference(const Json& base, const Json& local, const Json& newer) {
    const Json start = base.is_null() ? Json(0) : base;
    const Json mine = local.is_null() ? Json(0) : local;
    const Json theirs = newer.is_null() ? Json(0) : newer;
    if (!start.is_number() || !mine.is_number() || !theirs.is_number()) return Conflict(local, newer);
    if (start.is_number_integer() && mine.is_number_integer() && theirs.is_number_integer()) {
        return Counted(theirs.get<std::int64_t>() + (mine.get<std::int64_t>() - start.get<std::int64_t>()), start,
                       mine);
    }
    return Counted(theirs.get<double>() + (mine.get<double>() - start.get<double>()), start, mine);
}

// A raise that takes the sum past the most it may hold is one that the copies cannot have together.
MergedColumn UpTo(MergedColumn sum, const Json& base, const Json& local, std::optional<std::int64_t> most) {
    if (!most || sum.fault != MergeFault::NONE || !sum.value.is_number() || sum.value.get<double>() <= *most) {
        return sum;
    }
    const bool isRaisedHere = local.is_number() && (!base.is_number() || local.get<double>() > base.get<double>());
    return {Json(*most), isRaisedHere ? MergeFault::PAST_MOST : MergeFault::NONE};
}

MergedColumn Tallied(MergedColumn sum) {
    if (sum.fault == MergeFault::OVERSPENT) return {Json(0)};
    return sum;
}

std::optional<std::vector<std::int64_t>> ReadCounts(const Json& value) {
    if (value.is_null()) return std::vector<std::int64_t>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    std::vector<std::int64_t> counts;
    for (size_t start = 0; !text.empty() && start <= text.size();) {
        const size_t end = std::min(text.find(',', start), text.size());
        std::int64_t count = 0;
        const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, count);
        if (error != std::errc() || stop != text.data() + end) return std::nullopt;
        counts.push_back(count);
        start = end + 1;
    }
    return counts;
}

MergedColumn AddTextCounts(const Json& base, const Json& local, const Json& newer) {
    auto start = ReadCounts(base);
    auto mine = ReadCounts(local);
    auto theirs = ReadCounts(newer);
    if (!start || !mine || !theirs) return Conflict(local, newer);
    const size_t length = std::max({start->size(), mine->size(), theirs->size()});
    for (auto* counts : {&*start, &*mine, &*theirs}) counts->resize(length);
    MergedColumn merged{Json(), MergeFault::NONE};
    std::vector<std::int64_t> sum(length);
    for (size_t i = 0; i < length; ++i) {
        sum[i] = (*theirs)[i] + (*mine)[i] - (*start)[i];
        if (sum[i] < 0 && (*mine)[i] < (*start)[i]) merged.fault = MergeFault::OVERSPENT;
    }
    merged.value = fmt::format("{}", fmt::join(sum, ","));
    return merged;
}

MergedColumn Greatest(const Json& local, const Json& newer) {
    if (local.is_null() || newer.is_null()) return {local.is_null() ? newer : local};
    if (!local.is_number() || !newer.is_number()) return Conflict(local, newer);
    return {local > newer ? local : newer};
}

std::optional<bool> FlagOf(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    return std::nullopt;
}

MergedColumn OnceSet(const Json& local, const Json& newer) {
    if (local.is_null() || newer.is_null()) return {local.is_null() ? newer : local};
    const std::optional<bool> mine = FlagOf(local);
    const std::optional<bool> theirs = FlagOf(newer);
    if (!mine || !theirs) return Conflict(local, newer);
    return {*mine || *theirs ? Json(true) : local};
}

MergedColumn GreatestEach(const Json& local, const Json& newer) {
    if (local.is_null() || newer.is_null()) return {local.is_null() ? newer : local};
    if (!local.is_array() || !newer.is_array()) return Conflict(local, newer);
    Json merged = local.size() >= newer.size() ? local : newer;
    for (size_t i = 0; i < merged.size(); ++i) {
        const Json& mine = i < local.size() ? local[i] : newer[i];
        const Json& theirs = i < newer.size() ? newer[i] : local[i];
        const MergedColumn entry = Greatest(mine, theirs);
        if (entry.fault != MergeFault::NONE) return Conflict(local, newer);
        merged[i] = entry.value;
    }
    return {merged};
}

MergedColumn LaterDate(const Json& local, const Json& newer) {
    if (local.is_null() || newer.is_null()) return {local.is_null() ? newer : local};
    const std::optional<Date> mine = ToDate(local);
    const std::optional<Date> theirs = ToDate(newer);
    if (!mine || !theirs) return Conflict(local, newer);
    return {*mine > *theirs ? local : newer};
}

// What `after` holds more of than `before`, each item as often as it is there the more.
Json Surplus(const Json& after, const Json& before) {
    Json rest = before;
    Json surplus = Json::array();
    for (const Json& item : after) {
        if (const auto held = std::ranges::find(rest, item); held != rest.end()) {
            rest.erase(held);
        } else {
            surplus.push_back(item);
        }
    }
    return surplus;
}

Json ListOf(const Json& value) { return value.is_null() ? Json::array() : value; }

// What this copy added to the list and removed from it, laid over the newer list. In a set of ids an id is there once:
// one removed here is gone however often the newer list holds it, and one added here that it holds is not added again.
MergedColumn AddAndRemove(const Json& base, const Json& local, const Json& newer, bool isSet) {
    const Json start = ListOf(base);
    const Json mine = ListOf(local);
    Json merged = ListOf(newer);
    if (!start.is_array() || !mine.is_array() || !merged.is_array()) return Conflict(local, newer);
    for (const Json& removed : Surplus(start, mine)) {
        if (isSet) {
            const auto gone = std::ranges::remove(merged, removed);
            merged.erase(gone.begin(), gone.end());
        } else if (const auto held = std::ranges::find(merged, removed); held != merged.end()) {
            merged.erase(held);
        }
    }
    for (const Json& added : Surplus(mine, start)) {
        if (!isSet || std::ranges::find(merged, added) == merged.end()) merged.push_back(added);
    }
    return {merged};
}

struct HeldItem {
    Json item;
    std::string worth;
};

// The items of a list by their ids. An item that cannot be read is an item of its own, by its whole value; of items
// that share an id, each is known by how many came before it with that id.
std::map<std::string, HeldItem> ItemsIn(const Json& list, const ColumnRule& rule) {
    std::map<std::string, HeldItem> items;
    std::map<std::string, int> before;
    for (const Json& item : list) {
        std::optional<ItemParts> parts = rule.partsOfItem(item);
        if (!parts) parts = ItemParts{'\x01' + item.dump(), item.dump()};
        const int earlier = before[parts->id]++;
        if (earlier > 0) parts->id += fmt::format("\n{}", earlier);
        items.try_emplace(std::move(parts->id), HeldItem{item, std::move(parts->worth)});
    }
    return items;
}

const HeldItem* Find(const std::map<std::string, HeldItem>& items, const std::string& id) {
    const auto found = items.find(id);
    return found == items.end() ? nullptr : &found->second;
}

// An item that both copies changed since the base: where one of them only marked it (a card seen), its change gives way
// to the other's; where both paid for theirs (broke it, upgraded it), it was spent twice.
MergedColumn ItemsById(const Json& base, const Json& local, const Json& newer, const ColumnRule& rule) {
    Json mine = ListOf(local);
    Json theirs = ListOf(newer);
    if (!rule.partsOfItem || !mine.is_array() || !theirs.is_array() || !ListOf(base).is_array()) {
        return AddAndRemove(base, local, newer, /*isSet=*/false);
    }
    const auto start = ItemsIn(ListOf(base), rule);
    const auto here = ItemsIn(mine, rule);
    const auto there = ItemsIn(theirs, rule);
    for (const auto& [id, held] : start) {
        const HeldItem* mineNow = Find(here, id);
        const HeldItem* theirsNow = Find(there, id);
        const bool isChangedOnBoth =
            (!mineNow || mineNow->item != held.item) && (!theirsNow || theirsNow->item != held.item);
        if (!isChangedOnBoth) continue;
        const bool isPaidHere = !mineNow || mineNow->worth != held.worth;
        const bool isPaidThere = !theirsNow || theirsNow->worth != held.worth;
        if (isPaidHere && isPaidThere) return {theirs, MergeFault::ITEM_CHANGED_ON_BOTH};
        Json& givesWay = isPaidHere ? theirs : mine;
        *std::ranges::find(givesWay, (isPaidHere ? theirsNow : mineNow)->item) = held.item;
    }
    return AddAndRemove(base, mine, theirs, /*isSet=*/false);
}

// A list that keeps its newest items, which are its last, drops the oldest past the most it keeps.
MergedColumn Newest(MergedColumn merged, std::optional<std::int64_t> most) {
    if (most && merged.value.is_array() && std::cmp_greater(merged.value.size(), *most)) {
        merged.value.erase(merged.value.begin(), merged.value.end() - *most);
    }
    return merged;
}

std::optional<std::vector<std::int64_t>> VersionNumbers(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    std::ranges::replace(text, '.', ',');
    return ReadCounts(text);
}

MergedColumn HigherVersion(const Json& local, const Json& newer) {
    if (local.is_null() || newer.is_null()) return {local.is_null() ? newer : local};
    const auto mine = VersionNumbers(local);
    const auto theirs = VersionNumbers(newer);
    if (!mine || !theirs) return Conflict(local, newer);
    return {*mine >= *theirs ? local : newer};
}

MergedColumn WithItsDate(const Rows& rows, const std::string& key, std::string_view date) {
    const std::optional<Date> mineAt = ToDate(PartnerIn(rows, Copy::LOCAL, date, key));
    const std::optional<Date> theirsAt = ToDate(PartnerIn(rows, Copy::NEWER, date, key));
    const Json& newer = At(rows.newer, key);
    if (mineAt && theirsAt && *mineAt == *theirsAt) return {newer == At(rows.base, key) ? At(rows.local, key) : newer};
    return {mineAt && (!theirsAt || *mineAt > *theirsAt) ? At(rows.local, key) : newer};
}

std::optional<std::int64_t> WholeOrZero(const Json& value) {
    if (value.is_null()) return 0;
    if (!value.is_number_integer()) return std::nullopt;
    return value.get<std::int64_t>();
}

// Both copies refilled from the base's total: the one whose total is the higher counted the other's refill too. This
// copy's difference keeps what play changed and only the refill that the newer row has not counted yet.
MergedColumn Refilled(const Rows& rows, const std::string& key, std::string_view refills) {
    const Json& base = At(rows.base, key);
    const std::optional<std::int64_t> start = WholeOrZero(PartnerIn(rows, Copy::BASE, refills, key));
    const std::optional<std::int64_t> mine = WholeOrZero(PartnerIn(rows, Copy::LOCAL, refills, key));
    const std::optional<std::int64_t> theirs = WholeOrZero(PartnerIn(rows, Copy::NEWER, refills, key));
    const std::optional<std::int64_t> value = WholeOrZero(base);
    if (!start || !mine || !theirs || !value) return AddDifference(base, At(rows.local, key), At(rows.newer, key));
    const std::int64_t counted = (*mine - *start) - std::max<std::int64_t>(0, *mine - *theirs);
    return AddDifference(*value + counted, At(rows.local, key), At(rows.newer, key));
}

// All the experience that a level and the experience into it stand for.
std::optional<std::int64_t> TotalExperience(const Json& level, const Json& experience, const ColumnRule& rule) {
    const std::optional<std::int64_t> reached = WholeOrZero(level);
    const std::optional<std::int64_t> into = WholeOrZero(experience);
    if (!reached || !into || !rule.experienceToRise) return std::nullopt;
    std::int64_t total = *into;
    for (std::int64_t below = 1; below < *reached; ++below) total += rule.experienceToRise(below);
    return total;
}

// The level that a total of experience reaches, and the experience left into it, as the game rises level by level.
std::pair<std::int64_t, std::int64_t> LevelOf(std::int64_t total, const ColumnRule& rule) {
    std::int64_t level = 1;
    for (std::int64_t rise = rule.experienceToRise(level); rise > 0 && total >= rise;
         rise = rule.experienceToRise(level)) {
        total -= rise;
        ++level;
    }
    return {level, total};
}

MergedColumn Levelled(const Rows& rows, const std::string& key, const ColumnRule& rule) {
    const bool isLevel = rule.rule == MergeRule::LEVEL;
    const auto totalIn = [&](Copy copy) {
        const Json& own = At(CopyIn(rows, copy), key);
        const Json& partner = PartnerIn(rows, copy, rule.partner, key);
        return isLevel ? TotalExperience(own, partner, rule) : TotalExperience(partner, own, rule);
    };
    const std::optional<std::int64_t> start = totalIn(Copy::BASE);
    const std::optional<std::int64_t> mine = totalIn(Copy::LOCAL);
    const std::optional<std::int64_t> theirs = totalIn(Copy::NEWER);
    if (!start || !mine || !theirs)
        return MergeColumn(At(rows.base, key), At(rows.local, key), At(rows.newer, key), rule);
    if (*mine == *start) return {At(rows.newer, key)};
    const auto [level, experience] = LevelOf(*theirs + *mine - *start, rule);
    return {isLevel ? level : experience};
}

std::optional<std::int64_t> PlaceOf(const Json& step, std::int64_t (*placeOfStep)(std::int64_t)) {
    const std::optional<std::int64_t> value = WholeOrZero(step);
    if (!value || !placeOfStep) return value;
    return placeOfStep(*value);
}

// How far on a copy is, by its tier and then by the step within it; a step without a partner is in no tier.
std::optional<std::pair<std::int64_t, std::int64_t>> PlaceIn(const Json& own, const Json& partner,
                                                             const ColumnRule& rule) {
    const bool isTier = rule.rule == MergeRule::TIER;
    const std::optional<std::int64_t> tier = WholeOrZero(isTier ? own : partner);
    const std::optional<std::int64_t> step = PlaceOf(isTier ? partner : own, rule.placeOfStep);
    if (!tier || !step) return std::nullopt;
    return std::pair{*tier, *step};
}

MergedColumn Farther(const Json& local, const Json& localPartner, const Json& newer, const Json& newerPartner,
                     const ColumnRule& rule) {
    const auto mine = PlaceIn(local, localPartner, rule);
    const auto theirs = PlaceIn(newer, newerPartner, rule);
    if (!mine || !theirs) return Conflict(local, newer);
    return {*mine >= *theirs ? local : newer};
}

MergedColumn FartherOn(const Rows& rows, const std::string& key, const ColumnRule& rule) {
    return Farther(At(rows.local, key), PartnerIn(rows, Copy::LOCAL, rule.partner, key), At(rows.newer, key),
                   PartnerIn(rows, Copy::NEWER, rule.partner, key), rule);
}

// The ids that a copy on an older day added on it, laid over the later day's: a claim made then stays made.
MergedColumn WithTheOlderDaysIds(const Json& later, const Json& older, const Json& base, bool isBaseOfTheOlderDay) {
    return AddAndRemove(Json::array(), Surplus(ListOf(older), isBaseOfTheOlderDay ? ListOf(base) : Json::array()),
                        later, /*isSet=*/true);
}

// A copy on a later day holds that day's whole, with the ids that the copy on the older day added, in a set of them;
// two copies that both began a day since the base merge from nothing.
MergedColumn DayBound(const Rows& rows, const std::string& key, const ColumnRule& rule) {
    const auto dayIn = [&](Copy copy) { return ToDate(PartnerIn(rows, copy, rule.partner, key)); };
    const std::optional<Date> began = dayIn(Copy::BASE);
    const std::optional<Date> mine = dayIn(Copy::LOCAL);
    const std::optional<Date> theirs = dayIn(Copy::NEWER);
    if (mine && theirs && *mine != *theirs) {
        const bool isMineLater = *mine > *theirs;
        const Json& later = At(isMineLater ? rows.local : rows.newer, key);
        if (rule.withinDay->rule != MergeRule::SET_OF_IDS || !ListOf(later).is_array()) return {later};
        const Json& older = At(isMineLater ? rows.newer : rows.local, key);
        if (!ListOf(older).is_array() || !ListOf(At(rows.base, key)).is_array()) return {later};
        return WithTheOlderDaysIds(later, older, At(rows.base, key), began == (isMineLater ? theirs : mine));
    }
    const bool isNewDay = mine && began && *began < *mine;
    return MergeColumn(isNewDay ? NOTHING : At(rows.base, key), At(rows.local, key), At(rows.newer, key),
                       *rule.withinDay);
}

bool IsDictionary(const Json& value) { return value.is_object() && !value.contains("__type"); }

MergedColumn MergeEntries(const Json& base, const Json& local, const Json& newer, const ColumnRule& rule,
                          const Rows* around) {
    const auto dictionaryOf = [](const Json& value) { return value.is_null() ? Json::object() : value; };
    const Json start = dictionaryOf(base);
    const Json mine = dictionaryOf(local);
    MergedColumn merged{dictionaryOf(newer)};
    if (!IsDictionary(start) || !IsDictionary(mine) || !IsDictionary(merged.value) || !rule.entries) {
        return Conflict(local, newer);
    }
    const Json theirs = merged.value;
    // The same, where the player takes the other copy's choices.
    Json withTheirChoices = merged.value;
    const auto mergeEntry = [&](const std::string& key) {
        const std::optional<ColumnRule> entryRule = rule.entries(key);
        // An entry without a rule is none that the game writes, as one of an older layout: it stays as the newer copy
        // holds it, but where this copy removed it and the other left it.
        if (!entryRule) {
            if (At(mine, key).is_null() && At(theirs, key) == At(start, key)) {
                merged.value.erase(key);
                withTheirChoices.erase(key);
            }
            return;
        }
        // An entry that reads a partner may have to follow it although it did not change here itself.
        if (At(mine, key) == At(start, key) && entryRule->partner.empty()) return;
        const MergedColumn entry = MergeColumnIn({start, mine, theirs, around}, key, *entryRule);
        if (entry.fault > merged.fault) merged.fault = entry.fault;
        const auto lay = [&key](Json& into, const Json& value) {
            value.is_null() ? void(into.erase(key)) : void(into[key] = value);
        };
        lay(merged.value, entry.value);
        lay(withTheirChoices, entry.fault == MergeFault::CONFLICT ? entry.otherChoice : entry.value);
    };
    for (const auto& entry : mine.items()) mergeEntry(entry.key());
    for (const auto& entry : start.items()) {
        if (!mine.contains(entry.key())) mergeEntry(entry.key());
    }
    if (merged.fault == MergeFault::CONFLICT) merged.otherChoice = std::move(withTheirChoices);
    return merged;
}

MergedColumn MergeValues(const Json& base, const Json& local, const Json& newer, const ColumnRule& rule,
                         const Rows* around) {
    // A dictionary's entries may follow partners that changed here.
    const bool isUnchanged = local == base && (rule.rule != MergeRule::ENTRIES || !IsDictionary(local));
    if (isUnchanged || rule.rule == MergeRule::KEPT_BY_SERVER) return {newer};
    // A removal made here of what the other copy left as it was removes it, whatever the rule.
    if (local.is_null() && newer == base) return {local};
    switch (rule.rule) {
        case MergeRule::COUNTER:
        case MergeRule::REFILLED_COUNTER: return UpTo(AddDifference(base, local, newer), base, local, rule.most);
        case MergeRule::TALLY: return Tallied(AddDifference(base, local, newer));
        case MergeRule::COUNTS_AS_TEXT: return AddTextCounts(base, local, newer);
        case MergeRule::GREATEST:
        case MergeRule::LEVEL:
        case MergeRule::TIER: return Greatest(local, newer);
        case MergeRule::ONCE_SET: return OnceSet(local, newer);
        case MergeRule::GREATEST_EACH: return GreatestEach(local, newer);
        case MergeRule::EXPERIENCE: return AddDifference(base, local, newer);
        case MergeRule::LATER_DATE: return LaterDate(local, newer);
        case MergeRule::ITEMS_BY_ID: return Newest(ItemsById(base, local, newer, rule), rule.most);
        case MergeRule::SET_OF_IDS: return AddAndRemove(base, local, newer, /*isSet=*/true);
        case MergeRule::HIGHER_VERSION: return HigherVersion(local, newer);
        case MergeRule::ENTRIES: return MergeEntries(base, local, newer, rule, around);
        case MergeRule::STEP: return Farther(local, NOTHING, newer, NOTHING, rule);
        case MergeRule::DAY_BOUND: return MergeValues(base, local, newer, *rule.withinDay, around);
        case MergeRule::WITH_ITS_DATE:
        case MergeRule::PLAYER_CHOOSES:
        case MergeRule::KEPT_BY_SERVER: break;
    }
    return newer == base || newer == local ? MergedColumn{local} : Conflict(local, newer);
}

}  // namespace

MergedColumn MergeColumn(const Json& base, const Json& local, const Json& newer, const ColumnRule& rule) {
    return MergeValues(base, local, newer, rule, nullptr);
}

MergedColumn MergeColumnIn(const Rows& rows, const std::string& key, const ColumnRule& rule) {
    const Json& base = At(rows.base, key);
    const Json& local = At(rows.local, key);
    switch (rule.rule) {
        case MergeRule::REFILLED_COUNTER: return Refilled(rows, key, rule.partner);
        case MergeRule::LEVEL:
        case MergeRule::EXPERIENCE: return Levelled(rows, key, rule);
        case MergeRule::DAY_BOUND: return DayBound(rows, key, rule);
        case MergeRule::TIER:
        case MergeRule::STEP: return FartherOn(rows, key, rule);
        case MergeRule::WITH_ITS_DATE: return WithItsDate(rows, key, rule.partner);
        default: break;
    }
    return MergeValues(base, local, At(rows.newer, key), rule, &rows);
}

}  // namespace parse
