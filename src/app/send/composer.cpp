/*
 * Computes what a send page shows while a message is composed: the composed text, its two
 * counters, the field's input limit and which controls are enabled. Operator accounts count the
 * Windows-1252 form through CountSmsParts. Provider accounts plan the UTF-16 text with PlanText;
 * the remaining count is the single part's room, or for several parts the room left in the last
 * part as LastPartUnits rebuilds it.
 */
#include "app/send/composer.h"

#include <QCoreApplication>

#include "app/fields/text_boundary.h"
#include "app/send/sms_parts.h"
#include "protocol/smpp/alphabets.h"
#include "protocol/smpp/text_plan.h"

namespace ondapost::app {
namespace {

// Translation context shared by every label here.
constexpr char kContext[] = "Composer";

using protocol::smpp::TextEncoding;

// True only for a high surrogate followed by a low one; the bounds test runs before the second
// unit is read. A lone surrogate counts as one unit.
bool IsSurrogatePair(std::u16string_view text, std::size_t at) {
    return text[at] >= 0xD800 && text[at] <= 0xDBFF && at + 1 < text.size() &&
           text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
}

// The units the last part of a multi-part text holds: parts are filled in order and a
// character that does not fit whole starts the next one, as the text is cut when sent.
std::size_t LastPartUnits(std::u16string_view text, TextEncoding encoding, std::size_t perPart) {
    std::size_t used = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t width = 1;
        std::size_t span = 1;
        if (encoding == TextEncoding::kGsm) {
            std::uint8_t septets[2];
            // In GSM a character may take more than one septet (an extension character takes two);
            // the septets themselves are not needed here.
            width = static_cast<std::size_t>(protocol::smpp::GsmSeptetsOf(text[at], septets));
        } else if (IsSurrogatePair(text, at)) {
            width = span = 2;
        }
        // Example: with 153 per part, 152 used and a 2-septet character, the part is closed and
        // the character starts the next one, so used becomes 2.
        if (used + width > perPart)
            used = 0;
        used += width;
        at += span;
    }
    return used;
}

}  // namespace

std::string ComposedText(std::string_view message, std::string_view signature, bool withSignature) {
    std::string composed(message);
    if (withSignature) {
        // A single blank always separates message and signature, which MessageInputLimit and
        // ComposerEnabledState count as one character.
        composed += ' ';
        composed += signature;
    }
    return composed;
}

int MessageInputLimit(bool withSignature, std::size_t signatureLength) {
    if (!withSignature)
        return kMessageInputLimit;
    // Signed arithmetic: with a signature of 20, 500 - 1 - 20 = 479; a signature of 600 gives 0
    // rather than a wrapped value.
    const auto limit =
        static_cast<long long>(kMessageInputLimit) - 1 - static_cast<long long>(signatureLength);
    return limit > 0 ? static_cast<int>(limit) : 0;
}

QString CounterText(const QString& label, int value) {
    // The number is padded to three characters: 7 becomes "  7".
    return label + QStringLiteral(" : ") + QStringLiteral("%1").arg(value, 3);
}

QString RemainingLabel() {
    return QCoreApplication::translate(kContext, "Caractères restants");
}

QString SmsCountLabel() {
    return QCoreApplication::translate(kContext, "Nombre de SMS");
}

QString ClearQuestion() {
    return QCoreApplication::translate(kContext, "Effacer le message ?");
}

ComposerCounters CountersFor(std::string_view composedText) {
    int remaining = 0;
    int parts = 0;
    CountSmsParts(composedText, &remaining, &parts);
    // The encoding label stays empty on the operator account.
    return {CounterText(RemainingLabel(), remaining), CounterText(SmsCountLabel(), parts), {}};
}

FieldRule MessageFieldRule(data::AccountKind kind, int inputLimit) {
    FieldRule rule;
    rule.limit = inputLimit;
    // Only a provider account takes every character; the operator account keeps the Windows-1252
    // rule.
    rule.anyCharacter = kind == data::AccountKind::Provider;
    return rule;
}

ComposerCounters CountersForMessage(data::AccountKind kind, const QString& message,
                                    const QString& signature, bool withSignature) {
    // The provider path stays in UTF-16 so that characters with no Windows-1252 form are still
    // counted.
    if (kind == data::AccountKind::Provider) {
        QString composed = message;
        if (withSignature)
            composed += QLatin1Char(' ') + signature;
        return ProviderCountersFor(composed);
    }
    std::string text;
    std::string sign;
    ToWindows1252(message, &text);
    ToWindows1252(signature, &sign);
    return CountersFor(ComposedText(text, sign, withSignature));
}

ComposerCounters ProviderCountersFor(const QString& composedText) {
    namespace smpp = protocol::smpp;
    // A view over the QString's own UTF-16 buffer, valid while composedText lives.
    const std::u16string_view text(reinterpret_cast<const char16_t*>(composedText.utf16()),
                                   static_cast<std::size_t>(composedText.size()));
    const smpp::TextPlan plan = smpp::PlanText(text);
    const bool gsm = plan.encoding == TextEncoding::kGsm;
    std::size_t room = 0;
    if (plan.parts <= 1) {
        // Example: a 42-septet GSM text in one part leaves 160 - 42 = 118.
        room = (gsm ? smpp::kGsmSingleSeptets : smpp::kUcs2SingleUnits) - plan.units;
    } else {
        const std::size_t perPart = gsm ? smpp::kGsmPartSeptets : smpp::kUcs2PartUnits;
        room = perPart - LastPartUnits(text, plan.encoding, perPart);
    }
    // An empty text shows 0 SMS whatever the plan holds.
    const int parts = text.empty() ? 0 : static_cast<int>(plan.parts);
    return {CounterText(RemainingLabel(), static_cast<int>(room)),
            CounterText(SmsCountLabel(), parts), EncodingLabel(plan.encoding)};
}

QString EncodingLabel(protocol::smpp::TextEncoding encoding) {
    return encoding == TextEncoding::kGsm
               ? QCoreApplication::translate(kContext, "GSM 7 bits")
               : QCoreApplication::translate(kContext, "Unicode (UCS-2)");
}

ComposerEnabling ComposerEnabledState(bool enabled, std::size_t messageLength, bool recipientEmpty,
                                      std::size_t signatureLength) {
    ComposerEnabling state;
    state.page = enabled;
    state.clearAll = enabled && messageLength > 0;
    state.send = enabled && messageLength > 0 && !recipientEmpty;
    // The box is offered only when message, blank and signature fit: 480 + 1 + 19 = 500 is
    // allowed, one more character is not.
    state.signatureCheck =
        enabled && signatureLength > 0 && messageLength + signatureLength + 1 <= kMessageInputLimit;
    return state;
}

}  // namespace ondapost::app
