// The French texts of the string table, as the program shows them when no language module is
// loaded. Generated once from the texts the program names; keep the ids in increasing order
// (FrenchText searches them by halves). Each id is named in strings.h.
#include <cstddef>
#include <iterator>

#include "app/strings.h"

namespace ondapost::app {
namespace {

// Each entry pairs an id with its French text in UTF-8, and that text is also the source a
// language module looks a translation up by, together with the id in decimal. Changing even one
// character of a French text here therefore stops the module's entry from matching, and Text then
// shows the new French instead of the translation. Entries follow numeric id order, not the groups
// of strings.h: 130 to 142, then 144, then 57344, then 61216 upward. A new id must go at its
// numeric place, or the static_assert below stops the build. Line breaks are kept as written, \r\n
// in some texts and \n in others. The last text holds a %1 that callers fill in with arg.
constexpr StringEntry kStrings[] = {
    {ids::kGatewayUnreachable, "Passerelle SMS inaccessible"},
    {ids::kNumberRedListed, "Numéro en liste rouge"},
    {ids::kNumberBlackListed, "Numéro en liste noire"},
    {ids::kFaxNotReady, "Interface Fax non initialisée"},
    {ids::kRedListFull, "La liste rouge est pleine"},
    {ids::kBlackListFull, "La liste noire est pleine"},
    {ids::kNumberNotInUse, "Ce numéro n'est pas utilisé"},
    {ids::kNotFaxNumber, "Ce n'est pas un numéro de fax"},
    {ids::kHostError, "Erreur ou abandon hôte"},
    {ids::kInternalError, "Erreur interne"},
    {ids::kMessageExpired, "Le message a atteint sa date d'expiration"},
    {ids::kOperationForbidden, "Opération interdite"},
    {ids::kDeletedByOperator, "Message supprimé par un opérateur"},
    {ids::kUnlockMobileQuestion,
     "ATTENTION !\n\nSi vous modifiez votre numéro de portable (ou le pays correspondant), votre "
     "mot de passe actuel sera désactivé.\nUn nouveau mot de passe vous sera attribué et envoyé "
     "sur votre nouveau numéro.\n\nVous aurez IMPERATIVEMENT besoin de ce nouveau mot de passe "
     "pour réactiver votre compte.\nVous devez donc avoir réellement accès au portable du nouveau "
     "numéro pour le recevoir.\n\nVoulez-vous vraiment modifier votre numéro de portable ?"},
    {ids::kAppTitle, "Ondapost-PC"},
    {ids::kVersionLabel, "Version"},
    {ids::kSentToGateway,
     "Message envoyé avec succés à la passerelle SMS !\n\nConsultez le journal d'émission pour "
     "suivre l'acheminement du message."},
    {ids::kSendPageTitle, "Envoi de SMS"},
    {ids::kJournalPageTitle, "Journal d'émission"},
    {ids::kDirectoryPageTitle, "Annuaire"},
    {ids::kSettingsPageTitle, "Paramètres"},
    {ids::kDestinationHeader, "Destination"},
    {ids::kDateTimeHeader, "Date/Heure"},
    {ids::kCostHeader, "Coût (crédits)"},
    {ids::kSmsSentHeader, "SMS transmis"},
    {ids::kFirstStartNotice,
     "Pour terminer la configuration de votre programme, nous allons vous demander, \r\ndans la "
     "fenêtre suivante, quelques informations indispensables à l'envoi de SMS."},
    {ids::kAccountCreated,
     "Félicitations !\r\nVotre compte a bien été créé.  D'ici quelques secondes, vous recevrez "
     "votre mot de passe sur votre portable.\r\nAfin de garantir la sécurité de votre compte, vous "
     "devez maintenant l'activer, en saisissant le mot de passe qui vous a été envoyé."},
    {ids::kNotActivated,
     "Vous devez activer votre compte avant de pouvoir envoyer des SMS.\r\nPour activer votre "
     "compte, allez dans le menu \"Compte |  Activer le compte\"."},
    {ids::kBadLastName, "Le nom est incorrect."},
    {ids::kBadFirstNames, "Le prénom est incorrect."},
    {ids::kBadEmail, "Adresse email incorrecte."},
    {ids::kBadUserId, "Compte utitlisateur incorrect."},
    {ids::kBadMobile, "Numéro de portable incorrect."},
    {ids::kNoAccount,
     "Un compte client est indispensable pour envoyer des SMS.\r\n\r\nSi vous en avez déjà un, "
     "merci d'en indiquer l'identifiant dans le dossier \"Paramètres\", \r\nou bien si vous n'en "
     "avez pas encore, merci d'en créer un dans le menu \"Compte | Créer un nouveau compte\"."},
    {ids::kAccountNeeded, "Un compte client est indispensable pour envoyer des SMS."},
    {ids::kCreationFailed, "La création du compte a échoué !"},
    {ids::kLoginFailed, "Erreur d'identification : compte utilisateur ou mot de passe incorrect."},
    {ids::kCannotCreateDirectory, "Impossible de créer le fichier d'annuaire."},
    {ids::kDirectoryUnavailable,
     "Impossible d'ouvrir le fichier d'annuaire. Vérifiez qu'il n'a pas été supprimé ou qu'il "
     "n'est pas déjà utilisé par un autre programme."},
    {ids::kLastNameHeader, "Nom"},
    {ids::kMobileHeader, "N° de portable"},
    {ids::kFirstNameHeader, "Prénom"},
    {ids::kDeleteRecipientQuestion,
     "Voulez-vous supprimer de l'annuaire le destinataire sélectionné ?"},
    {ids::kBadFax, "Numéro de fax incorrect."},
    {ids::kFailureReportStart, "Erreur d'envoi du SMS aux numéros suivants :\n\n"},
    {ids::kEmptyMessage, "Votre message est vide !"},
    {ids::kJournalUnreadable, "Erreur d'ouverture du journal d'émission.."},
    {ids::kUnknownCountry, "Code de pays inconnu ou pays non supporté."},
    {ids::kBadGroupName, "Le nom du groupe est incorrect."},
    {ids::kEmptyGroup,
     "Ce groupe est vide !\r\nVous devez indiquer la liste des destinataires à ajouter au groupe."},
    {ids::kCannotRenameGroup,
     "Impossible de renommer ce groupe avec ce nouveau nom. \r\nVérifiez qu'il n'existe pas déjà "
     "un autre groupe avec ce nom."},
    {ids::kCannotOpenGroup, "Impossible d'ouvrir le fichier du groupe."},
    {ids::kNoSuchGroup,
     "Il n'y a aucun groupe de ce nom.  Sélectionnez le groupe à modifier dans la liste, puis "
     "réessayez."},
    {ids::kEveryone, "TOUS LES DESTINATAIRES"},
    {ids::kGroupDeleteFailed, "La suppression du groupe a echoué."},
    {ids::kDeleteGroupQuestion, "Voulez-vous supprimer le groupe sélectionné ?"},
    {ids::kBadRecipient, "Numéro ou nom de groupe incorrect."},
    {ids::kGroupSendDone,
     "message(s) envoyé(s) à la passerelle SMS.\n\nConsultez le journal d'émission pour plus "
     "d'informations."},
    {ids::kStateDelivered, "Bien reçu par le destinataire le"},
    {ids::kStateAtGateway, "Envoyé à la passerelle ORVEL"},
    {ids::kStateRetrying, "Erreur : réessayera plus tard."},
    {ids::kStateFailed, "Echec fatal"},
    {ids::kJournalNotCreated, "Impossible de créer le journal d'émission."},
    {ids::kGroupExists,
     "Erreur de création du groupe.\nVérifiez qu'il n'existe pas déjà un groupe du même nom."},
    {ids::kAccountActivated,
     "Votre compte a bien été activé !\n\nVous pouvez dès maintenant envoyer des SMS."},
    {ids::kAccountChangeFailed,
     "La modification du compte a échoué.\n\nVeuillez vérifier les paramètres que vous avez "
     "saisis,\nou bien essayez de sélectionner un autre réseau de transport\npour contacter le "
     "serveur."},
    {ids::kSettingsChanged,
     "Attention : vos paramètres ont été modifiés.\n\nVoulez-vous les enregistrer ?"},
    {ids::kStateUnknown, "?"},
    {ids::kOperationSucceeded, "Opération réussie."},
    {ids::kGenericError, "Erreur."},
    {ids::kOndapostMissing, "Ondapost absent."},
    {ids::kBadParameter, "Paramètre invalide."},
    {ids::kNoNetwork, "Pas de réseau.  Connexion au serveur impossible."},
    {ids::kCannotConnect, "Connexion au serveur impossible."},
    {ids::kNoServerAnswer, "Pas de réponse du serveur."},
    {ids::kBadIpAddress, "Adresse IP invalide."},
    {ids::kBadAccountOrPassword, "Compte ou mot de passe incorrect."},
    {ids::kBadMessageReference, "Référence de message incorrecte."},
    {ids::kNoMessage, "Pas de message."},
    {ids::kLinkLost, "La liaison avec le serveur a été perdue."},
    {ids::kOperatorNotConnected, "Passerelle non raccordée à cet opérateur"},
    {ids::kMissingParameter, "Paramètre manquant."},
    {ids::kNoRight, "Vous n'avez pas les droits nécessaires pour exécuter cette action."},
    {ids::kBadAccountName, "Nom de compte incorrect."},
    {ids::kCompanyBlocked, "Cette société est bloquée."},
    {ids::kAccountBlocked, "Ce compte est bloqué."},
    {ids::kNoCredit, "Vous n'avez pas assez de crédits sur votre compte. Veuillez le recharger."},
    {ids::kVersionObsolete,
     "La version de votre programme est obsolète.\nUne nouvelle version est disponible.\nVeuillez "
     "mettre à jour votre programme."},
    {ids::kAccountExists, "Il existe déjà un compte avec cet identifiant."},
    {ids::kBadRecipientNumber, "Le numéro du destinataire est incorrect."},
    {ids::kConnecting, "Connexion au serveur en cours..."},
    {ids::kSendFailed, "L'envoi a échoué"},
    {ids::kIdentifying, "Identification en cours..."},
    {ids::kSending, "Envoi en cours..."},
    {ids::kDisconnecting, "Déconnexion..."},
    {ids::kSendHadErrors, "Il y a eu des erreurs"},
    {ids::kSendSucceeded, "Envoi réussi"},
    {ids::kQuitDuringExchange,
     "Attention !\n\nUne communication est actuelllement ouverte avec le serveur de SMS.\nSi vous "
     "quittez maintenant, cette communication sera interrompue et l'action en cours ne pourra pas "
     "aboutir.\n\nVoulez-vous quitter maintenant ?"},
    {ids::kConfidentialText, "***********CONFIDENTIEL***********"},
    {ids::kProgramObsolete,
     "La version de votre programme est obsolète. Une nouvelle version est disponible sur notre "
     "site web.\n\nCliquez sur Ok pour télécharger cette nouvelle version."},
    {ids::kSentCountHeader, "SMS envoyés"},
    {ids::kNoModem,
     "Aucun modem n'a été trouvé sur votre machine.\nLa création de votre compte et l'envoi de SMS "
     "se feront par Internet.\n\nLors de l'envoi d'un SMS, votre compte utilisateur sera débité. A "
     "l'ouverture, vous disposez d'unités offertes gratuitement."},
    {ids::kCreditShortage,
     "Vous n'avez pas assez de crédits sur votre compte pour effectuer cet envoi. \n\n"
     "Allez dans le menu \"Compte | Recharger mon compte par Internet\" pour le recharger,\nou "
     "bien faites un envoi par modem (réseau Télétel) pour être débité directement sur la ligne "
     "téléphonique utilisée."},
    {ids::kModifyingAccount, "Modification en cours..."},
    {ids::kServiceSelecting,
     "Connecté à la passerelle Télétel  : sélection du service en cours..."},
    {ids::kServiceWaiting, "Service sélectionné : attente de réponse du service..."},
    {ids::kServiceConnected, "Connecté au service de SMS."},
    {ids::kDialling, "Composition du numéro et attente de la réponse..."},
    {ids::kOutOfMemory, "Echec. Mémoire insuffisante."},
    {ids::kSmsDeliveredOf, "SMS bien transmis sur"},
    {ids::kInternetFailed,
     "Erreur de connexion au serveur. Le serveur n'est peut-être pas disponible "
     "actuellement.\nVeuillez réessayer ultérieurement.\nNB : si votre PC ou votre société utilise "
     "un firewall (pare-feu), vérifiez que le port 80 est bien ouvert en sortie."},
    {ids::kTeletelFailed,
     "Erreur de connexion au serveur. Le serveur n'est peut-être pas disponible "
     "actuellement.\nVeuillez réessayer ultérieurement.\n\nSi votre modem n'a pas réussi à "
     "composer le numéro, vérifiez qu'il n'est pas déjà utilisé par un autre programme (ex: "
     "programme de fax).\nNB : si vous disposez d'une connexion Internet, vous pouvez également "
     "essayer de vous connecter par Internet.\n\nVoulez-vous essayer par Internet ?"},
    {ids::kTryTeletel,
     "Si le problème persiste, vous pouvez également essayer de vous connecter via votre modem, "
     "grâce au réseau Télétel.\n\nVoulez-vous essayer par le réseau Télétel ?"},
    {ids::kCancelButton, "Annuler"},
    {ids::kCancelQuestion,
     "ATTENTION : si vous interrompez la communication maintenant, l'action en cours ne pourra pas "
     "aboutir.\n\nEtes-vous sûr de vouloir annuler la communication en cours ?"},
    {ids::kCancelling, "Annulation en cours..."},
    {ids::kCreditsNeeded, "Nombre de crédits nécessaires pour cet envoi : au moins "},
    {ids::kCreditsOnAccount, "Nombre de crédits sur votre compte :"},
    {ids::kCheckingStates, "Vérification de l'état des messages transmis..."},
    {ids::kGroupsTitle, "Groupes"},
    {ids::kCheckMobileFirst,
     "Pour recevoir votre mot de passe immédiatement, assurez-vous que votre téléphone portable "
     "est allumé et en zone de couverture, et qu'il peut recevoir des SMS (carte SIM non "
     "pleine).\n\nATTENTION : sans ce mot de passe, vous ne pourrez pas utiliser votre compte ni "
     "envoyer de SMS. Vérifiez donc bien le numéro de portable que vous avez saisi.\n\nCliquez sur "
     "Ok pour créer votre compte et recevoir votre mot de passe, ou sur Annuler pour revenir à la "
     "fenêtre précédente et vérifier votre numéro.."},
    {ids::kUpdateImpossible,
     "Une erreur s'est produite : le programme n'a pas pu se mettre à jour "
     "automatiquement.\nVeuillez télécharger la nouvelle version disponible sur notre site "
     "web.\n\nCliquez sur Ok pour accéder au site de téléchargement."},
    {ids::kTooManyMessages,
     "Vous avez atteint la limite maximale du nombre de messages envoyés en si peu de temps. "
     "\nVeuillez réessayer ultérieurement."},
    {ids::kSmsNotAllowed, "Votre compte ne vous permet pas d'envoyer des SMS."},
    {ids::kNoCreditLeft,
     "Vous n'avez pas assez de crédits sur votre compte. Veuillez le recharger."},
    {ids::kFileUpdateError, "Erreur pendant la mise à jour du fichier :"},
    {ids::kUpdatingFiles,
     "Certains de vos fichiers sont obsolètes. Mise à jour des fichiers en cours..."},
    {ids::kStatesNotUpdated, "Impossible de mettre à jour l'état des messages."},
    {ids::kNewerProgram,
     "Une nouvelle version du programme est disponible sur le site web ci-dessous.\n\nVous pouvez "
     "continuer à utiliser votre version actuelle, mais une mise à jour est recommandée pour un "
     "meilleur confort."},
    {ids::kOtherCountry, "<Autre pays>"},
    {ids::kStateInTransit, "En cours d'acheminement chez l'opérateur"},
    {ids::kStateWaitingDeferred, "En attente de l'heure de délivrance demandée"},
    {ids::kNoSuchAccount, "Ce compte n'existe pas"},
    {ids::kNotIdentified, "Absence d'identification"},
    {ids::kBadDate, "Date incorrecte"},
    {ids::kFilesObsolete, "Les fichiers de configuration sont obsolètes"},
    {ids::kWebError, "Erreur web"},
    {ids::kWebConfigurationError, "Erreur de configuration web"},
    {ids::kWebParameterError, "Erreur de paramètres web"},
    {ids::kWebSiteUnreachable, "Site web non joignable"},
    {ids::kBadWebPage, "Page web incorrecte"},
    {ids::kBadWebString, "Chaine web incorrecte"},
    {ids::kWebDataMissing, "Données web introuvables"},
    {ids::kFileNotFound, "Fichier introuvable"},
    {ids::kUnknownNumber, "Numéro inconnu ou incorrect"},
    {ids::kMobileUnreachable, "Mobile éteint ou hors couverture"},
    {ids::kNumberPorted, "Numéro porté vers un autre opérateur"},
    {ids::kSendOverTeletel,
     "Si vous ne souhaitez pas recharger votre compte maintenant,\nvous pouvez tout de même "
     "envoyer votre message via votre modem, grâce au réseau Télétel.\n\nVoulez-vous envoyer par "
     "le réseau Télétel ?"},
    {ids::kNotEnoughMemory, "Pas assez de mémoire."},
    {ids::kMobileInUse, "Ce numéro de portable est déjà utilisé pour un autre compte."},
    {ids::kStatePriority, "Message prioritaire"},
    {ids::kOleInitFailed, "Erreur d'initialisation de l'OLE."},
    {ids::kOutlookUnreadable, "Erreur d'accès au répertoire de MS Outlook."},
    {ids::kOutlookChangeError, "Impossible de modifier le contact dans MS Outlook."},
    {ids::kOutlookDeleteError, "Impossible de supprimer le contact dans MS Outlook."},
    {ids::kSeeJournal, "Consultez le journal d'émission pour plus de détails."},
    {ids::kTooManyPasswordResends, "Trop de demandes de renvoi du mot de passe"},
    {ids::kProposedUserId, "Si vous le souhaitez, le nom de compte suivant est disponible :"},
    {ids::kUnsupportedCharacter,
     "Ce champ contient un caractère qui ne peut pas être enregistré : « %1 ».\nVeuillez le "
     "remplacer."},
};

// Evaluated at compile time over every neighbouring pair. The >= rejects a repeated id as well as
// a falling one, because FrenchText's lower_bound would only ever reach the first of two equal
// ids. For example, 61274 followed by 61275 passes, while 61275 twice, or 61344 before 61343,
// fails.
constexpr bool InIncreasingOrder() {
    // Starting at 1 compares each entry with the one before it; with fewer than two entries the
    // loop never runs and the table counts as ordered.
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    }
    return true;
}
// Turns a misplaced entry into a build error. Otherwise the binary search could miss it:
// FrenchText would return null for an id that is present, and Text would give an empty text.
static_assert(InIncreasingOrder(), "the string table's ids must increase");

}  // namespace

// The one way other files reach the table. The span views the static array in place, so it stays
// valid for the whole run, and its size comes from the array itself.
std::span<const StringEntry> StringTable() {
    return kStrings;
}

}  // namespace ondapost::app
