/*
 * Turns a deliver_sm delivery receipt into a Receipt. ReadReceipt takes message_payload over
 * short_message, cuts the text at its first NUL, and has ParseReceiptText scan it for "key:value"
 * fields. KeyAt finds a key only where a word starts, Slot maps that key to its ReceiptText
 * member, and Count turns the sub and dlvrd values into numbers. The optional parameters win over
 * the text: receipted_message_id gives the id and message_state gives the state, with the text's
 * fields as the fallback.
 */
#include "protocol/smpp/receipt.h"

#include <cctype>
#include <cstddef>

#include "protocol/smpp/commands.h"

namespace ondapost::protocol::smpp {

namespace {

// Only these four characters count as whitespace, both for word starts and for where a value ends.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// kNone means no key starts at a position; Slot gives null for it.
enum class Field { kId, kSub, kDlvrd, kSubmitDate, kDoneDate, kStat, kErr, kText, kNone };

// The field whose key starts at `at` (at a word start), and the position after its colon.
// "submit date" and "done date" take any spaces or an underscore between their words.
Field KeyAt(std::string_view text, std::size_t at, std::size_t* after) {
    struct Key {
        const char* first;
        const char* second;  // null for one-word keys
        Field field;
    };
    static constexpr Key kKeys[] = {
        {"id", nullptr, Field::kId},        {"sub", nullptr, Field::kSub},
        {"dlvrd", nullptr, Field::kDlvrd},  {"submit", "date", Field::kSubmitDate},
        {"done", "date", Field::kDoneDate}, {"stat", nullptr, Field::kStat},
        {"err", nullptr, Field::kErr},      {"text", nullptr, Field::kText},
    };
    // Each text character is lowercased before it is compared, so the words in kKeys must be
    // lowercase; "Submit Date" and "SUBMIT_DATE" both match.
    auto matchWord = [&](std::size_t from, const char* word, std::size_t* end) {
        std::size_t i = from;
        for (const char* w = word; *w != '\0'; ++w, ++i) {
            if (i >= text.size() || Lower(text[i]) != *w)
                return false;
        }
        *end = i;
        return true;
    };
    // The first key to match wins. In "submit date:" the "sub" key matches its first three
    // letters, but the next character is 'm' rather than ':', so the loop goes on to "submit".
    // Spaces are allowed before the colon, as in "id :".
    for (const Key& key : kKeys) {
        std::size_t end = 0;
        if (!matchWord(at, key.first, &end))
            continue;
        if (key.second != nullptr) {
            std::size_t gap = end;
            while (gap < text.size() && (text[gap] == ' ' || text[gap] == '_'))
                ++gap;
            // At least one space or underscore is required, so "submitdate:" is not a key.
            if (gap == end || !matchWord(gap, key.second, &end))
                continue;
        }
        while (end < text.size() && text[end] == ' ')
            ++end;
        if (end < text.size() && text[end] == ':') {
            *after = end + 1;
            return key.field;
        }
    }
    return Field::kNone;
}

std::string* Slot(ReceiptText* fields, Field field) {
    switch (field) {
        case Field::kId:
            return &fields->id;
        case Field::kSub:
            return &fields->sub;
        case Field::kDlvrd:
            return &fields->dlvrd;
        case Field::kSubmitDate:
            return &fields->submitDate;
        case Field::kDoneDate:
            return &fields->doneDate;
        case Field::kStat:
            return &fields->stat;
        case Field::kErr:
            return &fields->err;
        case Field::kText:
            return &fields->text;
        case Field::kNone:
            break;
    }
    return nullptr;
}

// The 9-digit limit keeps the value within int: 999999999 fits. An empty value, a sign or any
// other non-digit gives nullopt; "001" gives 1.
std::optional<int> Count(const std::string& digits) {
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// The fields are reset first, so a failed parse still leaves them empty.
bool ParseReceiptText(std::string_view text, ReceiptText* fields) {
    *fields = ReceiptText{};
    bool seenId = false;
    bool seenStat = false;
    std::size_t at = 0;
    while (at < text.size()) {
        // Skips whitespace and every character that does not start a word, so "xid:" inside a word
        // is never read as a key.
        if (IsSpace(text[at]) || (at > 0 && !IsSpace(text[at - 1]))) {
            ++at;
            continue;
        }
        std::size_t after = 0;
        const Field field = KeyAt(text, at, &after);
        if (field == Field::kNone) {
            ++at;
            continue;
        }
        while (after < text.size() && text[after] == ' ')
            ++after;
        std::size_t end = after;
        // The text field runs to the end of the input, so it keeps its spaces and any later "key:"
        // words.
        if (field == Field::kText) {
            end = text.size();
        } else {
            while (end < text.size() && !IsSpace(text[end]))
                ++end;
        }
        std::string* slot = Slot(fields, field);
        // The first of a repeated key counts: a later "id:" may sit inside the text.
        if (slot != nullptr && slot->empty())
            slot->assign(text.substr(after, end - after));
        seenId = seenId || field == Field::kId;
        seenStat = seenStat || field == Field::kStat;
        // Scanning goes on after the value; after a text field this ends the loop.
        at = end;
    }
    // True when an id or stat key was seen, even if its value was empty.
    return seenId || seenStat;
}

bool StateOfStat(std::string_view stat, ReceiptState* state) {
    struct Word {
        const char* word;
        ReceiptState state;
    };
    static constexpr Word kWords[] = {
        {"DELIVRD", ReceiptState::kDelivered}, {"UNDELIV", ReceiptState::kFailed},
        {"DELETED", ReceiptState::kFailed},    {"EXPIRED", ReceiptState::kExpired},
        {"REJECTD", ReceiptState::kRejected},  {"ENROUTE", ReceiptState::kPending},
        {"ACCEPTD", ReceiptState::kPending},   {"UNKNOWN", ReceiptState::kPending},
    };
    // Uppercasing makes the match case-insensitive, so "delivrd" maps to kDelivered.
    const std::string upper = Upper(stat);
    for (const Word& word : kWords) {
        if (upper == word.word) {
            *state = word.state;
            return true;
        }
    }
    return false;
}

// An unlisted value returns false and leaves `*state` unchanged, so the caller can fall back to
// the stat word.
bool StateOfMessageState(std::uint8_t messageState, ReceiptState* state) {
    switch (messageState) {
        case kMessageStateEnroute:
        case kMessageStateAccepted:
        case kMessageStateUnknown:
            *state = ReceiptState::kPending;
            return true;
        case kMessageStateDelivered:
            *state = ReceiptState::kDelivered;
            return true;
        case kMessageStateExpired:
            *state = ReceiptState::kExpired;
            return true;
        case kMessageStateDeleted:
        case kMessageStateUndeliverable:
            *state = ReceiptState::kFailed;
            return true;
        case kMessageStateRejected:
            *state = ReceiptState::kRejected;
            return true;
        default:
            return false;
    }
}

ReceiptError ReadReceipt(const ShortMessage& deliver, Receipt* receipt) {
    *receipt = Receipt{};
    // Only the receipt bit of esm_class is tested; any other deliver_sm is refused before the text
    // is read.
    if ((deliver.esmClass & kEsmClassReceipt) == 0)
        return ReceiptError::kNotReceipt;
    const std::vector<std::uint8_t>& octets =
        deliver.params.messagePayload ? *deliver.params.messagePayload : deliver.shortMessage;
    // Some SMSCs end the text with a NUL, as if it were a C-octet string: it ends there.
    std::string_view text(reinterpret_cast<const char*>(octets.data()), octets.size());
    text = text.substr(0, text.find('\0'));
    ReceiptText fields;
    const bool hasText = ParseReceiptText(text, &fields);

    // receipted_message_id wins even when the text has an id; the text's id is used only when
    // ParseReceiptText saw an id or stat key.
    receipt->messageId = deliver.params.receiptedMessageId ? *deliver.params.receiptedMessageId
                                                           : (hasText ? fields.id : std::string());
    if (receipt->messageId.empty())
        return ReceiptError::kNoId;
    // An id of kMessageIdSize characters or more is refused.
    if (receipt->messageId.size() >= kMessageIdSize)
        return ReceiptError::kIdTooLong;

    // stat is kept in upper case even when the state comes from message_state.
    receipt->stat = Upper(fields.stat);
    bool known = false;
    // message_state is tried first, and the stat word only when it gives no known state.
    if (deliver.params.messageState)
        known = StateOfMessageState(*deliver.params.messageState, &receipt->state);
    if (!known)
        known = StateOfStat(fields.stat, &receipt->state);
    if (!known)
        return ReceiptError::kNoState;

    receipt->errorCode = fields.err;
    // The text's err value is kept as written. network_error_code is used only when err is empty,
    // and then as a decimal string: 34 becomes "34".
    if (receipt->errorCode.empty() && deliver.params.networkErrorCode)
        receipt->errorCode = std::to_string(deliver.params.networkErrorCode->errorCode);
    receipt->submitted = Count(fields.sub);
    receipt->delivered = Count(fields.dlvrd);
    receipt->submitDate = fields.submitDate;
    receipt->doneDate = fields.doneDate;
    receipt->text = fields.text;
    return ReceiptError::kNone;
}

}  // namespace ondapost::protocol::smpp
