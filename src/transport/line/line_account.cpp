// MODACC and CREATE: modify the account, create an account.
#include <algorithm>

#include "platform/bounded_text.h"
#include "protocol/result_codes.h"
#include "transport/line/command_line.h"
#include "transport/line/line_commands.h"
#include "transport/line/reply_line.h"

using namespace ondapost::protocol;
using namespace ondapost::platform;

namespace ondapost::transport {

namespace {

// Names go in videotex form, at most 20 octets.
constexpr std::size_t kNameFieldSize = 21;

// CREATEOK: password, unused, message text. CREATEERR: result, proposed identifier, message.
constexpr std::size_t kCreateFields = 3;

// The service writes "\" for every "/" of its message text, "/" being its field separator.
void CopyMessageText(std::string_view text, char (&out)[81]) {
    // The replacement runs over all 81 octets after the copy, turning each "\" back into "/".
    CopyBounded(out, text);
    std::replace(out, out + sizeof out, '\\', '/');
}

}  // namespace

int LineModifyAccount(TextLink& link, const ModifyAccountRequest& request) {
    // The videotex forms are written into these locals. Text copies each one into the line at
    // once, so the views are not needed after that.
    char lastName[kNameFieldSize];
    char firstName[kNameFieldSize];
    line_detail::CommandLine line("MODACC");
    line.Text(line_detail::VideotexField(request.lastName, lastName, sizeof lastName));
    line.Text(line_detail::VideotexField(request.firstName, firstName, sizeof firstName));
    line.Text(request.userPassword);
    line.Text(request.email);
    line.Text(request.mobileNumber);
    line.Text(request.countryPrefix);
    line.Number(request.language);
    line.Number(request.accountOption1);
    line.Number(request.accountOption2);
    // The program sends the extra texts empty, so this usually adds nothing and accountOption2's
    // digits are followed directly by the next TAB.
    line.Glued(request.extraTexts[0]);
    for (std::size_t i = 1; i < request.extraTexts.size(); ++i)
        line.Text(request.extraTexts[i]);
    line.Number(request.extraNumber);
    // A refused field or an oversized line gives 6 before anything is written to the link.
    if (!line.Usable())
        return kResultBadArgument;
    // A failed write returns 22 at once, and no reply is read.
    if (const int written = line_detail::WriteCommand(link, line.View()); written != kResultOk)
        return written;

    line_detail::Reply answer;
    return line_detail::ReplyResult(answer.Read(link, "MODACCOK", "MODACCERR"), answer);
}

int LineCreateAccount(TextLink& link, const CreateAccountRequest& request,
                      LineCreateAccountReply* reply) {
    *reply = LineCreateAccountReply{};
    char lastName[kNameFieldSize];
    char firstName[kNameFieldSize];
    line_detail::CommandLine line("CREATE");
    line.Number(request.programVersion);
    line.Number(request.masterFileVersion);
    line.Text(line_detail::VideotexField(request.lastName, lastName, sizeof lastName));
    line.Text(line_detail::VideotexField(request.firstName, firstName, sizeof firstName));
    line.Text(request.userId);
    line.Text(request.email);
    line.Text(request.mobileNumber);
    line.Text(request.countryPrefix);
    line.Number(request.language);
    line.Number(request.number1);
    line.Number(request.number2);
    // Unlike MODACC, all nine extra texts go after a TAB each.
    for (const std::string_view text : request.extraTexts)
        line.Text(text);
    line.Number(request.extraNumber);
    line.Text(request.companyId);
    line.Text(request.referrerCode);
    line.Text(request.promotionCode);
    if (!line.Usable())
        return kResultBadArgument;
    if (const int written = line_detail::WriteCommand(link, line.View()); written != kResultOk)
        return written;

    line_detail::Reply answer;
    const line_detail::ReplyKind kind = answer.Read(link, "CREATEOK", "CREATEERR");
    // Both answers carry three fields. Any other count is treated as a malformed answer and gives
    // 12, with the reply still cleared.
    if (kind == line_detail::ReplyKind::Success || kind == line_detail::ReplyKind::Failure) {
        if (answer.FieldCount() != kCreateFields)
            return kResultNoAnswer;
        // The message is field 2 in both answers.
        CopyMessageText(answer.Field(2), reply->message);
    }
    // On success, field 0 is the password; field 1 of CREATEOK is not read.
    if (kind == line_detail::ReplyKind::Success)
        CopyBounded(reply->password, answer.Field(0));
    // On refusal, field 1 is the identifier the service proposes.
    if (kind == line_detail::ReplyKind::Failure)
        CopyBounded(reply->proposedUserId, answer.Field(1));
    // Any other kind skips the copies above, so the reply stays cleared.
    return line_detail::ReplyResult(kind, answer);
}

}  // namespace ondapost::transport
