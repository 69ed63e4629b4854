/*
 * Keeps one JSON list of claim ids per kind in the key-value store, and each change reads the
 * list, alters it and writes it back whole.
 */
#include "account/record/ClaimsUnderWay.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/KeyValueStore.h"
#include "parse/Value.h"

namespace mv::ClaimsUnderWay {
namespace {

std::string KeyOf(std::string_view kind) { return "ClaimsUnderWay." + std::string(kind); }

void Store(std::string_view kind, const std::vector<std::string>& claims) {
    KeyValueStore::SetString(KeyOf(kind), parse::WriteJson(claims));
    // Without the flush, a note could be lost with the game before its claim is answered.
    KeyValueStore::Flush();
}

}  // namespace

std::vector<std::string> Of(std::string_view kind) {
    return parse::ToStringList(parse::ParseJson(KeyValueStore::GetString(KeyOf(kind))));
}

void Note(std::string_view kind, const std::string& claimId) {
    std::vector<std::string> claims = Of(kind);
    // A claim sent again is listed once.
    if (std::ranges::find(claims, claimId) == claims.end()) claims.push_back(claimId);
    Store(kind, claims);
}

void Forget(std::string_view kind, const std::string& claimId) {
    std::vector<std::string> claims = Of(kind);
    // An id that is not listed costs no write.
    if (std::erase(claims, claimId) > 0) Store(kind, claims);
}

}  // namespace mv::ClaimsUnderWay
