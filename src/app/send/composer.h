// The message composer both send pages share: the composed text (message and signature), the
// two counters, the message field's input limit and which controls are enabled.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/fields/field_edit.h"
#include "data/userdata/provider_account.h"
#include "protocol/smpp/text_plan.h"

namespace ondapost::app {

// The message field's own input limit, in characters.
inline constexpr int kMessageInputLimit = 500;
// The font of the message field: bold Arial of this height in logical units.
inline constexpr int kMessageFontHeight = 14;

// What is counted and sent: the message, then with the signature "%s %s".
std::string ComposedText(std::string_view message, std::string_view signature, bool withSignature);

// The message field's input limit: 500, or 499 less the signature's length with the
// signature, so that message, blank and signature stay within 500.
int MessageInputLimit(bool withSignature, std::size_t signatureLength);

// "%s : %3d" from a label and a number.
QString CounterText(const QString& label, int value);

// The two counters of a composed text.
struct ComposerCounters {
    QString remaining;  // "Caractères restants : nnn"
    QString smsCount;   // "Nombre de SMS : nnn"
    QString encoding;   // the alphabet the text travels in; empty on the operator account
};
ComposerCounters CountersFor(std::string_view composedText);

// What the message field takes on an account of `kind`: every character on a provider account,
// only those with a Windows-1252 form on the operator's; within `inputLimit` on both.
FieldRule MessageFieldRule(data::AccountKind kind, int inputLimit);

// The counters of the page's message on an account of `kind`. The operator's gateway counts
// Windows-1252 characters (CountersFor). A provider's text travels as GSM 7 bits when every
// character is in that alphabet, else as UCS-2: the counters are in that encoding's units
// (septets, UTF-16 units), the parts hold 160/153 or 70/67 of them, and `encoding` says which.
ComposerCounters CountersForMessage(data::AccountKind kind, const QString& message,
                                    const QString& signature, bool withSignature);

// The provider's counters of a composed text: the units left before one more part is needed
// (a character that would straddle two parts starts the next one), the parts (0 for an
// empty text) and the encoding's label.
ComposerCounters ProviderCountersFor(const QString& composedText);
// "GSM 7 bits" or "Unicode (UCS-2)", in the current language.
QString EncodingLabel(protocol::smpp::TextEncoding encoding);

// The labels of the counters and the clearing question, in the current language.
QString RemainingLabel();
QString SmsCountLabel();
QString ClearQuestion();

// Which controls of a send page are enabled.
struct ComposerEnabling {
    bool page = false;            // the page, its recipient field, message field, "Options..."
                                  // and recipient button; the tree and the sheet too
    bool clearAll = false;        // "Effacer tout"
    bool send = false;            // "Envoyer"
    bool signatureCheck = false;  // "Ajouter la signature"
    bool operator==(const ComposerEnabling&) const = default;
};

// `enabled` is false while a send runs. Lengths are in characters of the page's fields.
ComposerEnabling ComposerEnabledState(bool enabled, std::size_t messageLength, bool recipientEmpty,
                                      std::size_t signatureLength);

}  // namespace ondapost::app
