/*
 * Builds the usage and version texts of the command line, each passed through
 * QCoreApplication::translate under the "CliHelp" context so it follows the installed translation.
 * The exit-code numbers are not written into the texts but filled in from the constants of
 * exit_codes.h with arg(), so the listed numbers always match what the commands return. MainHelp
 * and CommandHelp end with the same two shared blocks, the common options and the exit codes,
 * which are translated once each and appended after the command-specific part. VersionText alone
 * is not translated.
 */
#include "cli/help_texts.h"

#include <QCoreApplication>

#include "cli/exit_codes.h"

namespace ondapost::cli {
namespace {

constexpr char kContext[] = "CliHelp";

QString Translate(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// The seven placeholders take the constants in the order of the lines, from done to locked. A
// translation must keep all seven so that every arg() finds its place.
QString ExitCodes() {
    return Translate(
               "Codes de sortie :\n"
               "  %1  fait : tout envoyé, ou la commande a fait ce qui était demandé\n"
               "  %2  échec après contact de la passerelle (identification refusée, "
               "aucun message accepté), ou fichier de données illisible\n"
               "  %3  refusé avant tout contact : arguments incorrects, texte ou "
               "destinataire refusé, question restée sans --yes\n"
               "  %4  envoyé en partie\n"
               "  %5  passerelle injoignable\n"
               "  %6  aucun compte, ou compte non activé\n"
               "  %7  un autre programme tient les données (Ondapost ou une autre "
               "commande)\n")
        .arg(kExitDone)
        .arg(kExitFailed)
        .arg(kExitRefused)
        .arg(kExitPartlySent)
        .arg(kExitUnreachable)
        .arg(kExitNoAccount)
        .arg(kExitLocked);
}

// %1 is kExitRefused, the code a command ends with when a question is answered No for lack of
// --yes.
QString CommonOptions() {
    return Translate(
               "Options communes :\n"
               "  --yes      répond Oui aux questions (sans elle, une question est "
               "répondue Non et la commande s'arrête avec le code %1)\n"
               "  --quiet    sans les lignes d'avancement\n"
               "  --help     cette aide ; --version : la version\n")
        .arg(kExitRefused);
}

}  // namespace

// The command list is one translated block; the shared options and exit-code blocks are appended
// after it, separated by a blank line.
QString MainHelp() {
    return Translate(
               "Usage : ondapost-cli COMMANDE [OPTIONS]\n"
               "Envoie des SMS et tient le journal, l'annuaire et les groupes "
               "d'Ondapost, avec le même compte et les mêmes données.\n\n"
               "Commandes :\n"
               "  send        envoie un message\n"
               "  journal     affiche le journal d'émission\n"
               "  refresh     met à jour l'état des messages auprès de la passerelle\n"
               "  account     show : affiche le compte\n"
               "  directory   list, add, remove : l'annuaire\n"
               "  groups      list, show, add, remove : les groupes\n\n"
               "« ondapost-cli COMMANDE --help » décrit une commande.\n\n") +
           CommonOptions() + QLatin1Char('\n') + ExitCodes();
}

// Command names are matched exactly. An unknown command returns an empty QString without the
// shared blocks, so callers can tell it apart with isEmpty. A known one gets its usage, a blank
// line, the common options, a blank line and the exit codes.
QString CommandHelp(const QString& command) {
    QString text;
    if (command == QLatin1String("send")) {
        text = Translate(
            "Usage : ondapost-cli send --to DESTINATAIRES (--text TEXTE | --file FICHIER | -)\n"
            "                          [--deferred \"AAAA-MM-JJ HH:MM\"] [--flash] "
            "[--confidential]\n"
            "                          [--notify-email] [--signature]\n"
            "Envoie un message, avec les règles de la page d'envoi groupé.\n\n"
            "  --to            numéros, noms de l'annuaire et noms de groupes, séparés par des "
            "virgules\n"
            "  --text          le message ; --file : lu d'un fichier UTF-8 ; - : lu de "
            "l'entrée standard\n"
            "  --deferred      envoi différé à cette date et heure locales\n"
            "  --flash         message flash\n"
            "  --confidential  message confidentiel (le journal n'en garde pas le texte)\n"
            "  --notify-email  avis de réussite et d'échec à l'adresse e-mail du compte\n"
            "  --signature     ajoute la signature du compte\n\n"
            "L'avancement s'écrit sur la sortie d'erreur, les références des messages "
            "acceptés sur la sortie standard, une par ligne.\n");
    } else if (command == QLatin1String("journal")) {
        text = Translate(
            "Usage : ondapost-cli journal [--pending] [--since DATE] [--format "
            "table|csv|json]\n"
            "Affiche le journal d'émission, un message par ligne, dans l'ordre du journal.\n\n"
            "  --pending  seulement les messages en attente\n"
            "  --since    envoyés à partir de cette date (AAAA-MM-JJ ou AAAA-MM-JJ HH:MM)\n"
            "  --format   table (par défaut), csv (UTF-8 avec marque d'ordre des octets) ou "
            "json\n");
    } else if (command == QLatin1String("refresh")) {
        text = Translate(
            "Usage : ondapost-cli refresh\n"
            "Demande à la passerelle l'état des messages en attente et l'écrit "
            "dans le journal.\n");
    } else if (command == QLatin1String("account")) {
        text = Translate(
            "Usage : ondapost-cli account show\n"
            "Affiche le compte, son transport et le dernier solde connu.\n");
    } else if (command == QLatin1String("directory")) {
        text = Translate(
            "Usage : ondapost-cli directory list [--names]\n"
            "        ondapost-cli directory add --last-name NOM --first-name PRÉNOM --mobile "
            "NUMÉRO [--email ADRESSE] [--fax NUMÉRO]\n"
            "        ondapost-cli directory remove NOM|NUMÉRO --yes\n"
            "        ondapost-cli directory import FICHIER|- [--format vcard|csv] [--dry-run]\n"
            "        ondapost-cli directory export FICHIER|- [--format vcard|csv]\n"
            "L'annuaire : list affiche nom, prénom, mobile et messages acceptés/envoyés "
            "(--names : les noms seuls) ; remove demande confirmation (--yes) ; import affiche "
            "ce qui est ajouté, les doublons et les refus avec leur raison, puis ajoute "
            "(--dry-run : rien) ; export écrit des fiches vCard, ou un CSV pour un nom en "
            ".csv.\n");
    } else if (command == QLatin1String("groups")) {
        text = Translate(
            "Usage : ondapost-cli groups list\n"
            "        ondapost-cli groups show NOM\n"
            "        ondapost-cli groups add NOM [--members NOM,NUMÉRO,…]\n"
            "        ondapost-cli groups remove NOM --yes\n"
            "Les groupes : leurs noms, leurs membres, un nouveau groupe de "
            "destinataires de l'annuaire ; remove demande confirmation (--yes).\n");
    } else {
        return QString();
    }
    return text + QLatin1Char('\n') + CommonOptions() + QLatin1Char('\n') + ExitCodes();
}

QString VersionText() {
    // ONDAPOST_CLI_VERSION is a build-time string macro, wrapped as Latin-1. The version line is
    // left untranslated.
    return QStringLiteral("ondapost-cli %1").arg(QLatin1String(ONDAPOST_CLI_VERSION));
}

}  // namespace ondapost::cli
