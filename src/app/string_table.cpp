// The French texts of the string table, as the program shows them when no language module is
// loaded. Generated once from the texts the program names; keep the ids in increasing order.
#include "app/strings.h"

namespace ondapost::app {
namespace {

constexpr StringEntry kStrings[] = {
    {130, "Passerelle SMS inaccessible"},
    {131, "Numéro en liste rouge"},
    {132, "Numéro en liste noire"},
    {133, "Interface Fax non initialisée"},
    {134, "La liste rouge est pleine"},
    {135, "La liste noire est pleine"},
    {136, "Ce numéro n'est pas utilisé"},
    {137, "Ce n'est pas un numéro de fax"},
    {138, "Erreur ou abandon hôte"},
    {139, "Erreur interne"},
    {140, "Le message a atteint sa date d'expiration"},
    {141, "Opération interdite"},
    {142, "Message supprimé par un opérateur"},
    {144,
     "ATTENTION !\n\nSi vous modifiez votre numéro de portable (ou le pays correspondant), votre "
     "mot de passe actuel sera désactivé.\nUn nouveau mot de passe vous sera attribué et envoyé "
     "sur votre nouveau numéro.\n\nVous aurez IMPERATIVEMENT besoin de ce nouveau mot de passe "
     "pour réactiver votre compte.\nVous devez donc avoir réellement accès au portable du nouveau "
     "numéro pour le recevoir.\n\nVoulez-vous vraiment modifier votre numéro de portable ?"},
    {57344, "Ondapost-PC"},
    {61216, "Version"},
    {61217,
     "Message envoyé avec succés à la passerelle SMS !\n\nConsultez le journal d'émission pour "
     "suivre l'acheminement du message."},
    {61218, "Envoi de SMS"},
    {61219, "Journal d'émission"},
    {61220, "Annuaire"},
    {61221, "Paramètres"},
    {61223, "Destination"},
    {61224, "Date/Heure"},
    {61225, "Coût (crédits)"},
    {61226, "SMS transmis"},
    {61227,
     "Pour terminer la configuration de votre programme, nous allons vous demander, \r\ndans la "
     "fenêtre suivante, quelques informations indispensables à l'envoi de SMS."},
    {61228,
     "Félicitations !\r\nVotre compte a bien été créé.  D'ici quelques secondes, vous recevrez "
     "votre mot de passe sur votre portable.\r\nAfin de garantir la sécurité de votre compte, vous "
     "devez maintenant l'activer, en saisissant le mot de passe qui vous a été envoyé."},
    {61231,
     "Vous devez activer votre compte avant de pouvoir envoyer des SMS.\r\nPour activer votre "
     "compte, allez dans le menu \"Compte |  Activer le compte\"."},
    {61232, "Le nom est incorrect."},
    {61233, "Le prénom est incorrect."},
    {61234, "Adresse email incorrecte."},
    {61235, "Compte utitlisateur incorrect."},
    {61236, "Numéro de portable incorrect."},
    {61237,
     "Un compte client est indispensable pour envoyer des SMS.\r\n\r\nSi vous en avez déjà un, "
     "merci d'en indiquer l'identifiant dans le dossier \"Paramètres\", \r\nou bien si vous n'en "
     "avez pas encore, merci d'en créer un dans le menu \"Compte | Créer un nouveau compte\"."},
    {61238, "Un compte client est indispensable pour envoyer des SMS."},
    {61239, "La création du compte a échoué !"},
    {61240, "Erreur d'identification : compte utilisateur ou mot de passe incorrect."},
    {61241, "Impossible de créer le fichier d'annuaire."},
    {61242,
     "Impossible d'ouvrir le fichier d'annuaire. Vérifiez qu'il n'a pas été supprimé ou qu'il "
     "n'est pas déjà utilisé par un autre programme."},
    {61243, "Nom"},
    {61244, "N° de portable"},
    {61245, "Prénom"},
    {61246, "Voulez-vous supprimer de l'annuaire le destinataire sélectionné ?"},
    {61247, "Numéro de fax incorrect."},
    {61251, "Erreur d'envoi du SMS aux numéros suivants :\n\n"},
    {61252, "Votre message est vide !"},
    {61253, "Erreur d'ouverture du journal d'émission.."},
    {61254, "Code de pays inconnu ou pays non supporté."},
    {61257, "Le nom du groupe est incorrect."},
    {61258,
     "Ce groupe est vide !\r\nVous devez indiquer la liste des destinataires à ajouter au groupe."},
    {61259,
     "Impossible de renommer ce groupe avec ce nouveau nom. \r\nVérifiez qu'il n'existe pas déjà "
     "un autre groupe avec ce nom."},
    {61260, "Impossible d'ouvrir le fichier du groupe."},
    {61261,
     "Il n'y a aucun groupe de ce nom.  Sélectionnez le groupe à modifier dans la liste, puis "
     "réessayez."},
    {61262, "TOUS LES DESTINATAIRES"},
    {61263, "La suppression du groupe a echoué."},
    {61264, "Voulez-vous supprimer le groupe sélectionné ?"},
    {61266, "Numéro ou nom de groupe incorrect."},
    {61267,
     "message(s) envoyé(s) à la passerelle SMS.\n\nConsultez le journal d'émission pour plus "
     "d'informations."},
    {61268, "Bien reçu par le destinataire le"},
    {61269, "Envoyé à la passerelle ORVEL"},
    {61270, "Erreur : réessayera plus tard."},
    {61271, "Echec fatal"},
    {61272, "Impossible de créer le journal d'émission."},
    {61273,
     "Erreur de création du groupe.\nVérifiez qu'il n'existe pas déjà un groupe du même nom."},
    {61274, "Votre compte a bien été activé !\n\nVous pouvez dès maintenant envoyer des SMS."},
    {61275,
     "La modification du compte a échoué.\n\nVeuillez vérifier les paramètres que vous avez "
     "saisis,\nou bien essayez de sélectionner un autre réseau de transport\npour contacter le "
     "serveur."},
    {61277, "Attention : vos paramètres ont été modifiés.\n\nVoulez-vous les enregistrer ?"},
    {61278, "?"},
    {61279, "Opération réussie."},
    {61280, "Erreur."},
    {61281, "Ondapost absent."},
    {61282, "Paramètre invalide."},
    {61283, "Pas de réseau.  Connexion au serveur impossible."},
    {61284, "Connexion au serveur impossible."},
    {61285, "Pas de réponse du serveur."},
    {61286, "Adresse IP invalide."},
    {61287, "Compte ou mot de passe incorrect."},
    {61288, "Référence de message incorrecte."},
    {61289, "Pas de message."},
    {61290, "La liaison avec le serveur a été perdue."},
    {61291, "Passerelle non raccordée à cet opérateur"},
    {61292, "Paramètre manquant."},
    {61293, "Vous n'avez pas les droits nécessaires pour exécuter cette action."},
    {61294, "Nom de compte incorrect."},
    {61295, "Cette société est bloquée."},
    {61296, "Ce compte est bloqué."},
    {61297, "Vous n'avez pas assez de crédits sur votre compte. Veuillez le recharger."},
    {61298,
     "La version de votre programme est obsolète.\nUne nouvelle version est disponible.\nVeuillez "
     "mettre à jour votre programme."},
    {61299, "Il existe déjà un compte avec cet identifiant."},
    {61300, "Le numéro du destinataire est incorrect."},
    {61302, "Connexion au serveur en cours..."},
    {61303, "L'envoi a échoué"},
    {61304, "Identification en cours..."},
    {61305, "Envoi en cours..."},
    {61306, "Déconnexion..."},
    {61307, "Il y a eu des erreurs"},
    {61308, "Envoi réussi"},
    {61309,
     "Attention !\n\nUne communication est actuelllement ouverte avec le serveur de SMS.\nSi vous "
     "quittez maintenant, cette communication sera interrompue et l'action en cours ne pourra pas "
     "aboutir.\n\nVoulez-vous quitter maintenant ?"},
    {61310, "***********CONFIDENTIEL***********"},
    {61311,
     "La version de votre programme est obsolète. Une nouvelle version est disponible sur notre "
     "site web.\n\nCliquez sur Ok pour télécharger cette nouvelle version."},
    {61312, "SMS envoyés"},
    {61315,
     "Aucun modem n'a été trouvé sur votre machine.\nLa création de votre compte et l'envoi de SMS "
     "se feront par Internet.\n\nLors de l'envoi d'un SMS, votre compte utilisateur sera débité. A "
     "l'ouverture, vous disposez d'unités offertes gratuitement."},
    {61316,
     "Vous n'avez pas assez de crédits sur votre compte pour effectuer cet envoi. \n\n"
     "Allez dans le menu \"Compte | Recharger mon compte par Internet\" pour le recharger,\nou "
     "bien faites un envoi par modem (réseau Télétel) pour être débité directement sur la ligne "
     "téléphonique utilisée."},
    {61317, "Modification en cours..."},
    {61318, "Connecté à la passerelle Télétel  : sélection du service en cours..."},
    {61319, "Service sélectionné : attente de réponse du service..."},
    {61320, "Connecté au service de SMS."},
    {61321, "Composition du numéro et attente de la réponse..."},
    {61322, "Echec. Mémoire insuffisante."},
    {61323, "SMS bien transmis sur"},
    {61324,
     "Erreur de connexion au serveur. Le serveur n'est peut-être pas disponible "
     "actuellement.\nVeuillez réessayer ultérieurement.\nNB : si votre PC ou votre société utilise "
     "un firewall (pare-feu), vérifiez que le port 80 est bien ouvert en sortie."},
    {61325,
     "Erreur de connexion au serveur. Le serveur n'est peut-être pas disponible "
     "actuellement.\nVeuillez réessayer ultérieurement.\n\nSi votre modem n'a pas réussi à "
     "composer le numéro, vérifiez qu'il n'est pas déjà utilisé par un autre programme (ex: "
     "programme de fax).\nNB : si vous disposez d'une connexion Internet, vous pouvez également "
     "essayer de vous connecter par Internet.\n\nVoulez-vous essayer par Internet ?"},
    {61326,
     "Si le problème persiste, vous pouvez également essayer de vous connecter via votre modem, "
     "grâce au réseau Télétel.\n\nVoulez-vous essayer par le réseau Télétel ?"},
    {61327, "Annuler"},
    {61328,
     "ATTENTION : si vous interrompez la communication maintenant, l'action en cours ne pourra pas "
     "aboutir.\n\nEtes-vous sûr de vouloir annuler la communication en cours ?"},
    {61329, "Annulation en cours..."},
    {61330, "Nombre de crédits nécessaires pour cet envoi : au moins "},
    {61331, "Nombre de crédits sur votre compte :"},
    {61332, "Vérification de l'état des messages transmis..."},
    {61333, "Groupes"},
    {61334,
     "Pour recevoir votre mot de passe immédiatement, assurez-vous que votre téléphone portable "
     "est allumé et en zone de couverture, et qu'il peut recevoir des SMS (carte SIM non "
     "pleine).\n\nATTENTION : sans ce mot de passe, vous ne pourrez pas utiliser votre compte ni "
     "envoyer de SMS. Vérifiez donc bien le numéro de portable que vous avez saisi.\n\nCliquez sur "
     "Ok pour créer votre compte et recevoir votre mot de passe, ou sur Annuler pour revenir à la "
     "fenêtre précédente et vérifier votre numéro.."},
    {61335,
     "Une erreur s'est produite : le programme n'a pas pu se mettre à jour "
     "automatiquement.\nVeuillez télécharger la nouvelle version disponible sur notre site "
     "web.\n\nCliquez sur Ok pour accéder au site de téléchargement."},
    {61336,
     "Vous avez atteint la limite maximale du nombre de messages envoyés en si peu de temps. "
     "\nVeuillez réessayer ultérieurement."},
    {61338, "Votre compte ne vous permet pas d'envoyer des SMS."},
    {61339, "Vous n'avez pas assez de crédits sur votre compte. Veuillez le recharger."},
    {61340, "Erreur pendant la mise à jour du fichier :"},
    {61341, "Certains de vos fichiers sont obsolètes. Mise à jour des fichiers en cours..."},
    {61342, "Impossible de mettre à jour l'état des messages."},
    {61343,
     "Une nouvelle version du programme est disponible sur le site web ci-dessous.\n\nVous pouvez "
     "continuer à utiliser votre version actuelle, mais une mise à jour est recommandée pour un "
     "meilleur confort."},
    {61344, "<Autre pays>"},
    {61345, "En cours d'acheminement chez l'opérateur"},
    {61346, "En attente de l'heure de délivrance demandée"},
    {61347, "Ce compte n'existe pas"},
    {61348, "Absence d'identification"},
    {61349, "Date incorrecte"},
    {61351, "Les fichiers de configuration sont obsolètes"},
    {61352, "Erreur web"},
    {61353, "Erreur de configuration web"},
    {61354, "Erreur de paramètres web"},
    {61355, "Site web non joignable"},
    {61356, "Page web incorrecte"},
    {61357, "Chaine web incorrecte"},
    {61358, "Données web introuvables"},
    {61359, "Fichier introuvable"},
    {61360, "Numéro inconnu ou incorrect"},
    {61361, "Mobile éteint ou hors couverture"},
    {61362, "Numéro porté vers un autre opérateur"},
    {61363,
     "Si vous ne souhaitez pas recharger votre compte maintenant,\nvous pouvez tout de même "
     "envoyer votre message via votre modem, grâce au réseau Télétel.\n\nVoulez-vous envoyer par "
     "le réseau Télétel ?"},
    {61364, "Pas assez de mémoire."},
    {61365, "Ce numéro de portable est déjà utilisé pour un autre compte."},
    {61366, "Message prioritaire"},
    {61367, "Erreur d'initialisation de l'OLE."},
    {61368, "Erreur d'accès au répertoire de MS Outlook."},
    {61369, "Impossible de modifier le contact dans MS Outlook."},
    {61370, "Impossible de supprimer le contact dans MS Outlook."},
    {61371, "Consultez le journal d'émission pour plus de détails."},
    {61372, "Trop de demandes de renvoi du mot de passe"},
    {61373, "Si vous le souhaitez, le nom de compte suivant est disponible :"},
    {61400,
     "Ce champ contient un caractère qui ne peut pas être enregistré : « %1 ».\nVeuillez le "
     "remplacer."},
};

}  // namespace

std::span<const StringEntry> StringTable() {
    return kStrings;
}

}  // namespace ondapost::app
