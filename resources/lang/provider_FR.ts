<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>ProviderAccount</name>
    <message>
        <source>« %1 » ne peut contenir que des lettres sans accent, des chiffres et des signes ASCII : c&apos;est la règle du protocole SMPP.</source>
        <translation>« %1 » ne peut contenir que des lettres sans accent, des chiffres et des signes ASCII : c&apos;est la règle du protocole SMPP.</translation>
    </message>
    <message>
        <source>Indiquez l&apos;adresse du serveur SMPP de votre fournisseur.</source>
        <translation>Indiquez l&apos;adresse du serveur SMPP de votre fournisseur.</translation>
    </message>
    <message>
        <source>L&apos;adresse du serveur SMPP ne peut contenir ni espace ni caractère accentué, et compte au plus 253 caractères.</source>
        <translation>L&apos;adresse du serveur SMPP ne peut contenir ni espace ni caractère accentué, et compte au plus 253 caractères.</translation>
    </message>
    <message>
        <source>Le port du serveur SMPP est un nombre de 1 à 65535.</source>
        <translation>Le port du serveur SMPP est un nombre de 1 à 65535.</translation>
    </message>
    <message>
        <source>Indiquez l&apos;identifiant (system_id) que votre fournisseur vous a donné.</source>
        <translation>Indiquez l&apos;identifiant (system_id) que votre fournisseur vous a donné.</translation>
    </message>
    <message>
        <source>L&apos;identifiant (system_id) compte au plus 15 caractères : c&apos;est la limite du protocole SMPP.</source>
        <translation>L&apos;identifiant (system_id) compte au plus 15 caractères : c&apos;est la limite du protocole SMPP.</translation>
    </message>
    <message>
        <source>Identifiant (system_id)</source>
        <translation>Identifiant (system_id)</translation>
    </message>
    <message>
        <source>Le mot de passe SMPP compte au plus 8 caractères : c&apos;est la limite du protocole SMPP.</source>
        <translation>Le mot de passe SMPP compte au plus 8 caractères : c&apos;est la limite du protocole SMPP.</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Le type de système (system_type) compte au plus 12 caractères : c&apos;est la limite du protocole SMPP.</source>
        <translation>Le type de système (system_type) compte au plus 12 caractères : c&apos;est la limite du protocole SMPP.</translation>
    </message>
    <message>
        <source>Type de système (system_type)</source>
        <translation>Type de système (system_type)</translation>
    </message>
    <message>
        <source>L&apos;expéditeur est un numéro au format international (« + », l&apos;indicatif du pays puis le numéro, 15 chiffres au plus), un numéro court de 3 à 8 chiffres, ou un nom de 1 à 11 caractères : lettres sans accent, chiffres, espaces et signes « - . _ &amp; ».</source>
        <translation>L&apos;expéditeur est un numéro au format international (« + », l&apos;indicatif du pays puis le numéro, 15 chiffres au plus), un numéro court de 3 à 8 chiffres, ou un nom de 1 à 11 caractères : lettres sans accent, chiffres, espaces et signes « - . _ &amp; ».</translation>
    </message>
    <message>
        <source>La fenêtre compte de 1 à 100 envois en attente de réponse.</source>
        <translation>La fenêtre compte de 1 à 100 envois en attente de réponse.</translation>
    </message>
    <message>
        <source>Le fichier du compte fournisseur SMPP « %1 » est illisible à la ligne %2.</source>
        <translation>Le fichier du compte fournisseur SMPP « %1 » est illisible à la ligne %2.</translation>
    </message>
    <message>
        <source>Le fichier du compte fournisseur SMPP « %1 » est illisible.</source>
        <translation>Le fichier du compte fournisseur SMPP « %1 » est illisible.</translation>
    </message>
    <message>
        <source>Le compte opérateur est utilisé en attendant ; ce fichier ne sera remplacé que si vous enregistrez un compte fournisseur dans la page Paramètres.</source>
        <translation>Le compte opérateur est utilisé en attendant ; ce fichier ne sera remplacé que si vous enregistrez un compte fournisseur dans la page Paramètres.</translation>
    </message>
    <message>
        <source>Le compte fournisseur SMPP n&apos;a pas pu être enregistré dans « %1 ».</source>
        <translation>Le compte fournisseur SMPP n&apos;a pas pu être enregistré dans « %1 ».</translation>
    </message>
    <message>
        <source>Un compte chez un fournisseur SMPP ne se crée pas ici : vous indiquerez dans la page Paramètres le serveur, l&apos;identifiant et le mot de passe qu&apos;il vous a donnés. Ni crédits ni activation : votre fournisseur les gère.

Envoyer par un fournisseur SMPP ?</source>
        <translation>Un compte chez un fournisseur SMPP ne se crée pas ici : vous indiquerez dans la page Paramètres le serveur, l&apos;identifiant et le mot de passe qu&apos;il vous a donnés. Ni crédits ni activation : votre fournisseur les gère.

Envoyer par un fournisseur SMPP ?</translation>
    </message>
    <message>
        <source>Renseignez votre compte chez le fournisseur SMPP dans la page Paramètres, puis enregistrez-le.</source>
        <translation>Renseignez votre compte chez le fournisseur SMPP dans la page Paramètres, puis enregistrez-le.</translation>
    </message>
</context>
<context>
    <name>ProviderAccountBox</name>
    <message>
        <source>Fournisseur S&amp;MPP</source>
        <translation>Fournisseur S&amp;MPP</translation>
    </message>
    <message>
        <source>Envoyer par un fournisseur SMPP</source>
        <translation>Envoyer par un fournisseur SMPP</translation>
    </message>
    <message>
        <source>Serveur :</source>
        <translation>Serveur :</translation>
    </message>
    <message>
        <source>Serveur SMPP</source>
        <translation>Serveur SMPP</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>Port du serveur SMPP</source>
        <translation>Port du serveur SMPP</translation>
    </message>
    <message>
        <source>Connexion chiffrée (TLS)</source>
        <translation>Connexion chiffrée (TLS)</translation>
    </message>
    <message>
        <source>Connexion chiffrée (TL&amp;S)</source>
        <translation>Connexion chiffrée (TL&amp;S)</translation>
    </message>
    <message>
        <source>Identifiant (system_id) :</source>
        <translation>Identifiant (system_id) :</translation>
    </message>
    <message>
        <source>Identifiant SMPP (system_id)</source>
        <translation>Identifiant SMPP (system_id)</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Mot de passe SMPP</source>
        <translation>Mot de passe SMPP</translation>
    </message>
    <message>
        <source>Type de système :</source>
        <translation>Type de système :</translation>
    </message>
    <message>
        <source>facultatif</source>
        <translation>facultatif</translation>
    </message>
    <message>
        <source>Type de système (system_type)</source>
        <translation>Type de système (system_type)</translation>
    </message>
    <message>
        <source>Expéditeur :</source>
        <translation>Expéditeur :</translation>
    </message>
    <message>
        <source>Expéditeur</source>
        <translation>Expéditeur</translation>
    </message>
    <message>
        <source>Liaison :</source>
        <translation>Liaison :</translation>
    </message>
    <message>
        <source>Émetteur-récepteur (transceiver)</source>
        <translation>Émetteur-récepteur (transceiver)</translation>
    </message>
    <message>
        <source>Émetteur et récepteur séparés</source>
        <translation>Émetteur et récepteur séparés</translation>
    </message>
    <message>
        <source>Liaison</source>
        <translation>Liaison</translation>
    </message>
    <message>
        <source>Fenêtre :</source>
        <translation>Fenêtre :</translation>
    </message>
    <message>
        <source>Fenêtre : envois en attente de réponse</source>
        <translation>Fenêtre : envois en attente de réponse</translation>
    </message>
    <message>
        <source>Textes longs :</source>
        <translation>Textes longs :</translation>
    </message>
    <message>
        <source>SMS liés (UDH)</source>
        <translation>SMS liés (UDH)</translation>
    </message>
    <message>
        <source>Un envoi (message_payload)</source>
        <translation>Un envoi (message_payload)</translation>
    </message>
    <message>
        <source>Textes longs</source>
        <translation>Textes longs</translation>
    </message>
</context>
<context>
    <name>CreationModeDialog</name>
    <message>
        <source>Compte chez un autre fournisseur :</source>
        <translation>Compte chez un autre fournisseur :</translation>
    </message>
    <message>
        <source>Fournisseur S&amp;MPP (un compte que vous avez déjà)</source>
        <translation>Fournisseur S&amp;MPP (un compte que vous avez déjà)</translation>
    </message>
    <message>
        <source>Fournisseur SMPP</source>
        <translation>Fournisseur SMPP</translation>
    </message>
    <message>
        <source>- chez un fournisseur SMPP, rien n&apos;est créé ici : vous indiquez dans la page Paramètres le serveur, l&apos;identifiant et le mot de passe qu&apos;il vous a donnés. Ni crédits ni activation : votre fournisseur les gère.</source>
        <translation>- chez un fournisseur SMPP, rien n&apos;est créé ici : vous indiquez dans la page Paramètres le serveur, l&apos;identifiant et le mot de passe qu&apos;il vous a donnés. Ni crédits ni activation : votre fournisseur les gère.</translation>
    </message>
</context>
<context>
    <name>AccountDialog</name>
    <message>
        <source>&amp;Fournisseur SMPP...</source>
        <translation>&amp;Fournisseur SMPP...</translation>
    </message>
    <message>
        <source>Fournisseur SMPP</source>
        <translation>Fournisseur SMPP</translation>
    </message>
    <message>
        <source>Un compte que vous avez déjà chez un fournisseur SMPP : rien n&apos;est créé ici.</source>
        <translation>Un compte que vous avez déjà chez un fournisseur SMPP : rien n&apos;est créé ici.</translation>
    </message>
</context>
<context>
    <name>ProviderSend</name>
    <message>
        <source>Le compte du fournisseur SMPP est incomplet : complétez-le dans les paramètres.</source>
        <translation>Le compte du fournisseur SMPP est incomplet : complétez-le dans les paramètres.</translation>
    </message>
    <message>
        <source>La liaison avec le fournisseur SMPP a été perdue.</source>
        <translation>La liaison avec le fournisseur SMPP a été perdue.</translation>
    </message>
    <message>
        <source>Le serveur du fournisseur SMPP « %1 » est introuvable.</source>
        <translation>Le serveur du fournisseur SMPP « %1 » est introuvable.</translation>
    </message>
    <message>
        <source>Connexion au fournisseur SMPP impossible (%1, port %2).</source>
        <translation>Connexion au fournisseur SMPP impossible (%1, port %2).</translation>
    </message>
    <message>
        <source>Le fournisseur SMPP ne répond pas.</source>
        <translation>Le fournisseur SMPP ne répond pas.</translation>
    </message>
    <message>
        <source>La connexion chiffrée (TLS) avec le fournisseur SMPP a échoué.</source>
        <translation>La connexion chiffrée (TLS) avec le fournisseur SMPP a échoué.</translation>
    </message>
    <message>
        <source>Le certificat du serveur « %1 » n&apos;a pas pu être vérifié : la connexion est refusée.</source>
        <translation>Le certificat du serveur « %1 » n&apos;a pas pu être vérifié : la connexion est refusée.</translation>
    </message>
    <message>
        <source>Le fournisseur SMPP a refusé l&apos;identification (%1) : vérifiez l&apos;identifiant système et le mot de passe.</source>
        <translation>Le fournisseur SMPP a refusé l&apos;identification (%1) : vérifiez l&apos;identifiant système et le mot de passe.</translation>
    </message>
    <message>
        <source>Le fournisseur SMPP a envoyé une réponse illisible : la liaison est fermée.</source>
        <translation>Le fournisseur SMPP a envoyé une réponse illisible : la liaison est fermée.</translation>
    </message>
    <message>
        <source>Le fournisseur SMPP a mis fin à la session.</source>
        <translation>Le fournisseur SMPP a mis fin à la session.</translation>
    </message>
    <message>
        <source>refusé par le fournisseur (%1)</source>
        <translation>refusé par le fournisseur (%1)</translation>
    </message>
    <message>
        <source>liaison perdue avant la réponse du fournisseur : le message a pu partir, il n&apos;est pas renvoyé</source>
        <translation>liaison perdue avant la réponse du fournisseur : le message a pu partir, il n&apos;est pas renvoyé</translation>
    </message>
    <message>
        <source>numéro ou texte que le fournisseur ne peut pas recevoir</source>
        <translation>numéro ou texte que le fournisseur ne peut pas recevoir</translation>
    </message>
    <message>
        <source>Un fournisseur SMPP ne permet pas ici l&apos;envoi différé : décochez-le dans les options pour envoyer tout de suite.</source>
        <translation>Un fournisseur SMPP ne permet pas ici l&apos;envoi différé : décochez-le dans les options pour envoyer tout de suite.</translation>
    </message>
    <message>
        <source>Un fournisseur SMPP n&apos;envoie pas de courriel de confirmation ou d&apos;alerte : décochez ces options ; le journal suit l&apos;état de chaque message.</source>
        <translation>Un fournisseur SMPP n&apos;envoie pas de courriel de confirmation ou d&apos;alerte : décochez ces options ; le journal suit l&apos;état de chaque message.</translation>
    </message>
    <message>
        <source>Le fichier des références des messages du fournisseur SMPP ne peut pas être lu : %1. Il est laissé tel quel, et rien n&apos;est envoyé ni mis à jour.</source>
        <translation>Le fichier des références des messages du fournisseur SMPP ne peut pas être lu : %1. Il est laissé tel quel, et rien n&apos;est envoyé ni mis à jour.</translation>
    </message>
    <message>
        <source>Les références du fournisseur SMPP n&apos;ont pas pu être enregistrées : l&apos;envoi s&apos;est arrêté là, et l&apos;état des messages déjà partis ne pourra pas être suivi.</source>
        <translation>Les références du fournisseur SMPP n&apos;ont pas pu être enregistrées : l&apos;envoi s&apos;est arrêté là, et l&apos;état des messages déjà partis ne pourra pas être suivi.</translation>
    </message>
    <message>
        <source>Le fournisseur demande de ralentir : envoi en pause...</source>
        <translation>Le fournisseur demande de ralentir : envoi en pause...</translation>
    </message>
</context>
</TS>
