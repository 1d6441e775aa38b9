// A send the gateway refuses without naming an error of its own, over TCP and HTTP: the journal
// keeps the refusal as a failure with the gateway's result, and its detail pane says that
// result, never "Opération réussie.".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/journal/journal_lines.h"
#include "app/send/send_flow_fixture.h"
#include "app/strings.h"
#include "gateway-sim/web/web_commands.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

constexpr std::uint32_t kSubmitCommand = 0x00000004;  // submit_sm

struct Refusal {
    const char* name;
    bool http;
    int forced;  // TCP: the submit's command_status; HTTP: the SMSRESULT
    int result;  // what the send returns, and the journal keeps
};

class RefusedSend : public SendFlowTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedSend, IsJournaledAsAFailureWithTheGatewaysResult) {
    const Refusal& refusal = GetParam();
    UseAccount("demo", "demo", 1);
    program_->Files().Config().proxyMode = refusal.http ? 1 : 0;
    if (refusal.http) {
        gateway_.web().Inject({gateway_sim::WebFaultKind::kForceResult,
                               std::string(gateway_sim::web_command::kSend), refusal.forced, 1});
    } else {
        gateway_.tcp().Inject({gateway_sim::FaultKind::kForceStatus, kSubmitCommand,
                               static_cast<std::uint32_t>(refusal.forced), 1});
    }
    person_.Expect(ids::kFailureReportStart);
    Send("0611111111, 0622222222", "Refus", true);
    // The report gives each reason on one line: its first line is enough here.
    EXPECT_TRUE(person_.boxes.back().text.contains(
        QStringLiteral("+33611111111 : ") +
        ResultMessageText(refusal.result).section(QLatin1Char('\n'), 0, 0)))
        << person_.boxes.back().text.toStdString();

    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 2U);
    EXPECT_EQ(program_->Session().Gateway().useHttp(), refusal.http);
    const SendReportEntry& refused = journal[0];
    EXPECT_EQ(refused.state, 2);
    EXPECT_EQ(refused.detail, refusal.result);
    EXPECT_LE(refused.messageRef, 0);
    EXPECT_EQ(EntryStatusText(refused), QStringLiteral("Echec fatal - ") +
                                            ResultMessageText(refusal.result) +
                                            QStringLiteral("  (#2,%1)").arg(refusal.result));
    EXPECT_FALSE(EntryStatusText(refused).contains(Text(ids::kOperationSucceeded)));
    // The next message went through and stays a success.
    EXPECT_GT(journal[1].messageRef, 0);
    EXPECT_EQ(journal[1].detail, 0);
}

INSTANTIATE_TEST_SUITE_P(TcpAndHttp, RefusedSend,
                         ::testing::Values(Refusal{"TcpWrongNumber", false, 11, 1000},
                                           Refusal{"TcpTooMany", false, 88, 1002},
                                           Refusal{"TcpNotAllowed", false, 1025, 1004},
                                           Refusal{"TcpNotLoggedIn", false, 4, 42},
                                           Refusal{"HttpWrongNumber", true, 1000, 1000},
                                           Refusal{"HttpNotAllowed", true, 1004, 1004},
                                           Refusal{"HttpWebConfiguration", true, 2002, 2002},
                                           Refusal{"HttpUnknownCode", true, 777, 777}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ondapost::app
