// The local gateway's state and operations, shared by every way of reaching it (TCP, web,
// modem): accounts, credits, messages and their states, and the simulated phones.
//
// Every operation takes the caller's Session (one per TCP connection, web session or modem
// call) and returns an Outcome that each side turns into its own wire value. All state sits
// behind one mutex, so the sides may call in from any thread.
//
// Message states move forward with the clock: a message is 12 (handed to the gateway) when
// accepted, 18 (in transit) once `to_transit` has passed since it became due (its deferred
// time, or its acceptance), and final `to_final` later: 1 (delivered, and the text lands in
// the destination phone's inbox) or 2 (failed, error code `failure_error_code`, cost given
// back) for a number the gateway treats as failing. Both steps are nominal durations scaled
// with ScaledWait.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gateway-sim/core/account_record.h"
#include "gateway-sim/core/clock.h"
#include "gateway-sim/core/outcome.h"

namespace gateway_sim {

// The one company the gateway knows; its identifiers log in a company session that may
// create accounts.
inline constexpr std::string_view kCompanyId = "ETUJFAOJBCL";
inline constexpr std::string_view kCompanyPassword = "Kq4mR2x";

// The built-in account the demo and the example program use.
inline constexpr std::string_view kDemoUserId = "demo";
inline constexpr std::string_view kDemoPassword = "demo";
inline constexpr int kDemoCredits = 100;

// Sender shown in the phone inbox for the password of a new account.
inline constexpr std::string_view kPasswordSender = "ORVEL";
// The password message is this text followed by the password.
inline constexpr std::string_view kPasswordText = "ORVEL : votre mot de passe est ";

// Error code of a message whose validity ended before it could be delivered.
inline constexpr int kExpiredErrorCode = 66;

namespace state {
inline constexpr int kDelivered = 1;
inline constexpr int kFailed = 2;
inline constexpr int kHandedToGateway = 12;
inline constexpr int kInTransit = 18;
}  // namespace state

struct GatewayOptions {
    std::chrono::milliseconds to_transit{2000};  // nominal, scaled with ScaledWait
    std::chrono::milliseconds to_final{5000};    // nominal, scaled with ScaledWait
    // Numbers ending with this text fail (empty: none); SetFailingNumber adds single ones.
    std::string failing_suffix = "0000";
    int failure_error_code = 51;  // "unknown or wrong number"
    int welcome_credits = 10;     // credits of a new account
    // A login whose program identifier ends with a version below this gets kObsoleteProgram.
    int minimum_program_version = 0;
    // Message text of the create reply (the program opens it as the welcome page).
    std::string welcome_message;
    uint32_t first_reference = 1001;
    bool demo_account = true;
    uint32_t seed = 0;  // for the generated passwords; 0 draws one
};

// One caller's login state.
struct Session {
    enum class Kind { kNone, kCompany, kUser };
    Kind kind = Kind::kNone;
    std::string user_id;
    bool LoggedIn() const { return kind != Kind::kNone; }
};

struct AccountDetails {
    std::string last_name;
    std::string first_name;
    std::string mobile_number;
    std::string email;
    std::string country_prefix;
    std::string referrer_code;
    std::string promotion_code;
    std::string program_id;
    int32_t language = 0;
    int32_t option1 = 0;  // the two account numbers of the line and web sides
    int32_t option2 = 0;
    // The record as last received over TCP: its fields not named above are carried unchanged.
    AccountRecordBytes record{};
};

// A modification of an account's details: the two account numbers and the raw record are
// only replaced when the side that received the request carries them.
struct AccountChange {
    AccountDetails details;
    bool has_options = false;
    bool has_record = false;
};

struct Account {
    std::string user_id;
    std::string password;
    AccountDetails details;
    int credits = 0;
    bool activated = false;
    bool blocked = false;
    // The master file version the account's program declared at its last login over the web
    // side or the modem; none until one did.
    std::optional<uint32_t> master_file_version;
};

struct LoginRequest {
    std::string company_id;
    std::string company_password;
    std::string user_id;
    std::string user_password;
    std::string program_id;  // e.g. "ZIROR130": the trailing digits are the version
};

// What the gateway tells a login about versions; changed at run time (tests, the demo).
struct VersionRules {
    // An account whose program declares a master file version below this (the web side's
    // and the modem's logins carry it; the TCP bind does not) is refused with kFilesObsolete
    // (50), so that the program fetches the runtime files. Company sessions (account
    // creation) are never refused for it. 0: never.
    uint32_t master_file_version = 0;
    // A successful login of a program below this version answers kNewerProgram (3). 0: never.
    int newest_program_version = 0;
    // A login of a program below this version is refused with kObsoleteProgram (38); the
    // larger of this and GatewayOptions::minimum_program_version applies. 0: never.
    int minimum_program_version = 0;
};

struct LoginResult {
    Outcome outcome = Outcome::kBadCredentials;
    int credits = 0;
    AccountDetails details;  // for a user session
};

struct SendRequest {
    std::string originator;
    std::string destination;
    std::string text;
    bool fax = false;
    uint8_t data_coding = 1;
    uint8_t delivery_target = 2;  // dest_addr_subunit: 1 display (flash) ... 4 external unit
    uint16_t source_port = 0;
    uint16_t destination_port = 0;
    uint16_t notice_mode = 0;  // 1 e-mail on error, 2 on success, 3 both
    std::string notice_email;
    std::string private_reference;
    std::string destination_name;
    bool confidential = false;
    std::optional<TimePoint> deferred;
    std::optional<TimePoint> validity_end;
    // Sent over a Télétel call, which bills the telephone line: the account pays nothing and
    // needs no credits.
    bool paid_by_line = false;
};

struct Message {
    uint32_t reference = 0;
    std::string owner;  // user identifier of the sender
    SendRequest request;
    std::string destination;  // international form
    TimePoint accepted{};
    TimePoint due{};  // deferred time, or acceptance
    int cost = 0;
    bool fails = false;
    int state = state::kHandedToGateway;
    int error_code = 0;
    std::optional<TimePoint> final_time;
};

struct SendResult {
    Outcome outcome = Outcome::kMalformedRequest;
    uint32_t reference = 0;
    int cost = 0;
    int state = 0;
};

struct MessageResult {
    Outcome outcome = Outcome::kNoMessage;
    Message message;
};

struct CreateRequest {
    std::string company_id;
    std::string company_password;
    std::string user_id;
    AccountDetails details;
};

struct CreateResult {
    Outcome outcome = Outcome::kInvalidAccountData;
    std::string proposed_user_id;  // the new identifier, or a free one when it was taken
    std::string message;           // GatewayOptions::welcome_message on success
    // The new password. It always reaches the account's phone; each side decides whether
    // its reply carries it too.
    std::string password;
    Account account;  // on success, without its password
};

struct AccountResult {
    Outcome outcome = Outcome::kUnknownAccount;
    Account account;
};

// Which message a processed-message request asks for.
enum class ProcessedKind : uint32_t {
    kByReference = 0,  // the message whose reference is the key
    kNextFinal = 1,    // the first message in a final state with reference >= key
    kNextAny = 2,      // the first message with reference >= key
};

struct PhoneMessage {
    std::string sender;
    std::string text;
};

class Gateway {
  public:
    explicit Gateway(GatewayOptions options = {}, const Clock* clock = nullptr);

    Gateway(const Gateway&) = delete;
    Gateway& operator=(const Gateway&) = delete;

    // --- Requests of the client ---

    // Company identifiers as user identifiers open a company session (credits 0); an account's
    // identifiers open a user session, and the first one activates the account.
    // `master_file_version`: the version of the caller's master file, when its way of logging
    // in carries one; it is recorded with the account, which the version rules compare.
    LoginResult Login(Session& session, const LoginRequest& request,
                      std::optional<uint32_t> master_file_version = std::nullopt);
    void Logout(Session& session);
    SendResult Send(const Session& session, const SendRequest& request);
    MessageResult ReadStatus(const Session& session, uint32_t reference);
    // A company session creates an account; its password goes to the account's mobile number.
    CreateResult CreateAccount(const Session& session, const CreateRequest& request);
    AccountResult GetAccountInfo(const Session& session, std::string_view user_id,
                                 std::string_view user_password);
    // Replaces the logged-in account's details (not its identifiers nor its password).
    Outcome ModifyAccount(const Session& session, std::string_view user_id,
                          const AccountChange& change);
    MessageResult GetProcessedMessage(const Session& session, uint32_t kind, uint32_t key,
                                      std::optional<TimePoint> since);

    // --- Control and inspection (tests, the demo, the other sides' pages) ---

    void AddAccount(const Account& account);
    std::optional<Account> FindAccount(std::string_view user_id);
    bool SetCredits(std::string_view user_id, int credits);
    // Adds to an account's credits (the web site's recharge page); false for no account.
    bool AddCredits(std::string_view user_id, int credits);
    // Sends the account's password to its mobile number again, as at its creation; false
    // when there is no such account or its mobile number is not a number.
    bool ResendPassword(std::string_view user_id);
    bool BlockAccount(std::string_view user_id, bool blocked);
    void BlockCompany(bool blocked);
    void SetFailingNumber(std::string_view number, bool failing);
    void SetVersionRules(const VersionRules& rules);
    VersionRules version_rules();
    std::optional<Message> FindMessage(uint32_t reference);
    std::vector<PhoneMessage> Inbox(std::string_view number);
    std::map<std::string, std::vector<PhoneMessage>> AllInboxes();

    const Clock& clock() const { return *clock_; }

    // --- The lasting state (gateway_state.cpp; the program's --state file) ---

    // Accounts, messages, the phones' inboxes and the next message reference, as text.
    std::string SaveState();
    // Replaces them with those of a text SaveState wrote; messages on their way move on from
    // there. False, with nothing changed and the reason in `error`, when the text does not
    // read whole.
    bool LoadState(std::string_view text, std::string* error);

  private:
    Account* FindLocked(std::string_view user_id);
    void AdvanceLocked(TimePoint now);
    void DeliverLocked(std::string_view number, std::string_view sender, std::string_view text);
    std::string NewPasswordLocked();
    std::string FreeIdentifierLocked(std::string_view wanted);
    bool IsFailing(std::string_view international) const;
    const Message* OwnedMessageLocked(const Session& session, uint32_t reference) const;

    const GatewayOptions options_;
    const Clock* clock_;
    const std::chrono::milliseconds to_transit_;
    const std::chrono::milliseconds to_final_;

    std::mutex mutex_;
    std::map<std::string, Account> accounts_;  // keyed by the lower-case identifier
    std::map<uint32_t, Message> messages_;
    // The messages not yet final, by the time their state changes next.
    std::multimap<TimePoint, uint32_t> changes_;
    std::map<std::string, std::vector<PhoneMessage>> inboxes_;
    std::set<std::string> failing_numbers_;
    uint32_t next_reference_;
    bool company_blocked_ = false;
    VersionRules version_rules_;
    std::mt19937 random_;
};

}  // namespace gateway_sim
