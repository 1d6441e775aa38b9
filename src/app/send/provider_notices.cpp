/*
 * Turns session errors, SMSC command statuses and send options into the translated sentences the
 * person sees or the failure report lists. Each text goes through Tr under one translation
 * context. ProviderSessionText chooses a sentence by the session's error and fills in the
 * account's host, its port or the command status. CommandStatusText is shared by the session text,
 * the refusal reason and, in the send run, the error kept for each rejected part in the id file.
 */
#include "app/send/provider_notices.h"

#include <QCoreApplication>

#include "protocol/smpp/command_status.h"

using namespace ondapost::transport::smpp;

namespace ondapost::app {
namespace {

// The context every text of this file is looked up under; renaming it detaches them from their
// existing translations.
constexpr char kContext[] = "ProviderSend";

QString Tr(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

}  // namespace

// The value is always eight lowercase hex digits with leading zeros: status 0x45 gives
// "0x00000045", and when CommandStatusName knows it, its name comes first as "NAME, 0x00000045".
QString CommandStatusText(std::uint32_t status) {
    const QString value = QStringLiteral("0x%1").arg(status, 8, 16, QLatin1Char('0'));
    const char* name = protocol::smpp::CommandStatusName(status);
    if (name == nullptr)
        return value;
    return QStringLiteral("%1, %2").arg(QLatin1String(name), value);
}

QString ProviderSessionText(const SessionStatus& status, const data::ProviderAccount& account) {
    const QString host = QString::fromStdString(account.host);
    // An empty text means there is nothing to tell: the session worked, or the person cancelled
    // it. kNotOpen and kLinkLost share the lost-link sentence.
    switch (status.error) {
        case SessionError::kNone:
        case SessionError::kCancelled:
            return {};
        case SessionError::kBadAccount:
            return Tr(
                "Le compte du fournisseur SMPP est incomplet : complétez-le dans les "
                "paramètres.");
        case SessionError::kNotOpen:
        case SessionError::kLinkLost:
            return Tr("La liaison avec le fournisseur SMPP a été perdue.");
        case SessionError::kResolveFailed:
            return Tr("Le serveur du fournisseur SMPP « %1 » est introuvable.").arg(host);
        case SessionError::kConnectFailed:
            return Tr("Connexion au fournisseur SMPP impossible (%1, port %2).")
                .arg(host)
                .arg(account.port);
        case SessionError::kTimeout:
            return Tr("Le fournisseur SMPP ne répond pas.");
        case SessionError::kTlsFailed:
            return Tr("La connexion chiffrée (TLS) avec le fournisseur SMPP a échoué.");
        case SessionError::kCertificateRejected:
            return Tr("Le certificat du serveur « %1 » n'a pas pu être vérifié : la connexion "
                      "est refusée.")
                .arg(host);
        case SessionError::kBindRefused:
            return Tr("Le fournisseur SMPP a refusé l'identification (%1) : vérifiez "
                      "l'identifiant système et le mot de passe.")
                .arg(CommandStatusText(status.commandStatus));
        case SessionError::kProtocolError:
            return Tr(
                "Le fournisseur SMPP a envoyé une réponse illisible : la liaison est "
                "fermée.");
        case SessionError::kUnbound:
            return Tr("Le fournisseur SMPP a mis fin à la session.");
    }
    // Reached only for an error value that no case covers; the empty text then tells nothing, as
    // on success.
    return {};
}

// The refusal reason of one message in the failure report, with the SMSC status that refused it.
QString ProviderRefusedText(std::uint32_t commandStatus) {
    return Tr("refusé par le fournisseur (%1)").arg(CommandStatusText(commandStatus));
}

QString ProviderLostText() {
    return Tr(
        "liaison perdue avant la réponse du fournisseur : le message a pu partir, il "
        "n'est pas renvoyé");
}

QString ProviderInvalidText() {
    return Tr("numéro ou texte que le fournisseur ne peut pas recevoir");
}

// Deferred sending is checked before the e-mail options and only the first refusal is returned, so
// a send with both set is told of the deferred option alone.
QString ProviderOptionsRefusal(const transport::SendOptions& options) {
    if (options.deferred) {
        return Tr(
            "Un fournisseur SMPP ne permet pas ici l'envoi différé : décochez-le dans "
            "les options pour envoyer tout de suite.");
    }
    if (options.emailOnSuccess || options.emailOnFailure) {
        return Tr(
            "Un fournisseur SMPP n'envoie pas de courriel de confirmation ou d'alerte : "
            "décochez ces options ; le journal suit l'état de chaque message.");
    }
    return {};
}

// The path is shown as given, so the person can find the file that was left untouched.
QString ProviderIdsUnreadableText(const std::string& path) {
    return Tr("Le fichier des références des messages du fournisseur SMPP ne peut pas être lu : "
              "%1. Il est laissé tel quel, et rien n'est envoyé ni mis à jour.")
        .arg(QString::fromStdString(path));
}

QString ProviderIdsNotWrittenText() {
    return Tr(
        "Les références du fournisseur SMPP n'ont pas pu être enregistrées : l'envoi "
        "s'est arrêté là, et l'état des messages déjà partis ne pourra pas être suivi.");
}

QString ProviderThrottledStatus() {
    return Tr("Le fournisseur demande de ralentir : envoi en pause...");
}

}  // namespace ondapost::app
