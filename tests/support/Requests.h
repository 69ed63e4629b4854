// Helpers for tests that talk to the real backend, or spoil the talk.
#pragma once

#include <memory>
#include <string>

#include "backend/DeploymentSettings.h"
#include "driver/Backend.h"
#include "parse/Client.h"
#include "parse/Users.h"

namespace mv {

// Blocks until every request has been answered.
template <class Task>
Task Finished(Task task) {
    parse::Http::Instance().Drain();
    return task;
}

// The task's error code; 0 for a success.
inline int CodeOf(const parse::Task& task) {
    return Finished(task).Failure() ? static_cast<int>(task.Failure()->code) : 0;
}

inline parse::HttpFault NoConnection() { return {.answer = parse::HttpResponse{0, "Could not connect"}}; }
inline parse::HttpFault AnswerLost() {
    return {.answer = parse::HttpResponse{0, "Connection reset"}, .reachesServer = true};
}
// Not asked again by the transport, unlike a broken connection.
inline parse::HttpFault ServerError() { return {.answer = parse::HttpResponse{500, "Internal Server Error"}}; }
// The backend's answer when its database cannot serve for now.
inline parse::HttpFault Busy() {
    return {.answer = parse::HttpResponse{503, R"({"code":100,"error":"The server is busy. Try again in a moment."})"}};
}
inline parse::HttpFault Rubbish() { return {.answer = parse::HttpResponse{200, "<html>Free Wi-Fi!</html>"}}; }
inline parse::HttpFault Refusal(int code) {
    return {.answer = parse::HttpResponse{400, parse::WriteJson({{"code", code}, {"error", "Refused"}})}};
}

// From now on, spoils the requests whose "METHOD address" contains both texts.
inline void Spoil(const std::string& method, const std::string& addressPart, const parse::HttpFault& fault) {
    parse::Http::Instance().SetInterceptor([=](const parse::HttpRequest& request) {
        const bool matches = request.method.starts_with(method) && request.url.find(addressPart) != std::string::npos;
        return matches ? fault : parse::HttpFault();
    });
}

inline void StopSpoiling() { parse::Http::Instance().SetInterceptor({}); }

// The current user's row as the server holds it.
inline parse::ObjectPtr StoredUser() {
    return parse::Object::Decode(parse::USER_CLASS, Finished(parse::Client::Instance().Get("users/me")).Result());
}

inline std::string UniqueEmail() { return parse::NewGuid() + "@example.org"; }

}  // namespace mv
