// The Télétel line command protocol.
//
// Once a modem call has reached the gateway's SMS service, each gateway operation is one
// command line (TAB-separated fields followed by "A\r") answered by reply lines that begin
// with a keyword; lines before the keyword (echo, service text) are passed over. Every
// command returns the result code of the gateway operation it carries: 1 success, 2 generic
// failure, 6 bad argument or "ERROR" line, 12 no answer or malformed answer, 22 link lost,
// otherwise the number the service's error line carries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

#include "platform/progress.h"
#include "program_version.h"
#include "transport/download_failure.h"
#include "transport/link/text_link.h"

namespace ondapost::transport {

// Room for one command line and for one reply line.
inline constexpr std::size_t kLineBufferSize = 3000;

// The notices SEND posts: the first before anything is written, then one more for every
// 50-character piece written and for every reply line passed over (kSendNoticeBase + n).
inline constexpr std::uint32_t kSendNoticeBase = 0x80000000u;
inline constexpr std::uint32_t kSendNoticeFirst = 0x80000001u;

// Octets of a SEND line written at a time.
inline constexpr std::size_t kSendPieceLength = 50;

// Highest file number GETFILE knows (numbers 0 to 507).
inline constexpr int kLastLineFileNumber = 507;

// ---- IDENT: log in and read the account ----

struct IdentRequest {
    unsigned programVersion = static_cast<unsigned>(ondapost::kProgramVersion);
    unsigned masterFileVersion = 0;
    std::string_view companyId{};
    std::string_view companyPassword{};
    std::string_view userId{};
    std::string_view userPassword{};
};

struct IdentReply {
    std::int32_t credits = 0;
    char lastName[21] = {};   // back from the videotex form
    char firstName[21] = {};  // back from the videotex form
    char email[51] = {};
    char mobileNumber[17] = {};
    char countryPrefix[5] = {};
    std::int32_t language = 0;
    std::int32_t accountNumber1 = 0;
    std::int32_t accountNumber2 = 0;
};

int LineIdent(TextLink& link, const IdentRequest& request, IdentReply* reply);

// ---- SEND: send one message ----

// Message types and the letter each goes as.
inline constexpr int kLineMessageSms = 2;   // "S"
inline constexpr int kLineMessageFax = 12;  // "F"

struct SendRequest {
    int messageType = kLineMessageSms;
    long privateReference = 0;
    std::string_view destination{};  // international form
    std::string_view text{};         // code page 1252; goes in videotex form
    bool deferred = false;
    std::time_t deferredTime = 0;  // written in local time when deferred
    bool flash = false;
    bool noticeOnError = false;
    bool noticeOnSuccess = false;
    bool confidential = false;
    std::string_view noticeEmail{};
};

struct SendReply {
    std::int32_t messageRef = 0;
    std::int32_t state = 0;
    std::int32_t errorCode = 0;
};

// The option bits of a SEND line: 1 flash, 8 e-mail notice on error, 16 e-mail notice on
// success, 32 deferred, 64 confidential.
long SendOptionBits(const SendRequest& request);

// Writes the line in pieces, posting its notices to `progress` (which may be empty).
int LineSend(TextLink& link, const SendRequest& request, SendReply* reply,
             const platform::ProgressSink& progress);

// ---- INQUIRE: the state of one message ----

struct InquireReply {
    std::int32_t state = 0;
    std::int32_t errorCode = 0;
    std::time_t finalDate = 0;  // 0 when the service gave none
};

int LineInquire(TextLink& link, std::uint32_t messageRef, InquireReply* reply);

// ---- GETFILE: one runtime resource file ----

// Reads the file's text, from its opening tag to its closing tag, into `buffer` with the
// line ends removed; `*length` receives the length of that text. A file that does not fit in
// `size` - 1 octets gives 2 (what fit stays in the buffer). `*failure` (may be null) tells
// whether a failure may pass.
int LineGetFile(TextLink& link, int fileNumber, char* buffer, std::size_t size, std::size_t* length,
                DownloadFailure* failure = nullptr);

// The tags around the text of file `fileNumber`; false outside 0 to kLastLineFileNumber.
bool LineFileTags(int fileNumber, std::string_view* opening, std::string_view* closing);

// ---- MODACC: modify the account ----

struct ModifyAccountRequest {
    std::string_view lastName{};   // videotex form, at most 20 octets
    std::string_view firstName{};  // videotex form, at most 20 octets
    std::string_view userPassword{};
    std::string_view email{};
    std::string_view mobileNumber{};
    std::string_view countryPrefix{};
    unsigned language = 0;
    long accountOption1 = 0;
    long accountOption2 = 0;
    // Further fields the program sends empty and 0. The first one follows accountOption2
    // with no TAB between them, as the service reads the line.
    std::array<std::string_view, 9> extraTexts{};
    long extraNumber = 0;
};

int LineModifyAccount(TextLink& link, const ModifyAccountRequest& request);

// ---- CREATE: create an account ----

struct CreateAccountRequest {
    unsigned programVersion = static_cast<unsigned>(ondapost::kProgramVersion);
    unsigned masterFileVersion = 0;
    std::string_view lastName{};   // videotex form, at most 20 octets
    std::string_view firstName{};  // videotex form, at most 20 octets
    std::string_view userId{};
    std::string_view email{};
    std::string_view mobileNumber{};
    std::string_view countryPrefix{};
    unsigned language = 0;
    long number1 = 0;  // 0 from the account dialog
    long number2 = 0;
    std::array<std::string_view, 9> extraTexts{};  // empty from the account dialog
    long extraNumber = 0;
    std::string_view companyId{};
    std::string_view referrerCode{};
    std::string_view promotionCode{};
};

struct LineCreateAccountReply {
    char password[11] = {};        // on success
    char message[81] = {};         // the service's text, "\" turned back into "/"
    char proposedUserId[21] = {};  // on refusal
};

int LineCreateAccount(TextLink& link, const CreateAccountRequest& request,
                      LineCreateAccountReply* reply);

}  // namespace ondapost::transport
