<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>ProviderAccount</name>
    <message>
        <source>« %1 » ne peut contenir que des lettres sans accent, des chiffres et des signes ASCII : c&apos;est la règle du protocole SMPP.</source>
        <translation>“%1” may only contain unaccented letters, digits and ASCII signs: that is the SMPP protocol&apos;s rule.</translation>
    </message>
    <message>
        <source>Indiquez l&apos;adresse du serveur SMPP de votre fournisseur.</source>
        <translation>Enter the address of your provider&apos;s SMPP server.</translation>
    </message>
    <message>
        <source>L&apos;adresse du serveur SMPP ne peut contenir ni espace ni caractère accentué, et compte au plus 253 caractères.</source>
        <translation>The SMPP server address may contain neither blanks nor accented characters, and has at most 253 characters.</translation>
    </message>
    <message>
        <source>Le port du serveur SMPP est un nombre de 1 à 65535.</source>
        <translation>The SMPP server port is a number from 1 to 65535.</translation>
    </message>
    <message>
        <source>Indiquez l&apos;identifiant (system_id) que votre fournisseur vous a donné.</source>
        <translation>Enter the identifier (system_id) your provider gave you.</translation>
    </message>
    <message>
        <source>L&apos;identifiant (system_id) compte au plus 15 caractères : c&apos;est la limite du protocole SMPP.</source>
        <translation>The identifier (system_id) has at most 15 characters: that is the SMPP protocol&apos;s limit.</translation>
    </message>
    <message>
        <source>Identifiant (system_id)</source>
        <translation>Identifier (system_id)</translation>
    </message>
    <message>
        <source>Le mot de passe SMPP compte au plus 8 caractères : c&apos;est la limite du protocole SMPP.</source>
        <translation>The SMPP password has at most 8 characters: that is the SMPP protocol&apos;s limit.</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Le type de système (system_type) compte au plus 12 caractères : c&apos;est la limite du protocole SMPP.</source>
        <translation>The system type (system_type) has at most 12 characters: that is the SMPP protocol&apos;s limit.</translation>
    </message>
    <message>
        <source>Type de système (system_type)</source>
        <translation>System type (system_type)</translation>
    </message>
    <message>
        <source>L&apos;expéditeur est un numéro au format international (« + », l&apos;indicatif du pays puis le numéro, 15 chiffres au plus), un numéro court de 3 à 8 chiffres, ou un nom de 1 à 11 caractères : lettres sans accent, chiffres, espaces et signes « - . _ &amp; ».</source>
        <translation>The sender is a number in international form (“+”, the country code then the number, 15 digits at most), a short code of 3 to 8 digits, or a name of 1 to 11 characters: unaccented letters, digits, blanks and the signs “- . _ &amp;”.</translation>
    </message>
    <message>
        <source>La fenêtre compte de 1 à 100 envois en attente de réponse.</source>
        <translation>The window holds from 1 to 100 sends awaiting their response.</translation>
    </message>
    <message>
        <source>Le fichier du compte fournisseur SMPP « %1 » est illisible à la ligne %2.</source>
        <translation>The SMPP provider account file “%1” cannot be read at line %2.</translation>
    </message>
    <message>
        <source>Le fichier du compte fournisseur SMPP « %1 » est illisible.</source>
        <translation>The SMPP provider account file “%1” cannot be read.</translation>
    </message>
    <message>
        <source>Le compte opérateur est utilisé en attendant ; ce fichier ne sera remplacé que si vous enregistrez un compte fournisseur dans la page Paramètres.</source>
        <translation>The operator account is used meanwhile; this file will only be replaced if you save a provider account on the Settings page.</translation>
    </message>
    <message>
        <source>Le compte fournisseur SMPP n&apos;a pas pu être enregistré dans « %1 ».</source>
        <translation>The SMPP provider account could not be saved in “%1”.</translation>
    </message>
    <message>
        <source>Un compte chez un fournisseur SMPP ne se crée pas ici : vous indiquerez dans la page Paramètres le serveur, l&apos;identifiant et le mot de passe qu&apos;il vous a donnés. Ni crédits ni activation : votre fournisseur les gère.

Envoyer par un fournisseur SMPP ?</source>
        <translation>An account at an SMPP provider is not created here: on the Settings page you will enter the server, the identifier and the password it gave you. No credits and no activation: your provider handles them.

Send through an SMPP provider?</translation>
    </message>
    <message>
        <source>Renseignez votre compte chez le fournisseur SMPP dans la page Paramètres, puis enregistrez-le.</source>
        <translation>Fill in your SMPP provider account on the Settings page, then save it.</translation>
    </message>
</context>
<context>
    <name>ProviderAccountBox</name>
    <message>
        <source>Fournisseur S&amp;MPP</source>
        <translation>S&amp;MPP provider</translation>
    </message>
    <message>
        <source>Envoyer par un fournisseur SMPP</source>
        <translation>Send through an SMPP provider</translation>
    </message>
    <message>
        <source>Serveur :</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Serveur SMPP</source>
        <translation>SMPP server</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Port du serveur SMPP</source>
        <translation>SMPP server port</translation>
    </message>
    <message>
        <source>Connexion chiffrée (TLS)</source>
        <translation>Encrypted connection (TLS)</translation>
    </message>
    <message>
        <source>Connexion chiffrée (TL&amp;S)</source>
        <translation>&amp;Encrypted connection (TLS)</translation>
    </message>
    <message>
        <source>Identifiant (system_id) :</source>
        <translation>Identifier (system_id):</translation>
    </message>
    <message>
        <source>Identifiant SMPP (system_id)</source>
        <translation>SMPP identifier (system_id)</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Mot de passe SMPP</source>
        <translation>SMPP password</translation>
    </message>
    <message>
        <source>Type de système :</source>
        <translation>System type:</translation>
    </message>
    <message>
        <source>facultatif</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>Type de système (system_type)</source>
        <translation>System type (system_type)</translation>
    </message>
    <message>
        <source>Expéditeur :</source>
        <translation>Sender:</translation>
    </message>
    <message>
        <source>Expéditeur</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Liaison :</source>
        <translation>Binding:</translation>
    </message>
    <message>
        <source>Émetteur-récepteur (transceiver)</source>
        <translation>Transmitter-receiver (transceiver)</translation>
    </message>
    <message>
        <source>Émetteur et récepteur séparés</source>
        <translation>Separate transmitter and receiver</translation>
    </message>
    <message>
        <source>Liaison</source>
        <translation>Binding</translation>
    </message>
    <message>
        <source>Fenêtre :</source>
        <translation>Window:</translation>
    </message>
    <message>
        <source>Fenêtre : envois en attente de réponse</source>
        <translation>Window: sends awaiting their response</translation>
    </message>
    <message>
        <source>Textes longs :</source>
        <translation>Long texts:</translation>
    </message>
    <message>
        <source>SMS liés (UDH)</source>
        <translation>Linked SMS (UDH)</translation>
    </message>
    <message>
        <source>Un envoi (message_payload)</source>
        <translation>One send (message_payload)</translation>
    </message>
    <message>
        <source>Textes longs</source>
        <translation>Long texts</translation>
    </message>
</context>
<context>
    <name>CreationModeDialog</name>
    <message>
        <source>Compte chez un autre fournisseur :</source>
        <translation>Account at another provider:</translation>
    </message>
    <message>
        <source>Fournisseur S&amp;MPP (un compte que vous avez déjà)</source>
        <translation>S&amp;MPP provider (an account you already have)</translation>
    </message>
    <message>
        <source>Fournisseur SMPP</source>
        <translation>SMPP provider</translation>
    </message>
    <message>
        <source>- chez un fournisseur SMPP, rien n&apos;est créé ici : vous indiquez dans la page Paramètres le serveur, l&apos;identifiant et le mot de passe qu&apos;il vous a donnés. Ni crédits ni activation : votre fournisseur les gère.</source>
        <translation>- at an SMPP provider, nothing is created here: on the Settings page you enter the server, the identifier and the password it gave you. No credits and no activation: your provider handles them.</translation>
    </message>
</context>
<context>
    <name>AccountDialog</name>
    <message>
        <source>&amp;Fournisseur SMPP...</source>
        <translation>S&amp;MPP provider...</translation>
    </message>
    <message>
        <source>Fournisseur SMPP</source>
        <translation>SMPP provider</translation>
    </message>
    <message>
        <source>Un compte que vous avez déjà chez un fournisseur SMPP : rien n&apos;est créé ici.</source>
        <translation>An account you already have at an SMPP provider: nothing is created here.</translation>
    </message>
</context>
<context>
    <name>ProviderSend</name>
    <message>
        <source>Le compte du fournisseur SMPP est incomplet : complétez-le dans les paramètres.</source>
        <translation>The SMPP provider account is incomplete: complete it in the settings.</translation>
    </message>
    <message>
        <source>La liaison avec le fournisseur SMPP a été perdue.</source>
        <translation>The link with the SMPP provider was lost.</translation>
    </message>
    <message>
        <source>Le serveur du fournisseur SMPP « %1 » est introuvable.</source>
        <translation>The SMPP provider&apos;s server “%1” cannot be found.</translation>
    </message>
    <message>
        <source>Connexion au fournisseur SMPP impossible (%1, port %2).</source>
        <translation>Cannot connect to the SMPP provider (%1, port %2).</translation>
    </message>
    <message>
        <source>Le fournisseur SMPP ne répond pas.</source>
        <translation>The SMPP provider does not answer.</translation>
    </message>
    <message>
        <source>La connexion chiffrée (TLS) avec le fournisseur SMPP a échoué.</source>
        <translation>The encrypted (TLS) connection with the SMPP provider failed.</translation>
    </message>
    <message>
        <source>Le certificat du serveur « %1 » n&apos;a pas pu être vérifié : la connexion est refusée.</source>
        <translation>The certificate of the server “%1” could not be verified: the connection is refused.</translation>
    </message>
    <message>
        <source>Le fournisseur SMPP a refusé l&apos;identification (%1) : vérifiez l&apos;identifiant système et le mot de passe.</source>
        <translation>The SMPP provider refused the identification (%1): check the system identifier and the password.</translation>
    </message>
    <message>
        <source>Le fournisseur SMPP a envoyé une réponse illisible : la liaison est fermée.</source>
        <translation>The SMPP provider sent an unreadable answer: the link is closed.</translation>
    </message>
    <message>
        <source>Le fournisseur SMPP a mis fin à la session.</source>
        <translation>The SMPP provider ended the session.</translation>
    </message>
    <message>
        <source>refusé par le fournisseur (%1)</source>
        <translation>refused by the provider (%1)</translation>
    </message>
    <message>
        <source>liaison perdue avant la réponse du fournisseur : le message a pu partir, il n&apos;est pas renvoyé</source>
        <translation>link lost before the provider&apos;s answer: the message may have gone, it is not sent again</translation>
    </message>
    <message>
        <source>numéro ou texte que le fournisseur ne peut pas recevoir</source>
        <translation>number or text the provider cannot take</translation>
    </message>
    <message>
        <source>Un fournisseur SMPP ne permet pas ici l&apos;envoi différé : décochez-le dans les options pour envoyer tout de suite.</source>
        <translation>Deferred sending is not available with an SMPP provider: clear it in the options to send at once.</translation>
    </message>
    <message>
        <source>Un fournisseur SMPP n&apos;envoie pas de courriel de confirmation ou d&apos;alerte : décochez ces options ; le journal suit l&apos;état de chaque message.</source>
        <translation>An SMPP provider sends no confirmation or alert e-mail: clear these options; the journal follows the state of each message.</translation>
    </message>
    <message>
        <source>Le fichier des références des messages du fournisseur SMPP ne peut pas être lu : %1. Il est laissé tel quel, et rien n&apos;est envoyé ni mis à jour.</source>
        <translation>The file of the SMPP provider&apos;s message references cannot be read: %1. It is left as it is, and nothing is sent or updated.</translation>
    </message>
    <message>
        <source>Les références du fournisseur SMPP n&apos;ont pas pu être enregistrées : l&apos;envoi s&apos;est arrêté là, et l&apos;état des messages déjà partis ne pourra pas être suivi.</source>
        <translation>The SMPP provider&apos;s references could not be recorded: the send stopped there, and the state of the messages already gone cannot be followed.</translation>
    </message>
    <message>
        <source>Le fournisseur demande de ralentir : envoi en pause...</source>
        <translation>The provider asks to slow down: sending paused...</translation>
    </message>
</context>
</TS>
