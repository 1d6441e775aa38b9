<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>CliArguments</name>
    <message>
        <source>Option inconnue : %1</source>
        <translation>Option inconnue : %1</translation>
    </message>
    <message>
        <source>Option donnée deux fois : --%1</source>
        <translation>Option donnée deux fois : --%1</translation>
    </message>
    <message>
        <source>Valeur manquante après --%1</source>
        <translation>Valeur manquante après --%1</translation>
    </message>
    <message>
        <source>L&apos;option --%1 ne prend pas de valeur</source>
        <translation>L&apos;option --%1 ne prend pas de valeur</translation>
    </message>
</context>
<context>
    <name>CliDirectory</name>
    <message>
        <source>ajouté</source>
        <translation>ajouté</translation>
    </message>
    <message>
        <source>doublon</source>
        <translation>doublon</translation>
    </message>
    <message>
        <source>refusé</source>
        <translation>refusé</translation>
    </message>
    <message>
        <source>Le fichier de contacts est trop grand.</source>
        <translation>Le fichier de contacts est trop grand.</translation>
    </message>
    <message>
        <source>%1 à ajouter, %2 doublon(s), %3 refusé(s)</source>
        <translation>%1 à ajouter, %2 doublon(s), %3 refusé(s)</translation>
    </message>
    <message>
        <source>%1 ajouté(s), %2 doublon(s), %3 refusé(s)</source>
        <translation>%1 ajouté(s), %2 doublon(s), %3 refusé(s)</translation>
    </message>
    <message>
        <source>directory list [--names]</source>
        <translation>directory list [--names]</translation>
    </message>
    <message>
        <source>directory add --last-name NOM --first-name PRÉNOM --mobile NUMÉRO [--email ADRESSE] [--fax NUMÉRO]</source>
        <translation>directory add --last-name NOM --first-name PRÉNOM --mobile NUMÉRO [--email ADRESSE] [--fax NUMÉRO]</translation>
    </message>
    <message>
        <source>directory remove NOM|NUMÉRO [--yes]</source>
        <translation>directory remove NOM|NUMÉRO [--yes]</translation>
    </message>
    <message>
        <source>directory import FICHIER|- [--format vcard|csv] [--dry-run] ; directory export FICHIER|- [--format vcard|csv]</source>
        <translation>directory import FICHIER|- [--format vcard|csv] [--dry-run] ; directory export FICHIER|- [--format vcard|csv]</translation>
    </message>
    <message>
        <source>Commande attendue : directory list, add, remove, import ou export</source>
        <translation>Commande attendue : directory list, add, remove, import ou export</translation>
    </message>
    <message>
        <source>Format inconnu : %1 (vcard ou csv)</source>
        <translation>Format inconnu : %1 (vcard ou csv)</translation>
    </message>
    <message>
        <source>--format et --dry-run vont avec import et export</source>
        <translation>--format et --dry-run vont avec import et export</translation>
    </message>
    <message>
        <source>Aucun destinataire de l&apos;annuaire ne s&apos;appelle « %1 ».</source>
        <translation>Aucun destinataire de l&apos;annuaire ne s&apos;appelle « %1 ».</translation>
    </message>
    <message>
        <source>Plusieurs destinataires de l&apos;annuaire répondent à « %1 » : donnez le nom et le prénom, ou le numéro.</source>
        <translation>Plusieurs destinataires de l&apos;annuaire répondent à « %1 » : donnez le nom et le prénom, ou le numéro.</translation>
    </message>
</context>
<context>
    <name>CliGroups</name>
    <message>
        <source>groups list</source>
        <translation>groups list</translation>
    </message>
    <message>
        <source>groups %1 NOM</source>
        <translation>groups %1 NOM</translation>
    </message>
    <message>
        <source>groups add NOM [--members NOM,NUMÉRO,…]</source>
        <translation>groups add NOM [--members NOM,NUMÉRO,…]</translation>
    </message>
    <message>
        <source>Commande attendue : groups list, show, add ou remove</source>
        <translation>Commande attendue : groups list, show, add ou remove</translation>
    </message>
</context>
<context>
    <name>CliHelp</name>
    <message>
        <source>Codes de sortie :
  %1  fait : tout envoyé, ou la commande a fait ce qui était demandé
  %2  échec après contact de la passerelle (identification refusée, aucun message accepté), ou fichier de données illisible
  %3  refusé avant tout contact : arguments incorrects, texte ou destinataire refusé, question restée sans --yes
  %4  envoyé en partie
  %5  passerelle injoignable
  %6  aucun compte, ou compte non activé
  %7  un autre programme tient les données (Ondapost ou une autre commande)
</source>
        <translation>Codes de sortie :
  %1  fait : tout envoyé, ou la commande a fait ce qui était demandé
  %2  échec après contact de la passerelle (identification refusée, aucun message accepté), ou fichier de données illisible
  %3  refusé avant tout contact : arguments incorrects, texte ou destinataire refusé, question restée sans --yes
  %4  envoyé en partie
  %5  passerelle injoignable
  %6  aucun compte, ou compte non activé
  %7  un autre programme tient les données (Ondapost ou une autre commande)
</translation>
    </message>
    <message>
        <source>Options communes :
  --yes      répond Oui aux questions (sans elle, une question est répondue Non et la commande s&apos;arrête avec le code %1)
  --quiet    sans les lignes d&apos;avancement
  --help     cette aide ; --version : la version
</source>
        <translation>Options communes :
  --yes      répond Oui aux questions (sans elle, une question est répondue Non et la commande s&apos;arrête avec le code %1)
  --quiet    sans les lignes d&apos;avancement
  --help     cette aide ; --version : la version
</translation>
    </message>
    <message>
        <source>Usage : ondapost-cli COMMANDE [OPTIONS]
Envoie des SMS et tient le journal, l&apos;annuaire et les groupes d&apos;Ondapost, avec le même compte et les mêmes données.

Commandes :
  send        envoie un message
  journal     affiche le journal d&apos;émission
  refresh     met à jour l&apos;état des messages auprès de la passerelle
  account     show : affiche le compte
  directory   list, add, remove : l&apos;annuaire
  groups      list, show, add, remove : les groupes

« ondapost-cli COMMANDE --help » décrit une commande.

</source>
        <translation>Usage : ondapost-cli COMMANDE [OPTIONS]
Envoie des SMS et tient le journal, l&apos;annuaire et les groupes d&apos;Ondapost, avec le même compte et les mêmes données.

Commandes :
  send        envoie un message
  journal     affiche le journal d&apos;émission
  refresh     met à jour l&apos;état des messages auprès de la passerelle
  account     show : affiche le compte
  directory   list, add, remove : l&apos;annuaire
  groups      list, show, add, remove : les groupes

« ondapost-cli COMMANDE --help » décrit une commande.

</translation>
    </message>
    <message>
        <source>Usage : ondapost-cli send --to DESTINATAIRES (--text TEXTE | --file FICHIER | -)
                          [--deferred &quot;AAAA-MM-JJ HH:MM&quot;] [--flash] [--confidential]
                          [--notify-email] [--signature]
Envoie un message, avec les règles de la page d&apos;envoi groupé.

  --to            numéros, noms de l&apos;annuaire et noms de groupes, séparés par des virgules
  --text          le message ; --file : lu d&apos;un fichier UTF-8 ; - : lu de l&apos;entrée standard
  --deferred      envoi différé à cette date et heure locales
  --flash         message flash
  --confidential  message confidentiel (le journal n&apos;en garde pas le texte)
  --notify-email  avis de réussite et d&apos;échec à l&apos;adresse e-mail du compte
  --signature     ajoute la signature du compte

L&apos;avancement s&apos;écrit sur la sortie d&apos;erreur, les références des messages acceptés sur la sortie standard, une par ligne.
</source>
        <translation>Usage : ondapost-cli send --to DESTINATAIRES (--text TEXTE | --file FICHIER | -)
                          [--deferred &quot;AAAA-MM-JJ HH:MM&quot;] [--flash] [--confidential]
                          [--notify-email] [--signature]
Envoie un message, avec les règles de la page d&apos;envoi groupé.

  --to            numéros, noms de l&apos;annuaire et noms de groupes, séparés par des virgules
  --text          le message ; --file : lu d&apos;un fichier UTF-8 ; - : lu de l&apos;entrée standard
  --deferred      envoi différé à cette date et heure locales
  --flash         message flash
  --confidential  message confidentiel (le journal n&apos;en garde pas le texte)
  --notify-email  avis de réussite et d&apos;échec à l&apos;adresse e-mail du compte
  --signature     ajoute la signature du compte

L&apos;avancement s&apos;écrit sur la sortie d&apos;erreur, les références des messages acceptés sur la sortie standard, une par ligne.
</translation>
    </message>
    <message>
        <source>Usage : ondapost-cli journal [--pending] [--since DATE] [--format table|csv|json]
Affiche le journal d&apos;émission, un message par ligne, dans l&apos;ordre du journal.

  --pending  seulement les messages en attente
  --since    envoyés à partir de cette date (AAAA-MM-JJ ou AAAA-MM-JJ HH:MM)
  --format   table (par défaut), csv (UTF-8 avec marque d&apos;ordre des octets) ou json
</source>
        <translation>Usage : ondapost-cli journal [--pending] [--since DATE] [--format table|csv|json]
Affiche le journal d&apos;émission, un message par ligne, dans l&apos;ordre du journal.

  --pending  seulement les messages en attente
  --since    envoyés à partir de cette date (AAAA-MM-JJ ou AAAA-MM-JJ HH:MM)
  --format   table (par défaut), csv (UTF-8 avec marque d&apos;ordre des octets) ou json
</translation>
    </message>
    <message>
        <source>Usage : ondapost-cli refresh
Demande à la passerelle l&apos;état des messages en attente et l&apos;écrit dans le journal.
</source>
        <translation>Usage : ondapost-cli refresh
Demande à la passerelle l&apos;état des messages en attente et l&apos;écrit dans le journal.
</translation>
    </message>
    <message>
        <source>Usage : ondapost-cli account show
Affiche le compte, son transport et le dernier solde connu.
</source>
        <translation>Usage : ondapost-cli account show
Affiche le compte, son transport et le dernier solde connu.
</translation>
    </message>
    <message>
        <source>Usage : ondapost-cli directory list [--names]
        ondapost-cli directory add --last-name NOM --first-name PRÉNOM --mobile NUMÉRO [--email ADRESSE] [--fax NUMÉRO]
        ondapost-cli directory remove NOM|NUMÉRO --yes
        ondapost-cli directory import FICHIER|- [--format vcard|csv] [--dry-run]
        ondapost-cli directory export FICHIER|- [--format vcard|csv]
L&apos;annuaire : list affiche nom, prénom, mobile et messages acceptés/envoyés (--names : les noms seuls) ; remove demande confirmation (--yes) ; import affiche ce qui est ajouté, les doublons et les refus avec leur raison, puis ajoute (--dry-run : rien) ; export écrit des fiches vCard, ou un CSV pour un nom en .csv.
</source>
        <translation>Usage : ondapost-cli directory list [--names]
        ondapost-cli directory add --last-name NOM --first-name PRÉNOM --mobile NUMÉRO [--email ADRESSE] [--fax NUMÉRO]
        ondapost-cli directory remove NOM|NUMÉRO --yes
        ondapost-cli directory import FICHIER|- [--format vcard|csv] [--dry-run]
        ondapost-cli directory export FICHIER|- [--format vcard|csv]
L&apos;annuaire : list affiche nom, prénom, mobile et messages acceptés/envoyés (--names : les noms seuls) ; remove demande confirmation (--yes) ; import affiche ce qui est ajouté, les doublons et les refus avec leur raison, puis ajoute (--dry-run : rien) ; export écrit des fiches vCard, ou un CSV pour un nom en .csv.
</translation>
    </message>
    <message>
        <source>Usage : ondapost-cli groups list
        ondapost-cli groups show NOM
        ondapost-cli groups add NOM [--members NOM,NUMÉRO,…]
        ondapost-cli groups remove NOM --yes
Les groupes : leurs noms, leurs membres, un nouveau groupe de destinataires de l&apos;annuaire ; remove demande confirmation (--yes).
</source>
        <translation>Usage : ondapost-cli groups list
        ondapost-cli groups show NOM
        ondapost-cli groups add NOM [--members NOM,NUMÉRO,…]
        ondapost-cli groups remove NOM --yes
Les groupes : leurs noms, leurs membres, un nouveau groupe de destinataires de l&apos;annuaire ; remove demande confirmation (--yes).
</translation>
    </message>
    <message>
        <source>« ondapost-cli %1 --help » en dit plus.</source>
        <translation>« ondapost-cli %1 --help » en dit plus.</translation>
    </message>
    <message>
        <source>Commande inconnue : %1</source>
        <translation>Commande inconnue : %1</translation>
    </message>
</context>
<context>
    <name>CliJournal</name>
    <message>
        <source>Argument inattendu : %1</source>
        <translation>Argument inattendu : %1</translation>
    </message>
    <message>
        <source>Format inconnu : %1 (table, csv ou json)</source>
        <translation>Format inconnu : %1 (table, csv ou json)</translation>
    </message>
    <message>
        <source>Date incorrecte : « %1 » (attendu : AAAA-MM-JJ ou AAAA-MM-JJ HH:MM).</source>
        <translation>Date incorrecte : « %1 » (attendu : AAAA-MM-JJ ou AAAA-MM-JJ HH:MM).</translation>
    </message>
    <message>
        <source>Commande attendue : account show</source>
        <translation>Commande attendue : account show</translation>
    </message>
    <message>
        <source>aucun compte</source>
        <translation>aucun compte</translation>
    </message>
    <message>
        <source>non activé</source>
        <translation>non activé</translation>
    </message>
    <message>
        <source>activé</source>
        <translation>activé</translation>
    </message>
    <message>
        <source>non choisi</source>
        <translation>non choisi</translation>
    </message>
    <message>
        <source>modem (Télétel) : %1</source>
        <translation>modem (Télétel) : %1</translation>
    </message>
    <message>
        <source>Internet (HTTP)</source>
        <translation>Internet (HTTP)</translation>
    </message>
    <message>
        <source>Internet (TCP)</source>
        <translation>Internet (TCP)</translation>
    </message>
    <message>
        <source>Compte</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>État</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Prénoms</source>
        <translation>Prénoms</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Crédits (dernier solde connu)</source>
        <translation>Crédits (dernier solde connu)</translation>
    </message>
    <message>
        <source>Fournisseur SMPP</source>
        <translation>Fournisseur SMPP</translation>
    </message>
    <message>
        <source>Serveur</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>system_id</source>
        <translation>system_id</translation>
    </message>
    <message>
        <source>Expéditeur</source>
        <translation>Expéditeur</translation>
    </message>
    <message>
        <source>Messages envoyés</source>
        <translation>Messages envoyés</translation>
    </message>
    <message>
        <source>Messages acceptés</source>
        <translation>Messages acceptés</translation>
    </message>
    <message>
        <source>Référence</source>
        <translation>Référence</translation>
    </message>
</context>
<context>
    <name>CliPerson</name>
    <message>
        <source>→ Oui (--yes)</source>
        <translation>→ Oui (--yes)</translation>
    </message>
    <message>
        <source>→ Non (--yes répondrait oui)</source>
        <translation>→ Non (--yes répondrait oui)</translation>
    </message>
    <message>
        <source>Adresse à ouvrir : %1</source>
        <translation>Adresse à ouvrir : %1</translation>
    </message>
    <message>
        <source>Page d&apos;aide : %1</source>
        <translation>Page d&apos;aide : %1</translation>
    </message>
</context>
<context>
    <name>CliSend</name>
    <message>
        <source>Donnez le message d&apos;une seule façon : --text, --file ou « - ».</source>
        <translation>Donnez le message d&apos;une seule façon : --text, --file ou « - ».</translation>
    </message>
    <message>
        <source>Le fichier du message ne peut pas être lu : %1</source>
        <translation>Le fichier du message ne peut pas être lu : %1</translation>
    </message>
    <message>
        <source>Date d&apos;envoi différé incorrecte : « %1 » (attendu : AAAA-MM-JJ HH:MM).</source>
        <translation>Date d&apos;envoi différé incorrecte : « %1 » (attendu : AAAA-MM-JJ HH:MM).</translation>
    </message>
    <message>
        <source>Argument inattendu : %1</source>
        <translation>Argument inattendu : %1</translation>
    </message>
    <message>
        <source>Il manque --to.</source>
        <translation>Il manque --to.</translation>
    </message>
    <message>
        <source>La liste des destinataires dépasse %1 caractères.</source>
        <translation>La liste des destinataires dépasse %1 caractères.</translation>
    </message>
    <message>
        <source>Le message a %1 caractères ; il peut en avoir %2 au plus.</source>
        <translation>Le message a %1 caractères ; il peut en avoir %2 au plus.</translation>
    </message>
</context>
</TS>
