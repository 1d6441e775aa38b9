/*
 * Looks up the text for a result code and the text for a message state, each by a linear scan of a
 * constant table in which the first matching entry wins. An unknown result code yields the single
 * generic error entry, and an unknown state yields "?". ResultMessages hands out the whole result
 * table to callers that list every entry.
 */
#include "transport/gateway/result_messages.h"

#include <iterator>

namespace ondapost::transport {

namespace {

// Generated once from the French texts; literals are split where a hexadecimal escape would
// otherwise swallow the next letter.
constexpr ResultMessage kResultMessages[] = {
    {0, 61279, "Op\xE9ration r\xE9ussie."},
    {1, 61279, "Op\xE9ration r\xE9ussie."},
    {4, 61281, "Ondapost absent."},
    {6, 61282, "Param\xE8tre invalide."},
    {8, 61283, "Pas de r\xE9seau.  Connexion au serveur impossible."},
    {10, 61284, "Connexion au serveur impossible."},
    {12, 61285, "Pas de r\xE9ponse du serveur."},
    {14, 61286, "Adresse IP invalide."},
    {16, 61287, "Compte ou mot de passe incorrect."},
    {18, 61288,
     "R\xE9"
     "f\xE9rence de message incorrecte."},
    {20, 61289, "Pas de message."},
    {22, 61290, "La liaison avec le serveur a \xE9t\xE9 perdue."},
    {24, 61291,
     "Passerelle non raccord\xE9"
     "e \xE0 cet op\xE9rateur"},
    {26, 61292, "Param\xE8tre manquant."},
    {28, 61293,
     "Vous n'avez pas les droits n\xE9"
     "cessaires pour ex\xE9"
     "cuter cette action."},
    {30, 61294, "Nom de compte incorrect."},
    {32, 61295,
     "Cette soci\xE9t\xE9 est bloqu\xE9"
     "e."},
    {34, 61296, "Ce compte est bloqu\xE9."},
    {36, 61297,
     "Vous n'avez pas assez de cr\xE9"
     "dits sur votre compte. Veuillez le recharger."},
    {38, 61298,
     "La version de votre programme est obsol\xE8te.\nUne nouvelle version est "
     "disponible.\nVeuillez mettre \xE0 jour votre programme."},
    {40, 61299, "Il existe d\xE9j\xE0 un compte avec cet identifiant."},
    {42, 61348, "Absence d'identification"},
    {44, 61347, "Ce compte n'existe pas"},
    {46, 61349, "Date incorrecte"},
    {48, 61359, "Fichier introuvable"},
    {50, 61351, "Les fichiers de configuration sont obsol\xE8tes"},
    {51, 61360, "Num\xE9ro inconnu ou incorrect"},
    {52, 61365, "Ce num\xE9ro de portable est d\xE9j\xE0 utilis\xE9 pour un autre compte."},
    {54, 61361, "Mobile \xE9teint ou hors couverture"},
    {55, 130, "Passerelle SMS inaccessible"},
    {56, 131, "Num\xE9ro en liste rouge"},
    {57, 132, "Num\xE9ro en liste noire"},
    {58, 61362, "Num\xE9ro port\xE9 vers un autre op\xE9rateur"},
    {59, 133,
     "Interface Fax non initialis\xE9"
     "e"},
    {60, 134, "La liste rouge est pleine"},
    {61, 135, "La liste noire est pleine"},
    {62, 136, "Ce num\xE9ro n'est pas utilis\xE9"},
    {63, 137, "Ce n'est pas un num\xE9ro de fax"},
    {64, 138, "Erreur ou abandon h\xF4te"},
    {65, 139, "Erreur interne"},
    {66, 140, "Le message a atteint sa date d'expiration"},
    {67, 141, "Op\xE9ration interdite"},
    {68, 142, "Message supprim\xE9 par un op\xE9rateur"},
    {99, 61352, "Erreur web"},
    {2000, 61352, "Erreur web"},
    {1000, 61300, "Le num\xE9ro du destinataire est incorrect."},
    {1002, 61336,
     "Vous avez atteint la limite maximale du nombre de messages envoy\xE9s en si peu de temps. "
     "\nVeuillez r\xE9"
     "essayer ult\xE9rieurement."},
    {1004, 61338, "Votre compte ne vous permet pas d'envoyer des SMS."},
    {1006, 61339,
     "Vous n'avez pas assez de cr\xE9"
     "dits sur votre compte. Veuillez le recharger."},
    {1007, 61372, "Trop de demandes de renvoi du mot de passe"},
    {2002, 61353, "Erreur de configuration web"},
    {2004, 61354, "Erreur de param\xE8tres web"},
    {2006, 61355, "Site web non joignable"},
    {2008, 61356, "Page web incorrecte"},
    {2010, 61357, "Chaine web incorrecte"},
    {2012, 61358,
     "Donn\xE9"
     "es web introuvables"},
    {6000, 61364, "Pas assez de m\xE9moire."},
};

// The generic entry's code field is 0, the same code as the success entry, so the returned code
// never echoes an unknown code that was asked for.
constexpr ResultMessage kGenericError = {0, 61280, "Erreur."};

// Pairs a message state number with its text; states are looked up separately from result codes,
// so the same number can stand for different things in each table.
struct StateText {
    int state;
    const char* text;
};

// States 1 and 3 share a text; any state missing here, such as 0, yields "?".
constexpr StateText kStateTexts[] = {
    {1, "Bien re\xE7u par le destinataire le"},
    {2, "Echec fatal"},
    {3, "Bien re\xE7u par le destinataire le"},
    {12, "Envoy\xE9 \xE0 la passerelle ORVEL"},
    {13,
     "Erreur : r\xE9"
     "essayera plus tard."},
    {18, "En cours d'acheminement chez l'op\xE9rateur"},
    {19, "Message prioritaire"},
    {21,
     "En attente de l'heure de d\xE9livrance demand\xE9"
     "e"},
};

}  // namespace

const ResultMessage& FindResultMessage(int code) {
    // The table is not sorted (2000 comes before 1000), so only a linear scan finds every code;
    // codes 0 and 1 map to the same text, as do 99 and 2000.
    for (const ResultMessage& message : kResultMessages) {
        if (message.code == code)
            return message;
    }
    // Any code absent from the table, such as 5 or a negative code, lands here.
    return kGenericError;
}

std::span<const ResultMessage> ResultMessages() {
    // The span covers every entry in table order, which is unsorted.
    return kResultMessages;
}

const char* MessageStateText(int state) {
    // The same first-match scan as FindResultMessage, over the state table.
    for (const StateText& entry : kStateTexts) {
        if (entry.state == state)
            return entry.text;
    }
    // Every returned pointer refers to a string literal, so it stays valid for the whole program
    // and must not be freed.
    return "?";
}

}  // namespace ondapost::transport
