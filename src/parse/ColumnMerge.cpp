#include "parse/ColumnMerge.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

namespace parse {

namespace {

MergedColumn Conflict(const Json& local) { return {local, MergeFault::CONFLICT}; }

// A copy that spent leaves the sum below zero only when the other copy spent too.
MergedColumn Counted(Json sum, const Json& base, const Json& local) {
    const bool isOverspent = sum.get<double>() < 0 && local.get<double>() < base.get<double>();
    return {std::move(sum), isOverspent ? MergeFault::OVERSPENT : MergeFault::NONE};
}

MergedColumn AddDifference(const Json& base, const Json& local, const Json& newer) {
    const Json start = base.is_null() ? Json(0) : base;
    const Json theirs = newer.is_null() ? Json(0) : newer;
    if (!start.is_number() || !local.is_number() || !theirs.is_number()) return Conflict(local);
    if (start.is_number_integer() && local.is_number_integer() && theirs.is_number_integer()) {
        return Counted(theirs.get<std::int64_t>() + (local.get<std::int64_t>() - start.get<std::int64_t>()), start,
                       local);
    }
    return Counted(theirs.get<double>() + (local.get<double>() - start.get<double>()), start, local);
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
    if (!start || !mine || !theirs) return Conflict(local);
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
    if (local.is_array() && newer.is_array()) {
        Json merged = local.size() >= newer.size() ? local : newer;
        for (size_t i = 0; i < std::min(local.size(), newer.size()); ++i) {
            const MergedColumn entry = Greatest(local[i], newer[i]);
            if (entry.fault != MergeFault::NONE) return Conflict(local);
            merged[i] = entry.value;
        }
        return {merged};
    }
    if (local.is_boolean() && newer.is_boolean()) return {local.get<bool>() || newer.get<bool>()};
    if (local.is_number() && newer.is_number()) return {local > newer ? local : newer};
    return Conflict(local);
}

MergedColumn LaterDate(const Json& local, const Json& newer) {
    if (local.is_null() || newer.is_null()) return {local.is_null() ? newer : local};
    const std::optional<Date> mine = ToDate(local);
    const std::optional<Date> theirs = ToDate(newer);
    if (!mine || !theirs) return Conflict(local);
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

MergedColumn AddAndRemoveItems(const Json& base, const Json& local, const Json& newer) {
    const auto listOf = [](const Json& value) { return value.is_null() ? Json::array() : value; };
    const Json start = listOf(base);
    const Json mine = listOf(local);
    Json merged = listOf(newer);
    if (!start.is_array() || !mine.is_array() || !merged.is_array()) return Conflict(local);
    for (const Json& removed : Surplus(start, mine)) {
        if (const auto held = std::ranges::find(merged, removed); held != merged.end()) merged.erase(held);
    }
    for (const Json& added : Surplus(mine, start)) merged.push_back(added);
    return {merged};
}

MergedColumn TimerWithDate(const Rows& rows, const std::string& key, std::string_view date) {
    const std::optional<Date> mineAt = ToDate(At(rows.local, date));
    const std::optional<Date> theirsAt = ToDate(At(rows.newer, date));
    return {mineAt && (!theirsAt || *mineAt > *theirsAt) ? At(rows.local, key) : At(rows.newer, key)};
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
    const std::optional<std::int64_t> start = WholeOrZero(At(rows.base, refills));
    const std::optional<std::int64_t> mine = WholeOrZero(At(rows.local, refills));
    const std::optional<std::int64_t> theirs = WholeOrZero(At(rows.newer, refills));
    const std::optional<std::int64_t> value = WholeOrZero(base);
    if (!start || !mine || !theirs || !value) return AddDifference(base, At(rows.local, key), At(rows.newer, key));
    const std::int64_t counted = (*mine - *start) - std::max<std::int64_t>(0, *mine - *theirs);
    return AddDifference(*value + counted, At(rows.local, key), At(rows.newer, key));
}

bool IsDictionary(const Json& value) { return value.is_object() && !value.contains("__type"); }

MergedColumn MergeEntries(const Json& base, const Json& local, const Json& newer, const ColumnRule& rule) {
    const auto dictionaryOf = [](const Json& value) { return value.is_null() ? Json::object() : value; };
    const Json start = dictionaryOf(base);
    const Json mine = dictionaryOf(local);
    MergedColumn merged{dictionaryOf(newer)};
    if (!IsDictionary(start) || !IsDictionary(mine) || !IsDictionary(merged.value) || !rule.entries) {
        return Conflict(local);
    }
    const Json theirs = merged.value;
    const auto mergeEntry = [&](const std::string& key) {
        if (At(mine, key) == At(start, key)) return;
        const MergedColumn entry = MergeColumnIn({start, mine, theirs}, key, rule.entries(key));
        if (entry.fault > merged.fault) merged.fault = entry.fault;
        if (entry.value.is_null()) {
            merged.value.erase(key);
        } else {
            merged.value[key] = entry.value;
        }
    };
    for (const auto& entry : mine.items()) mergeEntry(entry.key());
    for (const auto& entry : start.items()) {
        if (!mine.contains(entry.key())) mergeEntry(entry.key());
    }
    return merged;
}

}  // namespace

MergedColumn MergeColumn(const Json& base, const Json& local, const Json& newer, const ColumnRule& rule) {
    if (local == base || rule.rule == MergeRule::KEPT_BY_SERVER) return {newer};
    switch (rule.rule) {
        case MergeRule::COUNTER:
        case MergeRule::REFILLED_COUNTER: return AddDifference(base, local, newer);
        case MergeRule::TALLY: return Tallied(AddDifference(base, local, newer));
        case MergeRule::COUNTS_AS_TEXT: return AddTextCounts(base, local, newer);
        case MergeRule::GREATEST: return Greatest(local, newer);
        case MergeRule::LATER_DATE: return LaterDate(local, newer);
        case MergeRule::ITEMS_BY_ID: return AddAndRemoveItems(base, local, newer);
        case MergeRule::ENTRIES: return MergeEntries(base, local, newer, rule);
        case MergeRule::TIMER_WITH_DATE:
        case MergeRule::PLAYER_CHOOSES:
        case MergeRule::KEPT_BY_SERVER: break;
    }
    return newer == base || newer == local ? MergedColumn{local} : Conflict(local);
}

MergedColumn MergeColumnIn(const Rows& rows, const std::string& key, const ColumnRule& rule) {
    const Json& base = At(rows.base, key);
    const Json& local = At(rows.local, key);
    if (rule.rule == MergeRule::REFILLED_COUNTER) return Refilled(rows, key, rule.partner);
    if (rule.rule == MergeRule::TIMER_WITH_DATE && local != base) return TimerWithDate(rows, key, rule.partner);
    return MergeColumn(base, local, At(rows.newer, key), rule);
}

}  // namespace parse
