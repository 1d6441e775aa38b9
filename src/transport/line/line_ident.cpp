// IDENT: logs in and reads the account's details.
#include "platform/bounded_text.h"
#include "protocol/result_codes.h"
#include "transport/line/command_line.h"
#include "transport/line/line_commands.h"
#include "transport/line/reply_line.h"
#include "transport/line/videotex.h"

using namespace ondapost::protocol;
using namespace ondapost::platform;

namespace ondapost::transport {

using line_detail::Int32OrZero;

namespace {

// IDENTOK fields: credits, two unused numbers, last name, first name, e-mail address, mobile
// number, country prefix, language, two account numbers, ten unused fields.
constexpr std::size_t kIdentFields = 21;

// Fields 1 and 2 are skipped. The names go through FromVideotex so their SS2 sequences become
// single characters, every copy is bounded by its destination array, and a numeric field that does
// not parse leaves 0.
void ReadAccount(const line_detail::Reply& reply, IdentReply* out) {
    out->credits = Int32OrZero(reply.Field(0));
    FromVideotex(reply.Field(3), out->lastName, sizeof out->lastName);
    FromVideotex(reply.Field(4), out->firstName, sizeof out->firstName);
    CopyBounded(out->email, reply.Field(5));
    CopyBounded(out->mobileNumber, reply.Field(6));
    CopyBounded(out->countryPrefix, reply.Field(7));
    out->language = Int32OrZero(reply.Field(8));
    out->accountNumber1 = Int32OrZero(reply.Field(9));
    out->accountNumber2 = Int32OrZero(reply.Field(10));
}

}  // namespace

// The reply is zeroed first, so every early return leaves no account data behind.
int LineIdent(TextLink& link, const IdentRequest& request, IdentReply* reply) {
    *reply = IdentReply{};
    line_detail::CommandLine line("IDENT");
    line.Number(request.programVersion);
    line.Number(request.masterFileVersion);
    line.Text(request.companyId);
    line.Text(request.companyPassword);
    line.Text(request.userId);
    line.Text(request.userPassword);
    if (!line.Usable())
        return kResultBadArgument;
    if (const int written = line_detail::WriteCommand(link, line.View()); written != kResultOk)
        return written;

    line_detail::Reply answer;
    // Read stops at IDENTOK, IDENTERR or ERROR, and ReplyResult turns anything but the success
    // keyword into a result code.
    const line_detail::ReplyKind kind = answer.Read(link, "IDENTOK", "IDENTERR");
    if (kind != line_detail::ReplyKind::Success)
        return line_detail::ReplyResult(kind, answer);
    // FieldCount counts every field, even those past the stored ones, so an IDENTOK line of any
    // other length is treated as no answer rather than read at shifted positions.
    if (answer.FieldCount() != kIdentFields)
        return kResultNoAnswer;
    ReadAccount(answer, reply);
    return kResultOk;
}

}  // namespace ondapost::transport
