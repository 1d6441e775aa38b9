/*
 * Builds the translatable French texts shown about an SMPP provider account: the fault found in
 * one of its fields, an unreadable or unsaved account file, and the question and reminder around
 * choosing a provider. Each text goes through QCoreApplication::translate under one context, so a
 * translation is found by that context and the exact French source. The %1 and %2 placeholders are
 * filled by arg after translation.
 */
#include "app/account/provider_texts.h"

#include <QCoreApplication>

using namespace ondapost::data;

namespace ondapost::app {
namespace {

// Changing this context, or any source text below, leaves existing translations unmatched.
constexpr char kContext[] = "ProviderAccount";

QString Tr(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// The field name comes in already translated, so the sentence and the name are looked up
// separately.
QString NotAsciiText(const QString& field) {
    return Tr("« %1 » ne peut contenir que des lettres sans accent, des chiffres et des signes "
              "ASCII : c'est la règle du protocole SMPP.")
        .arg(field);
}

}  // namespace

QString ProviderFaultText(ProviderFault fault) {
    switch (fault) {
        case ProviderFault::None:
            return {};
        case ProviderFault::EmptyHost:
            return Tr("Indiquez l'adresse du serveur SMPP de votre fournisseur.");
        case ProviderFault::BadHost:
            return Tr(
                "L'adresse du serveur SMPP ne peut contenir ni espace ni caractère accentué, "
                "et compte au plus 253 caractères.");
        case ProviderFault::BadPort:
            return Tr("Le port du serveur SMPP est un nombre de 1 à 65535.");
        case ProviderFault::EmptySystemId:
            return Tr("Indiquez l'identifiant (system_id) que votre fournisseur vous a donné.");
        case ProviderFault::SystemIdTooLong:
            return Tr(
                "L'identifiant (system_id) compte au plus 15 caractères : c'est la limite du "
                "protocole SMPP.");
        case ProviderFault::SystemIdNotAscii:
            return NotAsciiText(Tr("Identifiant (system_id)"));
        case ProviderFault::PasswordTooLong:
            return Tr(
                "Le mot de passe SMPP compte au plus 8 caractères : c'est la limite du "
                "protocole SMPP.");
        case ProviderFault::PasswordNotAscii:
            return NotAsciiText(Tr("Mot de passe"));
        case ProviderFault::SystemTypeTooLong:
            return Tr(
                "Le type de système (system_type) compte au plus 12 caractères : c'est la "
                "limite du protocole SMPP.");
        case ProviderFault::SystemTypeNotAscii:
            return NotAsciiText(Tr("Type de système (system_type)"));
        case ProviderFault::BadSender:
            return Tr(
                "L'expéditeur est un numéro au format international (« + », l'indicatif du "
                "pays puis le numéro, 15 chiffres au plus), un numéro court de 3 à 8 "
                "chiffres, ou un nom de 1 à 11 caractères : lettres sans accent, chiffres, "
                "espaces et signes « - . _ & ».");
        case ProviderFault::BadWindow:
            return Tr("La fenêtre compte de 1 à 100 envois en attente de réponse.");
    }
    // Reached only by a value outside the enumerators, which gets an empty string, as None does.
    return {};
}

// A line number is named only when the file is malformed and the reader reported a line above
// zero; any other outcome gets the generic sentence.
QString ProviderFileFaultText(const std::string& path, const ProviderReadResult& result) {
    // The path is taken as UTF-8.
    const QString file = QString::fromUtf8(path.c_str());
    const QString what =
        result.outcome == ProviderRead::Malformed && result.line > 0
            ? Tr("Le fichier du compte fournisseur SMPP « %1 » est illisible à la ligne %2.")
                  .arg(file)
                  .arg(result.line)
            : Tr("Le fichier du compte fournisseur SMPP « %1 » est illisible.").arg(file);
    // A blank line separates what went wrong from what happens meanwhile.
    return what + QStringLiteral("\n\n") +
           Tr("Le compte opérateur est utilisé en attendant ; ce fichier ne sera remplacé que si "
              "vous enregistrez un compte fournisseur dans la page Paramètres.");
}

QString ProviderNotSavedText(const std::string& path) {
    return Tr("Le compte fournisseur SMPP n'a pas pu être enregistré dans « %1 ».")
        .arg(QString::fromUtf8(path.c_str()));
}

// Explains that a provider account is entered on the settings page, then asks whether to send
// through a provider.
QString ProviderQuestionText() {
    return Tr(
        "Un compte chez un fournisseur SMPP ne se crée pas ici : vous indiquerez dans la "
        "page Paramètres le serveur, l'identifiant et le mot de passe qu'il vous a donnés. "
        "Ni crédits ni activation : votre fournisseur les gère.\n\nEnvoyer par un "
        "fournisseur SMPP ?");
}

QString ProviderChosenText() {
    return Tr(
        "Renseignez votre compte chez le fournisseur SMPP dans la page Paramètres, puis "
        "enregistrez-le.");
}

}  // namespace ondapost::app
