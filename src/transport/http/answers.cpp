/*
 * Parses the command script's reply text into an XML tree and picks named elements under HTML/BODY
 * from it, one reader per command. Each reader builds an Answer, takes SMSRESULT through Result
 * first, and only then copies the command's other elements into the caller's record, so a reader
 * that returns early leaves the record as it was. Numbers go through a short text buffer and
 * ReadInteger; the final date goes through ReadFinalDate.
 */
#include "transport/http/answers.h"

#include <cstdio>
#include <string>

#include "data/runtime/runtime_values.h"
#include "data/xml/xml_tree.h"
#include "platform/bounded_text.h"
#include "protocol/result_codes.h"

using namespace ondapost::protocol;

using namespace ondapost::data;
using namespace ondapost::platform;

namespace ondapost::transport {

namespace {

// Numbers travel as text of at most this many characters.
constexpr std::size_t kNumberTextSize = 20;

class Answer {
  public:
    // A null reply is loaded as an empty text, which has no SMSRESULT and so reads as 10.
    explicit Answer(const char* reply) { tree_.LoadText(reply != nullptr ? reply : ""); }

    bool Has(const char* name) { return Find(name) != nullptr; }

    // Copies the element's value into `out` (at most size - 1 octets); "" when missing.
    void Text(const char* name, char* out, std::size_t size) {
        const XMLElement* element = Find(name);
        CopyBounded(out, size, element != nullptr ? std::string_view(element->value) : "");
    }

    // The element's value, read as text of at most 19 characters, as a decimal number: 0 when
    // missing, empty or not a number; clamped to the int range.
    int Number(const char* name) {
        char text[kNumberTextSize];
        Text(name, text, sizeof text);
        return ReadInteger(text);
    }

    // SMSRESULT, or kHttpNoAnswer when it is missing.
    int Result() { return Has("SMSRESULT") ? Number("SMSRESULT") : kHttpNoAnswer; }

  private:
    // Each lookup rebuilds path_ from "HTML/BODY/" and the name, so only direct children of BODY
    // are found; path_ is a member so its storage is reused between lookups.
    const XMLElement* Find(const char* name) {
        path_ = "HTML/BODY/";
        path_ += name;
        return tree_.Find(path_.c_str());
    }

    CXMLTree tree_;
    std::string path_;
};

// "dd/mm/yyyy - hh:mm" in local time; 0 when incomplete or not a date.
std::time_t ReadFinalDate(const char* text) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    // All five numbers must be read, so a text without the " - hh:mm" part gives 0.
    if (std::sscanf(text, "%02d/%02d/%04d - %02d:%02d", &day, &month, &year, &hour, &minute) != 5)
        return 0;
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1970 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59) {
        return 0;
    }
    // mktime reads the fields as local time; tm_isdst -1 lets it decide whether daylight saving
    // time applies on that day.
    std::tm local{};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    // mktime's failure value -1 becomes 0, the same "no date" as the rejections above.
    return when == static_cast<std::time_t>(-1) ? 0 : when;
}

}  // namespace

int ReadProbeAnswer(const char* reply) {
    Answer answer(reply);
    // Any other SMSRESULT, even 1, gives 10: the probe only asks whether the script answers as
    // expected.
    return answer.Has("SMSRESULT") && answer.Number("SMSRESULT") == kHttpProbeAnswer
               ? 1
               : kHttpNoAnswer;
}

int ReadResultAnswer(const char* reply) {
    return Answer(reply).Result();
}

int ReadLoginAnswer(const char* reply, LoginAnswer* out) {
    Answer answer(reply);
    const int result = answer.Result();
    // Any result other than 1 or 3 goes back unchanged and leaves `out` untouched.
    if (result != kResultOk && result != kResultLoginSecondKind)
        return result;
    // A success without SESSIONID is reported as 2, and `out` keeps its values.
    if (!answer.Has("SESSIONID"))
        return kResultFailed;
    answer.Text("SESSIONID", out->sessionId, sizeof out->sessionId);
    out->credits = answer.Number("CREDITS");
    return result;
}

int ReadSendAnswer(const char* reply, SendAnswer* out) {
    Answer answer(reply);
    const int result = answer.Result();
    // Without SMSRESULT the result is 10 and `out` keeps all its values.
    if (!answer.Has("SMSRESULT"))
        return result;
    // MSGREF is read only on 1: SMSRESULT 5, for example, fills state, error and cost but keeps
    // the earlier reference.
    if (result == kResultOk)
        out->reference = answer.Number("MSGREF");
    out->state = answer.Number("MSGSTATE");
    out->errorCode = answer.Number("MSGERROR");
    out->cost = answer.Number("MSGCOST");
    return result;
}

int ReadStatusAnswer(const char* reply, StatusAnswer* out) {
    Answer answer(reply);
    const int result = answer.Result();
    if (result != kResultOk)
        return result;
    out->state = answer.Number("MSGSTATE");
    out->errorCode = answer.Number("MSGERROR");
    // The 32-octet buffer keeps at most 31 characters, room for the 18 of "dd/mm/yyyy - hh:mm".
    // finalDate changes only when the text reads as a date; an empty or unreadable MSGFINALDATE
    // keeps its previous value.
    char date[32];
    answer.Text("MSGFINALDATE", date, sizeof date);
    if (date[0] != '\0') {
        if (const std::time_t when = ReadFinalDate(date); when != 0)
            out->finalDate = when;
    }
    return result;
}

int ReadCreateAccountAnswer(const char* reply, char (&proposedUserId)[kProposedUserIdSize]) {
    Answer answer(reply);
    const int result = answer.Result();
    // Copied only on 40 and cut to 20 characters by the array's size; other results leave the
    // array as it was.
    if (result == kResultAccountExists)
        answer.Text("PROPOSEDUSERID", proposedUserId, sizeof proposedUserId);
    return result;
}

int ReadAccountInfoAnswer(const char* reply, AccountDetails* out) {
    Answer answer(reply);
    const int result = answer.Result();
    if (result != kResultOk)
        return result;
    // CLIENTNAME fills lastName and CLIENTSURNAME fills firstName.
    answer.Text("CLIENTNAME", out->lastName, sizeof out->lastName);
    answer.Text("CLIENTSURNAME", out->firstName, sizeof out->firstName);
    answer.Text("CLIENTMOBILENUMBER", out->mobileNumber, sizeof out->mobileNumber);
    answer.Text("CLIENTEMAILADDRESS", out->email, sizeof out->email);
    answer.Text("CLIENTCOUNTRYPREFIX", out->countryPrefix, sizeof out->countryPrefix);
    out->language = answer.Number("LANGUAGE");
    // The answer carries no account numbers, so both are set to 0 rather than left as they were.
    out->accountOption1 = 0;
    out->accountOption2 = 0;
    return result;
}

}  // namespace ondapost::transport
