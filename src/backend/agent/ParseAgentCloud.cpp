// The agent's cloud calls: any function, and the four that maintain accounts.
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "backend/agent/ParseAgent.h"
#include "backend/agent/ParseSetting.h"
#include "parse/Client.h"
#include "services/Callbacks.h"

namespace mv {

namespace {

using parse::ErrorCode;

PFReport MissingId(const char* text) { return {PFCode::MISSING_CREDENTIAL, ErrorCode::MissingObjectId, text}; }

PFReport FunctionError(int status, const parse::Json& message) {
    return {PFCode::CLOUDFUNC_ERROR, static_cast<ErrorCode>(status), parse::ToString(message)};
}

}  // namespace

void ParseAgent::CallCloud(const std::string& name, const Json& parameters, onPFCloudDelegate<Json> done) {
    const auto call = parse::Client::Instance().CallFunction(name, parameters);
    ReportWhenDone(call, [name, call, done = std::move(done)](const PFReport& report) {
        // The reply stays out of the log: it may hold a session token.
        if (call.Succeeded() && ParseSetting::Instance().isLogging()) spdlog::info("CloudCode=> Func Name: {}", name);
        CallIfSet(done, report, call.Result());
    });
}

void ParseAgent::CallAccountFunction(const std::string& name, const Json& parameters,
                                     std::function<void(PFReport, int, const Json&)> done) {
    CallCloud(name, parameters, [done = std::move(done)](PFReport report, const Json& result) {
        const Json reply = result.is_string() ? parse::ParseJson(parse::ToString(result)) : result;
        const Json& status = parse::At(reply, "status");
        if (report.code == PFCode::SUCCESS && !status.is_number()) {
            report = {PFCode::CLOUDFUNC_ERROR, ErrorCode::OtherCause, "The reply has no status"};
        }
        done(std::move(report), parse::ToInt(status), parse::At(reply, "message"));
    });
}

void ParseAgent::callCloudFunction(const std::string& name, const Json& parameters,
                                   const onPFCloudDelegate<Json>& done) {
    if (IsConnectionReachable()) return CallCloud(name, parameters, done);
    CallIfSet(done, PFReport{PFCode::NO_CONNECTION, ErrorCode::OtherCause, "No Internet"}, Json());
}

void ParseAgent::extendSessionToken(const Done& done) {
    if (!checkHasInternet(done) || !checkIsUserLogin(done)) return;
    CallAccountFunction("extendSessionToken", Json::object(), [done](PFReport report, int status, const Json& message) {
        if (report.code == PFCode::SUCCESS) report.text = parse::ToString(message);
        CallIfSet(done, status == 0 ? report : FunctionError(status, message));
    });
}

void ParseAgent::checkAccountLinkage(const std::string& objectId,
                                     const onPFCloudDelegate<std::vector<std::string>>& done) {
    using Texts = std::vector<std::string>;
    if (objectId.empty()) return CallIfSet(done, MissingId("User Id Field is Null"), Texts());
    CallAccountFunction("CheckAccountLinkage", {{"userId", objectId}},
                        [done](const PFReport& report, int status, const Json& message) {
                            if (status != 0) return CallIfSet(done, FunctionError(status, message), Texts());
                            CallIfSet(done, report, parse::ToStringList(message));
                        });
}

void ParseAgent::checkMergeAccount(const std::string& objectId, const std::string& facebookId,
                                   const std::vector<std::string>& dataColumns, const onPFCloudDelegate<Json>& done) {
    if (objectId.empty()) return CallIfSet(done, MissingId("User Id is Null"), Json());
    if (facebookId.empty()) return CallIfSet(done, MissingId("Facebook Id is Null"), Json());
    CallAccountFunction("CheckAccountMerge",
                        {{"userId", objectId}, {"facebookId", facebookId}, {"columnDatas", dataColumns}},
                        [done](PFReport report, int status, const Json& message) {
                            if (status != 0)
                                report = {static_cast<PFCode>(status), report.parseErrorCode, parse::ToString(message)};
                            CallIfSet(done, report, status == 0 && message.is_object() ? message : Json::object());
                        });
}

void ParseAgent::mergeAccount(const std::string& primaryId, const std::string& secondaryId, const Json& newData,
                              const Done& done) {
    if (primaryId.empty()) return CallIfSet(done, MissingId("Primary Id is Null"));
    if (secondaryId.empty()) return CallIfSet(done, MissingId("Secondary Id is Null"));
    CallAccountFunction("MergeAccount", {{"primaryId", primaryId}, {"secondaryId", secondaryId}, {"data", newData}},
                        [done](PFReport report, int status, const Json& message) {
                            if (report.code == PFCode::SUCCESS) {
                                report = {static_cast<PFCode>(status), report.parseErrorCode, parse::ToString(message)};
                            }
                            CallIfSet(done, report);
                        });
}

}  // namespace mv
