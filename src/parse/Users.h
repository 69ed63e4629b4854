// The logged-in user of this device: signing up, logging in and out, sessions, and links to login services.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "parse/Object.h"

namespace mv {
class RecordRow;
struct RawRecordRoad;
}  // namespace mv

namespace parse {

// Opens the current user's row to writing (Users::CurrentToWrite). Only the record's one road makes it, which writes
// each column by a name checked as it builds, and the tests' raw record, which lays out rows that no present game
// writes. Everyone else reads the row (Users::Current) and saves or fetches it whole (SaveCurrent, FetchCurrent).
class CurrentUserWriteKey {
    CurrentUserWriteKey() = default;
    friend class mv::RecordRow;
    friend struct mv::RawRecordRoad;
};

// Is told the current user's credentials for one login service.
class IParseAuthenticationProvider {
public:
    virtual ~IParseAuthenticationProvider() = default;

    virtual void Deauthenticate() = 0;
    virtual bool RestoreAuthentication(const Json& authData) = 0;
    // The key under the user's "authData".
    virtual std::string AuthType() const = 0;
    virtual std::string AuthID() const = 0;
    virtual const Json& AuthData() const = 0;
};

class Users {
public:
    // Empty when nobody is logged in. The row is read here; it is written only by the record's checked road.
    static std::shared_ptr<const Object> Current();
    static const ObjectPtr& CurrentToWrite(CurrentUserWriteKey key);
    // Save and fetch the current user's row whole; they fail when nobody is logged in.
    static Task SaveCurrent(Effect effect = Effect::Writes);
    static Task FetchCurrent();
    static const std::string& SessionToken();
    // Makes `user` the current one without asking the server. Its saved columns are kept on disk.
    static void SetCurrent(ObjectPtr user, std::string sessionToken);
    // Whether nobody is logged in although a saved login was there: it was damaged or could not be read.
    static bool IsStoredUserDamaged();
    // What every answer that brings the current user's row must pass: a login's, and a fetch of the current user.
    // One that fails is refused as an answer that makes no sense, and nothing of it is kept.
    static void SetRowCheck(std::function<bool(const Json& row)> isAcceptable);
    // Is told when the server's copy of the current user's row turns out older than the one this device last had
    // confirmed, as after a restore of the server: the row keeps the device's record, all of it to be saved again.
    static void SetStepBackListener(std::function<void()> listener);
    // Is told when the current user's row has taken in the server's newer copy under changes not yet saved, so that
    // what is held beside the row can follow.
    static void SetRebaseListener(std::function<void()> listener);
    // Is told of each row of the current user's that came beside the answer of a write that changed it, as a credit
    // does, once it is taken in as a fetch of it would be (TakeAnsweredRow): the taking fails as such a fetch may,
    // where the unsaved changes do not add up with the row (Object::Save).
    static void SetAnsweredRowListener(std::function<void(const Task& taken)> listener);
    // Takes in `row`, the current user's that an answer carried (OWN_RECORD_KEY), after the saves and fetches under
    // way.
    static void TakeAnsweredRow(Json row);

    // These make the user the current one. A new user needs the columns "username" and "password".
    static Task SignUp(const ObjectPtr& user);
    static Task LogIn(const std::string& username, const std::string& password);
    static Task Become(const std::string& sessionToken);
    // Creates a user when nobody holds these credentials.
    static Task LogInWith(const std::string& authType, const Json& authData);
    // The user is also forgotten when the server no longer knows the session.
    static Task LogOut();

    // A save that the server refused only because the session had ended keeps the current user's changes on the
    // device, as does a record kept over a restored one until a save of it confirms (Object::Save), and the next
    // login or run of the same user takes them: TakeKeptChanges lays them over the row as fetched then, and forgets
    // them, whoever logged in.
    static void KeepUnsavedChanges();
    // Keeps `changes` (Object::UnsavedChanges) of the current user so.
    static void KeepChanges(const Json& changes);
    static MergeFault TakeKeptChanges();
    static void ForgetKeptChanges();

    static Task RequestPasswordReset(const std::string& email);
    static TaskOf<ObjectPtr> CurrentSession();

    // Saves the current user along with the link; null credentials unlink. A failed link is not sent again.
    static Task LinkWith(const std::string& authType, const Json& authData);
    // Calls a cloud function that writes the current user's row with nothing that this device lacks, as a link of a
    // login does. It is told the version of the row that the device holds, as "RecordBase"; where the function's write
    // was laid on it, the answer names the version that the write gave the row, "RecordVersion", and the next save
    // builds on that one, rather than being refused as built on an older row and fetching it first.
    static TaskOf<Json> CallWritingOwnRow(const std::string& function, Json parameters);
    static bool IsLinked(const std::string& authType);
    // Replaces the provider of the same type.
    static void RegisterProvider(std::shared_ptr<IParseAuthenticationProvider> provider);

private:
    friend class Client;
    friend class Object;

    // The name of the document that keeps the current user.
    static constexpr const char* USER_STATE = "user";
    // The one that keeps a user's changes that an ended session could not save.
    static constexpr const char* KEPT_CHANGES_STATE = "unsaved";

    static void LoadStoredUser();
    static bool IsAcceptable(const Json& row);
    static void OnRowSynced(const Object& row);
    static void OnSteppedBack();
    static void OnRebased();
};

}  // namespace parse
