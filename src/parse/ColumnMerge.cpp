#include "parse/ColumnMerge.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace parse {

namespace {

bool IsDictionary(const Json& value) { return value.is_object() && !value.contains("__type"); }

bool AreNumbers(std::initializer_list<const Json*> values) {
    return std::ranges::all_of(values, [](const Json* value) { return value->is_number(); });
}

Json AddDifference(const Json& base, const Json& local, const Json& newer) {
    if (base.is_number_integer() && local.is_number_integer() && newer.is_number_integer()) {
        return newer.get<std::int64_t>() + (local.get<std::int64_t>() - base.get<std::int64_t>());
    }
    return newer.get<double>() + (local.get<double>() - base.get<double>());
}

std::optional<Json> LaterDate(const Json& local, const Json& newer) {
    const std::optional<Date> mine = ToDate(local);
    const std::optional<Date> theirs = ToDate(newer);
    if (!mine || !theirs) return std::nullopt;
    return *mine > *theirs ? local : newer;
}

std::optional<Json> MergeEntries(const Json& base, const Json& local, const Json& newer) {
    Json merged = newer;
    const auto mergeEntry = [&](const std::string& key) {
        const std::optional<Json> entry = MergeColumn(At(base, key), At(local, key), At(newer, key), true);
        if (!entry) return false;
        if (entry->is_null()) {
            merged.erase(key);
        } else {
            merged[key] = *entry;
        }
        return true;
    };
    for (const auto& entry : local.items()) {
        if (!mergeEntry(entry.key())) return std::nullopt;
    }
    for (const auto& entry : base.items()) {
        if (!local.contains(entry.key()) && !mergeEntry(entry.key())) return std::nullopt;
    }
    return merged;
}

}  // namespace

std::optional<Json> MergeColumn(const Json& base, const Json& local, const Json& newer, bool isCounter) {
    if (local == base) return newer;
    if (newer == base || newer == local) return local;
    if (isCounter && AreNumbers({&local, &newer}) && (base.is_null() || base.is_number())) {
        return AddDifference(base.is_null() ? Json(0) : base, local, newer);
    }
    if (IsDictionary(local) && IsDictionary(newer) && (base.is_null() || IsDictionary(base))) {
        return MergeEntries(base, local, newer);
    }
    return LaterDate(local, newer);
}

}  // namespace parse
