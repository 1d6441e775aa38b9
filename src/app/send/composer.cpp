#include "app/send/composer.h"

#include <QCoreApplication>

#include "app/fields/text_boundary.h"
#include "app/send/sms_parts.h"

namespace ondapost::app {
namespace {

constexpr char kContext[] = "Composer";

}  // namespace

std::string ComposedText(std::string_view message, std::string_view signature, bool withSignature) {
    std::string composed(message);
    if (withSignature) {
        composed += ' ';
        composed += signature;
    }
    return composed;
}

int MessageInputLimit(bool withSignature, std::size_t signatureLength) {
    if (!withSignature)
        return kMessageInputLimit;
    const auto limit =
        static_cast<long long>(kMessageInputLimit) - 1 - static_cast<long long>(signatureLength);
    return limit > 0 ? static_cast<int>(limit) : 0;
}

QString CounterText(const QString& label, int value) {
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
    return {CounterText(RemainingLabel(), remaining), CounterText(SmsCountLabel(), parts)};
}

FieldRule MessageFieldRule(data::AccountKind kind, int inputLimit) {
    FieldRule rule;
    rule.limit = inputLimit;
    rule.anyCharacter = kind == data::AccountKind::Provider;
    return rule;
}

ComposerCounters CountersForMessage(data::AccountKind kind, const QString& message,
                                    const QString& signature, bool withSignature) {
    if (kind == data::AccountKind::Provider) {
        const QString unknown = QStringLiteral("  ?");
        return {RemainingLabel() + QStringLiteral(" : ") + unknown,
                SmsCountLabel() + QStringLiteral(" : ") + unknown};
    }
    std::string text;
    std::string sign;
    ToWindows1252(message, &text);
    ToWindows1252(signature, &sign);
    return CountersFor(ComposedText(text, sign, withSignature));
}

ComposerEnabling ComposerEnabledState(bool enabled, std::size_t messageLength, bool recipientEmpty,
                                      std::size_t signatureLength) {
    ComposerEnabling state;
    state.page = enabled;
    state.clearAll = enabled && messageLength > 0;
    state.send = enabled && messageLength > 0 && !recipientEmpty;
    state.signatureCheck =
        enabled && signatureLength > 0 && messageLength + signatureLength + 1 <= kMessageInputLimit;
    return state;
}

}  // namespace ondapost::app
