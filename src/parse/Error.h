// The failure of a request: a code of the Parse protocol and the server's message.
#pragma once

#include <string>

namespace parse {

// The server may answer with codes that have no name here.
enum class ErrorCode : int {
    RecordItemChangedOnBoth = -7,  // this copy of the row and a newer one each paid to change one item, such as a card
    RecordPastMost = -6,      // this copy of the row and a newer one raised together past the most the row may hold
    RecordOverspent = -5,     // this copy of the row and a newer one spent together more than the row holds
    RecordConflict = -4,      // a newer copy of the row changed it in ways that do not add up with the changes here
    TooManyRequests = -3,     // the backend's limits refused the request for now
    KeysRefused = -2,         // the backend knows neither this application's id nor its key
    OtherCause = -1,          // the answer did not come from the backend: no connection, a time-out, or rubbish
    InternalServerError = 1,  // the backend, or a proxy before it, failed: the way to it works
    ConnectionFailed = 100,   // the request did not reach the backend, as a look afterwards showed
    ObjectNotFound = 101,
    MissingObjectId = 104,
    IncorrectType = 111,
    OperationForbidden = 119,
    ScriptFailed = 141,
    DuplicateRequest = 159,  // a repeat of a write that the server already had, whose own answer was lost
    ValidationFailed = 142,
    UsernameTaken = 202,
    SessionMissing = 206,
    AccountAlreadyLinked = 208,
    InvalidSessionToken = 209,
    LinkedIdMissing = 250,
    UnsupportedService = 252,
};

struct Error {
    ErrorCode code = ErrorCode::OtherCause;
    std::string message;

    // The code's name (or number), " | " and the message, for the log.
    std::string Describe() const;
    // Whether the server may have carried the request out although no success came back: the answer was lost, or
    // the server failed midway, or it had the request already. Only a look at what it holds tells.
    bool IsOutcomeUnknown() const {
        return code == ErrorCode::OtherCause || code == ErrorCode::InternalServerError ||
               code == ErrorCode::DuplicateRequest;
    }
};

}  // namespace parse
