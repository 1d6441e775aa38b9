<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>CliArguments</name>
    <message>
        <source>Option inconnue : %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Option donnée deux fois : --%1</source>
        <translation>Option given twice: --%1</translation>
    </message>
    <message>
        <source>Valeur manquante après --%1</source>
        <translation>Missing value after --%1</translation>
    </message>
    <message>
        <source>L&apos;option --%1 ne prend pas de valeur</source>
        <translation>The option --%1 takes no value</translation>
    </message>
</context>
<context>
    <name>CliDirectory</name>
    <message>
        <source>ajouté</source>
        <translation>added</translation>
    </message>
    <message>
        <source>doublon</source>
        <translation>duplicate</translation>
    </message>
    <message>
        <source>refusé</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>Le fichier de contacts est trop grand.</source>
        <translation>The contact file is too large.</translation>
    </message>
    <message>
        <source>%1 à ajouter, %2 doublon(s), %3 refusé(s)</source>
        <translation>%1 to add, %2 duplicate(s), %3 refused</translation>
    </message>
    <message>
        <source>%1 ajouté(s), %2 doublon(s), %3 refusé(s)</source>
        <translation>%1 added, %2 duplicate(s), %3 refused</translation>
    </message>
    <message>
        <source>directory list [--names]</source>
        <translation>directory list [--names]</translation>
    </message>
    <message>
        <source>directory add --last-name NOM --first-name PRÉNOM --mobile NUMÉRO [--email ADRESSE] [--fax NUMÉRO]</source>
        <translation>directory add --last-name NAME --first-name NAME --mobile NUMBER [--email ADDRESS] [--fax NUMBER]</translation>
    </message>
    <message>
        <source>directory remove NOM|NUMÉRO [--yes]</source>
        <translation>directory remove NAME|NUMBER [--yes]</translation>
    </message>
    <message>
        <source>directory import FICHIER|- [--format vcard|csv] [--dry-run] ; directory export FICHIER|- [--format vcard|csv]</source>
        <translation>directory import FILE|- [--format vcard|csv] [--dry-run]; directory export FILE|- [--format vcard|csv]</translation>
    </message>
    <message>
        <source>Commande attendue : directory list, add, remove, import ou export</source>
        <translation>Expected command: directory list, add, remove, import or export</translation>
    </message>
    <message>
        <source>Format inconnu : %1 (vcard ou csv)</source>
        <translation>Unknown format: %1 (vcard or csv)</translation>
    </message>
    <message>
        <source>--format et --dry-run vont avec import et export</source>
        <translation>--format and --dry-run go with import and export</translation>
    </message>
    <message>
        <source>Aucun destinataire de l&apos;annuaire ne s&apos;appelle « %1 ».</source>
        <translation>No recipient of the directory is called &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Plusieurs destinataires de l&apos;annuaire répondent à « %1 » : donnez le nom et le prénom, ou le numéro.</source>
        <translation>Several recipients of the directory answer to &quot;%1&quot;: give the last and first names, or the number.</translation>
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
        <translation>groups %1 NAME</translation>
    </message>
    <message>
        <source>groups add NOM [--members NOM,NUMÉRO,…]</source>
        <translation>groups add NAME [--members NAME,NUMBER,…]</translation>
    </message>
    <message>
        <source>Commande attendue : groups list, show, add ou remove</source>
        <translation>Expected command: groups list, show, add or remove</translation>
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
        <translation>Exit codes:
  %1  done: everything sent, or the command did what it was asked
  %2  failed after the gateway was reached (identification refused, no message accepted), or a data file unreadable
  %3  refused before any contact: bad arguments, text or recipient refused, a question left without --yes
  %4  partly sent
  %5  gateway unreachable
  %6  no account, or an account not activated
  %7  another program holds the data (Ondapost or another command)
</translation>
    </message>
    <message>
        <source>Options communes :
  --yes      répond Oui aux questions (sans elle, une question est répondue Non et la commande s&apos;arrête avec le code %1)
  --quiet    sans les lignes d&apos;avancement
  --help     cette aide ; --version : la version
</source>
        <translation>Common options:
  --yes      answers Yes to questions (without it, a question is answered No and the command ends with code %1)
  --quiet    without the progress lines
  --help     this help; --version: the version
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
        <translation>Usage: ondapost-cli COMMAND [OPTIONS]
Sends SMS and keeps Ondapost&apos;s journal, directory and groups, with the same account and the same data.

Commands:
  send        sends a message
  journal     shows the send journal
  refresh     brings the messages&apos; states up to date from the gateway
  account     show: shows the account
  directory   list, add, remove: the directory
  groups      list, show, add, remove: the groups

&quot;ondapost-cli COMMAND --help&quot; describes a command.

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
        <translation>Usage: ondapost-cli send --to RECIPIENTS (--text TEXT | --file FILE | -)
                         [--deferred &quot;YYYY-MM-DD HH:MM&quot;] [--flash] [--confidential]
                         [--notify-email] [--signature]
Sends a message, by the rules of the group send page.

  --to            numbers, directory names and group names, separated by commas
  --text          the message; --file: read from a UTF-8 file; -: read from standard input
  --deferred      deferred send at this local date and time
  --flash         flash message
  --confidential  confidential message (the journal keeps no text of it)
  --notify-email  success and failure notices to the account&apos;s e-mail address
  --signature     adds the account&apos;s signature

Progress goes to standard error, the references of the accepted messages to standard output, one per line.
</translation>
    </message>
    <message>
        <source>Usage : ondapost-cli journal [--pending] [--since DATE] [--format table|csv|json]
Affiche le journal d&apos;émission, un message par ligne, dans l&apos;ordre du journal.

  --pending  seulement les messages en attente
  --since    envoyés à partir de cette date (AAAA-MM-JJ ou AAAA-MM-JJ HH:MM)
  --format   table (par défaut), csv (UTF-8 avec marque d&apos;ordre des octets) ou json
</source>
        <translation>Usage: ondapost-cli journal [--pending] [--since DATE] [--format table|csv|json]
Shows the send journal, one message per line, in the journal&apos;s order.

  --pending  only the pending messages
  --since    sent from this date on (YYYY-MM-DD or YYYY-MM-DD HH:MM)
  --format   table (the default), csv (UTF-8 with a byte-order mark) or json
</translation>
    </message>
    <message>
        <source>Usage : ondapost-cli refresh
Demande à la passerelle l&apos;état des messages en attente et l&apos;écrit dans le journal.
</source>
        <translation>Usage: ondapost-cli refresh
Asks the gateway for the state of the pending messages and writes it into the journal.
</translation>
    </message>
    <message>
        <source>Usage : ondapost-cli account show
Affiche le compte, son transport et le dernier solde connu.
</source>
        <translation>Usage: ondapost-cli account show
Shows the account, its transport and the last known balance.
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
        <translation>Usage: ondapost-cli directory list [--names]
       ondapost-cli directory add --last-name NAME --first-name NAME --mobile NUMBER [--email ADDRESS] [--fax NUMBER]
       ondapost-cli directory remove NAME|NUMBER --yes
       ondapost-cli directory import FILE|- [--format vcard|csv] [--dry-run]
       ondapost-cli directory export FILE|- [--format vcard|csv]
The directory: list shows last name, first name, mobile and accepted/sent messages (--names: the names alone); remove asks for confirmation (--yes); import shows what is added, the duplicates and the refusals with their reason, then adds (--dry-run: nothing); export writes vCard cards, or a CSV for a name ending in .csv.
</translation>
    </message>
    <message>
        <source>Usage : ondapost-cli groups list
        ondapost-cli groups show NOM
        ondapost-cli groups add NOM [--members NOM,NUMÉRO,…]
        ondapost-cli groups remove NOM --yes
Les groupes : leurs noms, leurs membres, un nouveau groupe de destinataires de l&apos;annuaire ; remove demande confirmation (--yes).
</source>
        <translation>Usage: ondapost-cli groups list
       ondapost-cli groups show NAME
       ondapost-cli groups add NAME [--members NAME,NUMBER,…]
       ondapost-cli groups remove NAME --yes
The groups: their names, their members, a new group of directory recipients; remove asks for confirmation (--yes).
</translation>
    </message>
    <message>
        <source>« ondapost-cli %1 --help » en dit plus.</source>
        <translation>&quot;ondapost-cli %1 --help&quot; tells more.</translation>
    </message>
    <message>
        <source>Commande inconnue : %1</source>
        <translation>Unknown command: %1</translation>
    </message>
</context>
<context>
    <name>CliJournal</name>
    <message>
        <source>Argument inattendu : %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>Format inconnu : %1 (table, csv ou json)</source>
        <translation>Unknown format: %1 (table, csv or json)</translation>
    </message>
    <message>
        <source>Date incorrecte : « %1 » (attendu : AAAA-MM-JJ ou AAAA-MM-JJ HH:MM).</source>
        <translation>Incorrect date: &quot;%1&quot; (expected: YYYY-MM-DD or YYYY-MM-DD HH:MM).</translation>
    </message>
    <message>
        <source>Commande attendue : account show</source>
        <translation>Expected command: account show</translation>
    </message>
    <message>
        <source>aucun compte</source>
        <translation>no account</translation>
    </message>
    <message>
        <source>non activé</source>
        <translation>not activated</translation>
    </message>
    <message>
        <source>activé</source>
        <translation>activated</translation>
    </message>
    <message>
        <source>non choisi</source>
        <translation>not chosen</translation>
    </message>
    <message>
        <source>modem (Télétel) : %1</source>
        <translation>modem (Teletel): %1</translation>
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
        <translation>Account</translation>
    </message>
    <message>
        <source>État</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>Prénoms</source>
        <translation>First names</translation>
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
        <translation>Credits (last known balance)</translation>
    </message>
    <message>
        <source>Fournisseur SMPP</source>
        <translation>SMPP provider</translation>
    </message>
    <message>
        <source>Serveur</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>system_id</source>
        <translation>system_id</translation>
    </message>
    <message>
        <source>Expéditeur</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Messages envoyés</source>
        <translation>Messages sent</translation>
    </message>
    <message>
        <source>Messages acceptés</source>
        <translation>Messages accepted</translation>
    </message>
    <message>
        <source>Référence</source>
        <translation>Reference</translation>
    </message>
</context>
<context>
    <name>CliPerson</name>
    <message>
        <source>→ Oui (--yes)</source>
        <translation>→ Yes (--yes)</translation>
    </message>
    <message>
        <source>→ Non (--yes répondrait oui)</source>
        <translation>→ No (--yes would answer yes)</translation>
    </message>
    <message>
        <source>Adresse à ouvrir : %1</source>
        <translation>Address to open: %1</translation>
    </message>
    <message>
        <source>Page d&apos;aide : %1</source>
        <translation>Help page: %1</translation>
    </message>
</context>
<context>
    <name>CliSend</name>
    <message>
        <source>Donnez le message d&apos;une seule façon : --text, --file ou « - ».</source>
        <translation>Give the message in one way only: --text, --file or &quot;-&quot;.</translation>
    </message>
    <message>
        <source>Le fichier du message ne peut pas être lu : %1</source>
        <translation>The message file cannot be read: %1</translation>
    </message>
    <message>
        <source>Date d&apos;envoi différé incorrecte : « %1 » (attendu : AAAA-MM-JJ HH:MM).</source>
        <translation>Incorrect deferred send date: &quot;%1&quot; (expected: YYYY-MM-DD HH:MM).</translation>
    </message>
    <message>
        <source>Argument inattendu : %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>Il manque --to.</source>
        <translation>--to is missing.</translation>
    </message>
    <message>
        <source>La liste des destinataires dépasse %1 caractères.</source>
        <translation>The recipient list is longer than %1 characters.</translation>
    </message>
    <message>
        <source>Le message a %1 caractères ; il peut en avoir %2 au plus.</source>
        <translation>The message has %1 characters; it may have %2 at most.</translation>
    </message>
</context>
</TS>
