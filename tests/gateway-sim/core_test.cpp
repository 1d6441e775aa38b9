// The core's number, cost and date rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "gateway-sim/core/date_text.h"
#include "gateway-sim/core/gateway.h"
#include "gateway-sim/core/numbers.h"
#include "platform/waits.h"

using namespace ondapost::platform;

namespace gateway_sim {
namespace {

// Each case runs InternationalNumber on a number and a prefix; a null expectation means no value
// may come back. An empty prefix still yields +33, while "32" yields +32. Spaces, dots and hyphens
// are dropped and a leading 00 becomes +. A second plus, a letter, five digits and sixteen digits
// are all refused.
TEST(Numbers, InternationalForm) {
    struct Case {
        const char* number;
        const char* prefix;
        const char* expected;  // null: not a number
    };
    const Case cases[] = {
        {"+33 6 11 22 33 44", "", "+33611223344"},
        {"0611223344", "", "+33611223344"},
        {"0611223344", "32", "+32611223344"},
        {"0032470123456", "", "+32470123456"},
        {"06.11.22-33.44", "", "+33611223344"},
        {"+33+611223344", "", nullptr},
        {"06112233a4", "", nullptr},
        {"+12345", "", nullptr},             // too short
        {"+1234567890123456", "", nullptr},  // too long
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        const auto result = InternationalNumber(c.number, c.prefix);
        if (c.expected == nullptr) {
            // Streaming the input names the failing case, since the same line checks every case.
            EXPECT_FALSE(result.has_value()) << c.number;
        } else {
            // value_or turns a missing result into a readable mismatch instead of an exception
            // from value().
            EXPECT_EQ(result.value_or("none"), c.expected) << c.number;
        }
    }
}

// UnitCost gives the credits per part for a calling code, and nothing for an unknown code or a
// number without its plus. SmsParts counts GSM weight: 160 fits one part, 306 fits two, 307 needs
// three, 623 fits four and 624 needs five.
TEST(Numbers, CostsAndParts) {
    EXPECT_EQ(UnitCost("+33611223344"), 1);
    EXPECT_EQ(UnitCost("+262692000000"), 1);  // longest calling code wins over none
    EXPECT_EQ(UnitCost("+32470123456"), 2);
    EXPECT_EQ(UnitCost("+12125550100"), 3);
    EXPECT_FALSE(UnitCost("+99912345678").has_value());
    EXPECT_FALSE(UnitCost("33611223344").has_value());

    // Even an empty text is billed as one part.
    EXPECT_EQ(SmsParts(""), 1);
    EXPECT_EQ(SmsParts(std::string(160, 'a')), 1);
    EXPECT_EQ(SmsParts(std::string(159, 'a') + "{"), 2);  // the extension characters weigh two
    EXPECT_EQ(SmsParts(std::string(306, 'a')), 2);
    EXPECT_EQ(SmsParts(std::string(307, 'a')), 3);
    EXPECT_EQ(SmsParts(std::string(623, 'a')), 4);
    EXPECT_EQ(SmsParts(std::string(624, 'a')), 5);
}

// Setting TZ to UTC0 and calling tzset makes local-time conversion the same on every machine. The
// setting stays for the rest of the process.
TEST(DateText, ReadsAndWritesLocalTime) {
    setenv("TZ", "UTC0", 1);
    tzset();
    const auto when = std::chrono::system_clock::from_time_t(1700000000);
    EXPECT_EQ(FormatDateText(when), "231114221320000+");
    // Both the longer text with its trailing fields and the bare 12-digit form read back to the
    // same instant.
    EXPECT_EQ(ParseDateText("2311142213200001+"), when);
    EXPECT_EQ(ParseDateText("231114221320"), when);
    // The inputs are empty, one digit short, holding a letter, and two with a single field pushed
    // past its range; each must give no value.
    for (const char* bad : {"", "23111422132", "23111422132x", "231314221320", "231114251320"}) {
        EXPECT_FALSE(ParseDateText(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace gateway_sim

namespace gateway_sim {
namespace {

// A time scale of 0.01 shrinks every ScaledWait, and the manual clock moves only when Advance is
// called. The message is accepted, then expires before delivery: it ends failed with the expiry
// code, its credit is returned and no phone receives it.
TEST(GatewayCore, MessageWhoseValidityEndsBeforeDeliveryExpiresAndIsRefunded) {
    SetTimeScale(0.01);
    ManualClock clock(std::chrono::system_clock::from_time_t(1700000000));
    Gateway gateway({}, &clock);
    Session session;
    ASSERT_EQ(
        gateway.Login(session, {"ETUJFAOJBCL", "Kq4mR2x", "demo", "demo", "ZIROR130"}).outcome,
        Outcome::kOk);
    SendRequest request;
    request.destination = "+33611223344";
    request.text = "x";
    // Valid past the step to transit, not up to delivery.
    request.validity_end = clock.Now() + ScaledWait(std::chrono::milliseconds(3000));
    const SendResult sent = gateway.Send(session, request);
    ASSERT_EQ(sent.outcome, Outcome::kOk);
    // One part to a +33 number costs one credit, so 100 becomes 99.
    EXPECT_EQ(gateway.FindAccount("demo")->credits, 99);
    clock.Advance(ScaledWait(std::chrono::milliseconds(7000)));
    const auto message = gateway.FindMessage(sent.reference);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->state, state::kFailed);
    EXPECT_EQ(message->error_code, kExpiredErrorCode);
    // The balance is back to 100 only because the expiry refunded the credit taken at the send.
    EXPECT_EQ(gateway.FindAccount("demo")->credits, 100);
    EXPECT_TRUE(gateway.Inbox("+33611223344").empty());
    // A validity that ends before the message is due is refused.
    request.validity_end = clock.Now();
    EXPECT_EQ(gateway.Send(session, request).outcome, Outcome::kInvalidDate);
    // The scale is returned to 0 so later tests do not inherit 0.01.
    SetTimeScale(0);
}

// Newer runtime files are told to an account whose program declared an older master file,
// never to a company session (the creation of an account) nor to a login that declares none.
TEST(GatewayCore, NewerFilesAreToldToAccountsThatDeclaredAnOlderMasterFile) {
    // One gateway serves every case in order, so the recorded version carries from case to case. A
    // bad password leaves the 2 of the case before it, and a login that declares nothing keeps it
    // too. Version 4, newer than the gateway's 3, is accepted and recorded.
    Gateway gateway;
    VersionRules rules;
    rules.master_file_version = 3;
    gateway.SetVersionRules(rules);
    const LoginRequest company{"ETUJFAOJBCL", "Kq4mR2x", "ETUJFAOJBCL", "Kq4mR2x", "RORED130"};
    const LoginRequest demo{"ETUJFAOJBCL", "Kq4mR2x", "demo", "demo", "RORED130"};
    const LoginRequest wrong{"ETUJFAOJBCL", "Kq4mR2x", "demo", "wrong", "RORED130"};
    const struct {
        const char* name;
        const LoginRequest* request;
        std::optional<uint32_t> declared;
        Outcome outcome;
        std::optional<uint32_t> recorded;  // with the demo account afterwards
    } cases[] = {
        {"a company session", &company, 1, Outcome::kOk, std::nullopt},
        {"no version declared", &demo, std::nullopt, Outcome::kOk, std::nullopt},
        {"an older master file", &demo, 2, Outcome::kFilesObsolete, 2},
        {"a wrong password first", &wrong, 1, Outcome::kBadCredentials, 2},
        {"no version declared since", &demo, std::nullopt, Outcome::kOk, 2},
        {"the gateway's master file", &demo, 3, Outcome::kOk, 3},
        {"a newer one", &demo, 4, Outcome::kOk, 4},
    };
    for (const auto& c : cases) {
        Session session;
        EXPECT_EQ(gateway.Login(session, *c.request, c.declared).outcome, c.outcome) << c.name;
        // A refused login, including kFilesObsolete, leaves the session logged out.
        EXPECT_EQ(session.LoggedIn(), c.outcome == Outcome::kOk) << c.name;
        EXPECT_EQ(gateway.FindAccount("demo")->master_file_version, c.recorded) << c.name;
    }
}

// The lasting state comes back whole in a new gateway: accounts with any octets in their
// texts, messages delivered and on their way (which move on from there), the phones, the
// next reference. A text that does not read whole changes nothing.
TEST(GatewayCore, TheStateComesBackInANewGateway) {
    // The saved text must carry octets that a line-based format could break: tab, backslash,
    // newline, carriage return, NUL and high bytes. The first message is delivered before the
    // second is sent, so the save holds one message of each kind.
    SetTimeScale(0.01);
    ManualClock clock(std::chrono::system_clock::from_time_t(1700000000));
    Gateway first({}, &clock);
    Account odd;
    odd.user_id = "Zo\xEB";
    odd.password = "p\tw\\d";
    odd.credits = 7;
    odd.activated = true;
    odd.master_file_version = 2;
    // The explicit length of 8 keeps the embedded NUL and the "d" after it.
    odd.details.last_name = std::string("a\nb\rc\0d", 8);
    odd.details.language = 9;
    odd.details.record[5] = 0xFF;
    first.AddAccount(odd);
    Session session;
    ASSERT_EQ(first.Login(session, {"ETUJFAOJBCL", "Kq4mR2x", "demo", "demo", "ZIROR130"}).outcome,
              Outcome::kOk);
    SendRequest request;
    request.destination = "+33611223344";
    request.text = "d\xE9j\xE0\tvu";
    request.private_reference = "42";
    const SendResult delivered = first.Send(session, request);
    clock.Advance(ScaledWait(std::chrono::milliseconds(8000)));
    request.text = "en route";
    const SendResult underway = first.Send(session, request);
    ASSERT_EQ(underway.outcome, Outcome::kOk);
    const std::string state = first.SaveState();

    Gateway second({}, &clock);
    std::string error;
    ASSERT_TRUE(second.LoadState(state, &error)) << error;
    // Saving the loaded state gives back the same text byte for byte.
    EXPECT_EQ(second.SaveState(), state);
    // The lookup with a lower-case first letter still finds "Zo\xEB".
    const auto account = second.FindAccount("zo\xEB");
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->password, "p\tw\\d");
    EXPECT_EQ(account->details.last_name, std::string("a\nb\rc\0d", 8));
    EXPECT_EQ(account->master_file_version, 2u);
    EXPECT_EQ(account->details.record[5], 0xFF);
    EXPECT_EQ(second.FindMessage(delivered.reference)->state, state::kDelivered);
    EXPECT_EQ(second.FindMessage(delivered.reference)->request.text, "d\xE9j\xE0\tvu");
    EXPECT_EQ(second.Inbox("+33611223344").size(), 1u);
    // Two sends of one credit each leave 98.
    EXPECT_EQ(second.FindAccount("demo")->credits, 98);
    clock.Advance(ScaledWait(std::chrono::milliseconds(8000)));
    // The message still under way moves on under the second gateway's clock.
    EXPECT_EQ(second.FindMessage(underway.reference)->state, state::kDelivered);
    EXPECT_EQ(second.Inbox("+33611223344").size(), 2u);
    Session again;
    ASSERT_EQ(second.Login(again, {"ETUJFAOJBCL", "Kq4mR2x", "demo", "demo", "ZIROR130"}).outcome,
              Outcome::kOk);
    EXPECT_EQ(second.Send(again, request).reference, underway.reference + 1);

    // The bad inputs are: the text without its last octet, an unknown record kind, an unknown
    // escape, and a header line alone with another number. A fresh gateway must refuse each of
    // them, report an error, keep its default demo account and gain no account from the text.
    const std::string cut = state.substr(0, state.size() - 1);
    const std::string unknown = state + "robot\tx\n";
    const std::string badEscape = state + "phone\t+33\tA\\q\n";
    for (const std::string& bad :
         {std::string(), cut, unknown, badEscape, std::string("ORVEL gateway-sim state 9\n")}) {
        Gateway untouched;
        EXPECT_FALSE(untouched.LoadState(bad, &error)) << bad.size();
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(untouched.FindAccount("demo").has_value()) << "nothing changed";
        EXPECT_FALSE(untouched.FindAccount("zo\xEB").has_value());
    }
    SetTimeScale(0);
}

}  // namespace
}  // namespace gateway_sim
