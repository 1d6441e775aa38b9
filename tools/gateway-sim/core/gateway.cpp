/*
 * Implements the gateway's operations over the state declared with it. Every request takes mutex_
 * for its whole run, first calls AdvanceLocked with the clock's time so that message states are
 * current, then checks the session and the request in a fixed order and returns the first Outcome
 * that fails. Accounts are found case-insensitively through FindLocked. Sent messages live in
 * messages_ by reference and are queued in changes_ by the time of their next state step, which
 * AdvanceLocked pops. Deliveries and password texts land in inboxes_, keyed by the number's
 * international form where one can be had. Helpers ending in Locked expect mutex_ to be held.
 */
#include "gateway-sim/core/gateway.h"

#include <algorithm>
#include <cctype>

#include "gateway-sim/core/numbers.h"
#include "platform/waits.h"

using namespace ondapost::platform;

namespace gateway_sim {
namespace {

// A fax costs five units whatever its length, where an SMS costs one unit per part.
constexpr int kFaxCostFactor = 5;
constexpr size_t kUserIdMin = 2;
constexpr size_t kUserIdMax = 20;
constexpr size_t kPasswordLength = 8;

// Bytes go through unsigned char, because std::tolower on a negative char is undefined; only
// single-byte letters change case.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Every identifier comparison goes through this, matching accounts_, which is keyed by the
// lower-case identifier.
bool SameIdentifier(std::string_view a, std::string_view b) {
    return Lower(a) == Lower(b);
}

// The version at the end of a program identifier ("ZIROR130" gives 130); -1 when none.
int ProgramVersion(std::string_view program_id) {
    // Walks back over the trailing digits. More than six digits give -1, so the sum cannot
    // overflow an int, and an identifier without digits gives -1 too, which any positive minimum
    // version then refuses.
    size_t start = program_id.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(program_id[start - 1])))
        --start;
    const std::string_view digits = program_id.substr(start);
    if (digits.empty() || digits.size() > 6)
        return -1;
    int version = 0;
    for (char c : digits)
        version = version * 10 + (c - '0');
    return version;
}

// Two to twenty octets, no leading digit, no space, control octet or DEL, and never the company
// identifier in any case.
bool UsableUserId(std::string_view user_id) {
    if (user_id.size() < kUserIdMin || user_id.size() > kUserIdMax)
        return false;
    if (std::isdigit(static_cast<unsigned char>(user_id[0])))
        return false;
    for (char c : user_id) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet <= ' ' || octet == 0x7F)
            return false;
    }
    return !SameIdentifier(user_id, kCompanyId);
}

bool IsFinal(int message_state) {
    return message_state == state::kDelivered || message_state == state::kFailed;
}

// Spellings that InternationalNumber maps to one form share an inbox and a failing-number entry;
// text it cannot read is a key of its own, as given.
std::string InboxKey(std::string_view number) {
    if (auto international = InternationalNumber(number))
        return *international;
    return std::string(number);
}

}  // namespace

// The waits are scaled once here. A first reference of 0 becomes 1 and a seed of 0 is drawn from
// random_device, so only a nonzero seed repeats the same passwords.
Gateway::Gateway(GatewayOptions options, const Clock* clock)
    : options_(std::move(options)),
      clock_(clock),
      to_transit_(ScaledWait(options_.to_transit)),
      to_final_(ScaledWait(options_.to_final)),
      next_reference_(options_.first_reference == 0 ? 1 : options_.first_reference),
      random_(options_.seed != 0 ? options_.seed : std::random_device{}()) {
    if (clock_ == nullptr) {
        // One function-local clock serves every gateway built without one.
        static const SystemClock system_clock;
        clock_ = &system_clock;
    }
    // Added through AddAccount, which takes the mutex like any later call; the demo account starts
    // activated.
    if (options_.demo_account) {
        Account demo;
        demo.user_id = kDemoUserId;
        demo.password = kDemoPassword;
        demo.credits = kDemoCredits;
        demo.activated = true;
        demo.details.last_name = "Demo";
        demo.details.first_name = "Compte";
        demo.details.mobile_number = "+33612345678";
        demo.details.email = "demo@example.com";
        demo.details.country_prefix = "33";
        demo.details.language = 12;
        AddAccount(demo);
    }
}

// The pointer stays valid while the entry exists, because std::map never moves its nodes on
// insertion.
Account* Gateway::FindLocked(std::string_view user_id) {
    auto found = accounts_.find(Lower(user_id));
    return found == accounts_.end() ? nullptr : &found->second;
}

// `international` is compared to the entries that SetFailingNumber stored through InboxKey, or to
// the suffix, which matches nothing when empty.
bool Gateway::IsFailing(std::string_view international) const {
    if (failing_numbers_.contains(std::string(international)))
        return true;
    return !options_.failing_suffix.empty() && international.ends_with(options_.failing_suffix);
}

void Gateway::DeliverLocked(std::string_view number, std::string_view sender,
                            std::string_view text) {
    // operator[] creates a phone's inbox at its first delivery.
    inboxes_[InboxKey(number)].push_back({std::string(sender), std::string(text)});
}

void Gateway::AdvanceLocked(TimePoint now) {
    // Only the messages whose state changes by `now` are looked at, earliest first: every
    // request advances the clock, and a gateway that has taken many messages must not walk
    // them all each time.
    while (!changes_.empty() && changes_.begin()->first <= now) {
        // Each pending message has one entry: first at due + to_transit_, then again at its final
        // time. With 2 s and 5 s after scaling, a call at due+3 s marks it 18 and queues it at
        // due+7 s. A message first looked at after due+7 s goes straight to its final state
        // without passing 18.
        const uint32_t reference = changes_.begin()->second;
        changes_.erase(changes_.begin());
        Message& message = messages_.at(reference);
        const TimePoint final_time = message.due + to_transit_ + to_final_;
        if (now < final_time) {
            message.state = state::kInTransit;
            changes_.emplace(final_time, reference);
            continue;
        }
        // The final time is the scheduled one, not the time of the call that noticed it.
        message.final_time = final_time;
        const auto& validity = message.request.validity_end;
        const bool expired = validity.has_value() && *validity < final_time;
        if (message.fails || expired) {
            message.state = state::kFailed;
            message.error_code = expired ? kExpiredErrorCode : options_.failure_error_code;
            // The cost goes back to the sender's account if it still exists; deliveries are free
            // of any further charge.
            if (Account* owner = FindLocked(message.owner))
                owner->credits += message.cost;
        } else {
            message.state = state::kDelivered;
            const std::string& originator = message.request.originator;
            // The phone shows the originator the request named, or else the sender's user
            // identifier.
            DeliverLocked(message.destination, originator.empty() ? message.owner : originator,
                          message.request.text);
        }
    }
}

std::string Gateway::NewPasswordLocked() {
    static constexpr std::string_view kAlphabet = "abcdefghjkmnpqrstuvwxyz23456789";
    // The alphabet has 31 characters, so each position draws from 0 to 30.
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    std::string password;
    for (size_t i = 0; i < kPasswordLength; ++i)
        password.push_back(kAlphabet[pick(random_)]);
    return password;
}

std::string Gateway::FreeIdentifierLocked(std::string_view wanted) {
    // The base is cut to 17 octets so that a suffix of up to three digits keeps the result within
    // 20; "martin" gives "martin1", then "martin2" if that is taken. After 999 taken candidates
    // the result is empty.
    const std::string base(wanted.substr(0, kUserIdMax - 3));
    for (int suffix = 1; suffix < 1000; ++suffix) {
        std::string candidate = base + std::to_string(suffix);
        if (FindLocked(candidate) == nullptr)
            return candidate;
    }
    return {};
}

const Message* Gateway::OwnedMessageLocked(const Session& session, uint32_t reference) const {
    auto found = messages_.find(reference);
    // A company session owns no message, and a foreign reference gives the same nullptr as an
    // unknown one, so a caller cannot probe other users' references.
    if (found == messages_.end() || session.kind != Session::Kind::kUser ||
        !SameIdentifier(found->second.owner, session.user_id)) {
        return nullptr;
    }
    return &found->second;
}

LoginResult Gateway::Login(Session& session, const LoginRequest& request,
                           std::optional<uint32_t> master_file_version) {
    std::lock_guard lock(mutex_);
    AdvanceLocked(clock_->Now());
    // The session is cleared first, so every refused login leaves the caller logged out.
    session = Session{};
    LoginResult result;
    // Company identifiers are compared exactly, unlike user identifiers.
    if (request.company_id != kCompanyId || request.company_password != kCompanyPassword) {
        result.outcome = Outcome::kBadCredentials;
        return result;
    }
    if (company_blocked_) {
        result.outcome = Outcome::kCompanyBlocked;
        return result;
    }
    const int program_version = ProgramVersion(request.program_id);
    const int minimum =
        std::max(options_.minimum_program_version, version_rules_.minimum_program_version);
    if (minimum > 0 && program_version < minimum) {
        result.outcome = Outcome::kObsoleteProgram;
        return result;
    }
    // The identifiers are checked before the files, so that a wrong password still says so.
    const bool company = request.user_id == kCompanyId && request.user_password == kCompanyPassword;
    Account* account = company ? nullptr : FindLocked(request.user_id);
    if (!company) {
        if (account == nullptr || account->password != request.user_password) {
            result.outcome = Outcome::kBadCredentials;
            return result;
        }
        if (account->blocked) {
            result.outcome = Outcome::kAccountBlocked;
            return result;
        }
    }
    // The runtime files: what the account's program declared last is kept with the account,
    // and an account known to hold an older master file than the gateway's is refused with
    // 50, so that its program fetches the files. Only a login that declares a version is
    // refused (the TCP bind carries none), and never a company session: an account is
    // created first and told about the files at a later login.
    if (account != nullptr && master_file_version)
        account->master_file_version = *master_file_version;
    // The version is stored before this test, so a refused login still records what the program
    // declared, and the dereference is of the value just set.
    if (account != nullptr && master_file_version && version_rules_.master_file_version > 0 &&
        *account->master_file_version < version_rules_.master_file_version) {
        result.outcome = Outcome::kFilesObsolete;
        return result;
    }
    const bool newer = version_rules_.newest_program_version > 0 &&
                       program_version < version_rules_.newest_program_version;
    // A company session gets no credits or details; the result keeps its defaults.
    if (company) {
        session.kind = Session::Kind::kCompany;
        result.outcome = newer ? Outcome::kNewerProgram : Outcome::kOk;
        return result;
    }
    // The login's second success kind tells the program that a newer program exists, so the
    // first login, which activates the account, answers it only when that is so.
    result.outcome = newer ? Outcome::kNewerProgram : Outcome::kOk;
    account->activated = true;
    session.kind = Session::Kind::kUser;
    session.user_id = account->user_id;
    result.credits = account->credits;
    result.details = account->details;
    return result;
}

void Gateway::Logout(Session& session) {
    session = Session{};
}

SendResult Gateway::Send(const Session& session, const SendRequest& request) {
    std::lock_guard lock(mutex_);
    const TimePoint now = clock_->Now();
    AdvanceLocked(now);
    SendResult result;
    if (!session.LoggedIn()) {
        result.outcome = Outcome::kNotLoggedIn;
        return result;
    }
    // A company session has no account, so it may not send and gets kSendNotAllowed.
    Account* account = session.kind == Session::Kind::kUser ? FindLocked(session.user_id) : nullptr;
    if (account == nullptr || account->blocked) {
        result.outcome = Outcome::kSendNotAllowed;
        return result;
    }
    const auto destination =
        InternationalNumber(request.destination, account->details.country_prefix);
    if (!destination) {
        result.outcome = Outcome::kInvalidDestination;
        return result;
    }
    const auto unit_cost = UnitCost(*destination);
    if (!unit_cost) {
        result.outcome = Outcome::kNoOperator;
        return result;
    }
    // A deferred time already past, or absent, makes the message due at once; the validity must
    // end after that moment.
    const TimePoint due = request.deferred && *request.deferred > now ? *request.deferred : now;
    if (request.validity_end && *request.validity_end <= due) {
        result.outcome = Outcome::kInvalidDate;
        return result;
    }
    // Example: a unit cost of 2 and a text of three parts cost 6; the same request as a fax costs
    // 10, and one paid by the line costs 0.
    const int cost = request.paid_by_line
                         ? 0
                         : *unit_cost * (request.fax ? kFaxCostFactor : SmsParts(request.text));
    if (account->credits < cost) {
        result.outcome = Outcome::kNotEnoughCredits;
        return result;
    }
    // Credits are taken at acceptance and given back by AdvanceLocked only if the message fails.
    account->credits -= cost;

    Message message;
    // References grow only with accepted messages; refused requests do not use one.
    message.reference = next_reference_++;
    message.owner = account->user_id;
    message.request = request;
    message.destination = *destination;
    message.accepted = now;
    message.due = due;
    message.cost = cost;
    message.fails = IsFailing(*destination);
    result.outcome = Outcome::kOk;
    result.reference = message.reference;
    result.cost = cost;
    result.state = message.state;
    // The queue entry is made before the message is moved into the map, while its fields can still
    // be read.
    changes_.emplace(message.due + to_transit_, message.reference);
    messages_.emplace(message.reference, std::move(message));
    return result;
}

MessageResult Gateway::ReadStatus(const Session& session, uint32_t reference) {
    std::lock_guard lock(mutex_);
    AdvanceLocked(clock_->Now());
    MessageResult result;
    if (!session.LoggedIn()) {
        result.outcome = Outcome::kNotLoggedIn;
        return result;
    }
    const Message* message = OwnedMessageLocked(session, reference);
    if (message == nullptr) {
        result.outcome = Outcome::kNoMessage;
        return result;
    }
    result.outcome = Outcome::kOk;
    // The caller gets a copy, so later state changes do not reach it.
    result.message = *message;
    return result;
}

CreateResult Gateway::CreateAccount(const Session& session, const CreateRequest& request) {
    std::lock_guard lock(mutex_);
    AdvanceLocked(clock_->Now());
    CreateResult result;
    if (!session.LoggedIn()) {
        result.outcome = Outcome::kNotLoggedIn;
        return result;
    }
    // The company identifiers must come again in the request, on top of the company session.
    if (session.kind != Session::Kind::kCompany || request.company_id != kCompanyId ||
        request.company_password != kCompanyPassword) {
        result.outcome = Outcome::kNoRights;
        return result;
    }
    if (company_blocked_) {
        result.outcome = Outcome::kCompanyBlocked;
        return result;
    }
    const auto mobile =
        InternationalNumber(request.details.mobile_number, request.details.country_prefix);
    if (!UsableUserId(request.user_id) || !mobile) {
        result.outcome = Outcome::kInvalidAccountData;
        return result;
    }
    // A taken identifier is reported before the mobile number is checked, along with a free
    // identifier, which may be empty.
    if (FindLocked(request.user_id) != nullptr) {
        result.outcome = Outcome::kIdentifierTaken;
        result.proposed_user_id = FreeIdentifierLocked(request.user_id);
        return result;
    }
    // Mobile numbers are compared in international form across all accounts, so two spellings of
    // one number collide.
    for (const auto& [key, other] : accounts_) {
        const auto other_mobile =
            InternationalNumber(other.details.mobile_number, other.details.country_prefix);
        if (other_mobile && *other_mobile == *mobile) {
            result.outcome = Outcome::kMobileInUse;
            return result;
        }
    }
    Account account;
    account.user_id = request.user_id;
    account.password = NewPasswordLocked();
    account.details = request.details;
    account.credits = options_.welcome_credits;
    account.activated = false;
    // The password reaches the phone's inbox at once, outside the message queue: it has no
    // reference, costs nothing and never fails.
    DeliverLocked(*mobile, kPasswordSender, std::string(kPasswordText) + account.password);

    result.outcome = Outcome::kOk;
    result.proposed_user_id = account.user_id;
    result.message = options_.welcome_message;
    result.password = account.password;
    // The account stays inactive until its first login, and the copy returned without the password
    // is made before the account is moved into the map.
    result.account = account;
    result.account.password.clear();
    accounts_.emplace(Lower(account.user_id), std::move(account));
    return result;
}

AccountResult Gateway::GetAccountInfo(const Session& session, std::string_view user_id,
                                      std::string_view user_password) {
    std::lock_guard lock(mutex_);
    AdvanceLocked(clock_->Now());
    AccountResult result;
    if (!session.LoggedIn()) {
        result.outcome = Outcome::kNotLoggedIn;
        return result;
    }
    // A user session may ask only about itself; a company session may ask about any account, but
    // both need that account's password.
    if (session.kind == Session::Kind::kUser && !SameIdentifier(user_id, session.user_id)) {
        result.outcome = Outcome::kNoRights;
        return result;
    }
    const Account* account = FindLocked(user_id);
    if (account == nullptr) {
        result.outcome = Outcome::kUnknownAccount;
        return result;
    }
    if (account->password != user_password) {
        result.outcome = Outcome::kBadCredentials;
        return result;
    }
    result.outcome = Outcome::kOk;
    // The copy carries the password too.
    result.account = *account;
    return result;
}

Outcome Gateway::ModifyAccount(const Session& session, std::string_view user_id,
                               const AccountChange& change) {
    std::lock_guard lock(mutex_);
    // Nothing here reads messages, so the clock is not advanced.
    if (!session.LoggedIn())
        return Outcome::kNotLoggedIn;
    if (session.kind != Session::Kind::kUser || !SameIdentifier(user_id, session.user_id)) {
        return Outcome::kNoRights;
    }
    Account* account = FindLocked(user_id);
    if (account == nullptr)
        return Outcome::kUnknownAccount;
    // The details are replaced as a whole; the two account numbers and the raw record are kept
    // from the account unless the change carries them. Identifiers, password and credits are never
    // touched.
    AccountDetails details = change.details;
    if (!change.has_options) {
        details.option1 = account->details.option1;
        details.option2 = account->details.option2;
    }
    if (!change.has_record)
        details.record = account->details.record;
    account->details = std::move(details);
    return Outcome::kOk;
}

MessageResult Gateway::GetProcessedMessage(const Session& session, uint32_t kind, uint32_t key,
                                           std::optional<TimePoint> since) {
    std::lock_guard lock(mutex_);
    AdvanceLocked(clock_->Now());
    MessageResult result;
    if (!session.LoggedIn()) {
        result.outcome = Outcome::kNotLoggedIn;
        return result;
    }
    if (session.kind != Session::Kind::kUser) {
        result.outcome = Outcome::kNoRights;
        return result;
    }
    // Kinds run from 0 to 2, and key 0 is refused.
    if (kind > static_cast<uint32_t>(ProcessedKind::kNextAny) || key == 0) {
        result.outcome = Outcome::kMalformedRequest;
        return result;
    }
    // Messages are walked in reference order from the key. For kByReference the first message must
    // carry the key itself, or the walk stops with kNoMessage. The others skip other owners,
    // messages accepted before `since` and, for kNextFinal, messages not yet final. With 1001
    // another user's and 1002 the caller's, kNextAny with key 1001 gives 1002.
    for (auto found = messages_.lower_bound(key); found != messages_.end(); ++found) {
        const Message& message = found->second;
        if (kind == static_cast<uint32_t>(ProcessedKind::kByReference) &&
            message.reference != key) {
            break;
        }
        if (!SameIdentifier(message.owner, session.user_id))
            continue;
        if (since && message.accepted < *since)
            continue;
        if (kind == static_cast<uint32_t>(ProcessedKind::kNextFinal) && !IsFinal(message.state)) {
            continue;
        }
        result.outcome = Outcome::kOk;
        result.message = message;
        return result;
    }
    result.outcome = Outcome::kNoMessage;
    return result;
}

void Gateway::AddAccount(const Account& account) {
    std::lock_guard lock(mutex_);
    // An account with the same identifier in any case is replaced entirely.
    accounts_[Lower(account.user_id)] = account;
}

std::optional<Account> Gateway::FindAccount(std::string_view user_id) {
    std::lock_guard lock(mutex_);
    AdvanceLocked(clock_->Now());
    const Account* account = FindLocked(user_id);
    if (account == nullptr)
        return std::nullopt;
    return *account;
}

bool Gateway::SetCredits(std::string_view user_id, int credits) {
    std::lock_guard lock(mutex_);
    Account* account = FindLocked(user_id);
    if (account == nullptr)
        return false;
    // Any value is taken, zero or negative included.
    account->credits = credits;
    return true;
}

bool Gateway::AddCredits(std::string_view user_id, int credits) {
    std::lock_guard lock(mutex_);
    Account* account = FindLocked(user_id);
    if (account == nullptr)
        return false;
    // A negative amount takes credits away; no bound is kept.
    account->credits += credits;
    return true;
}

bool Gateway::ResendPassword(std::string_view user_id) {
    std::lock_guard lock(mutex_);
    const Account* account = FindLocked(user_id);
    if (account == nullptr)
        return false;
    const auto mobile =
        InternationalNumber(account->details.mobile_number, account->details.country_prefix);
    if (!mobile)
        return false;
    // Like the password at creation, this goes only to the phone's inbox.
    DeliverLocked(*mobile, kPasswordSender, std::string(kPasswordText) + account->password);
    return true;
}

bool Gateway::BlockAccount(std::string_view user_id, bool blocked) {
    std::lock_guard lock(mutex_);
    Account* account = FindLocked(user_id);
    if (account == nullptr)
        return false;
    account->blocked = blocked;
    return true;
}

void Gateway::BlockCompany(bool blocked) {
    std::lock_guard lock(mutex_);
    company_blocked_ = blocked;
}

void Gateway::SetVersionRules(const VersionRules& rules) {
    std::lock_guard lock(mutex_);
    version_rules_ = rules;
}

VersionRules Gateway::version_rules() {
    std::lock_guard lock(mutex_);
    return version_rules_;
}

void Gateway::SetFailingNumber(std::string_view number, bool failing) {
    std::lock_guard lock(mutex_);
    // Whether a message fails is fixed when it is sent, so a change here only reaches messages
    // sent afterwards.
    const std::string key = InboxKey(number);
    if (failing) {
        failing_numbers_.insert(key);
    } else {
        failing_numbers_.erase(key);
    }
}

// Any owner's message is returned; no session is needed.
std::optional<Message> Gateway::FindMessage(uint32_t reference) {
    std::lock_guard lock(mutex_);
    AdvanceLocked(clock_->Now());
    auto found = messages_.find(reference);
    if (found == messages_.end())
        return std::nullopt;
    return found->second;
}

std::vector<PhoneMessage> Gateway::Inbox(std::string_view number) {
    std::lock_guard lock(mutex_);
    AdvanceLocked(clock_->Now());
    // An unknown number gives an empty list; a known one gives a copy of its inbox.
    auto found = inboxes_.find(InboxKey(number));
    if (found == inboxes_.end())
        return {};
    return found->second;
}

std::map<std::string, std::vector<PhoneMessage>> Gateway::AllInboxes() {
    std::lock_guard lock(mutex_);
    AdvanceLocked(clock_->Now());
    // The whole map is copied under the lock, so the caller can read it while requests go on.
    return inboxes_;
}

}  // namespace gateway_sim
