<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>BatchDetailDialog</name>
    <message>
        <source>Détail de l&apos;envoi groupé</source>
        <translation>Détail de l&apos;envoi groupé</translation>
    </message>
    <message>
        <source>Détails : </source>
        <translation>Détails : </translation>
    </message>
    <message>
        <source>Statut :</source>
        <translation>Statut :</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Message :</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>JournalPage</name>
    <message>
        <source>&amp;Exporter...</source>
        <translation>&amp;Exporter...</translation>
    </message>
    <message>
        <source>Enregistrer le journal dans un fichier CSV</source>
        <translation>Enregistrer le journal dans un fichier CSV</translation>
    </message>
    <message>
        <source>Exporter le journal</source>
        <translation>Exporter le journal</translation>
    </message>
    <message>
        <source>Journal d&apos;émission</source>
        <translation>Journal d&apos;émission</translation>
    </message>
    <message>
        <source>Détails : </source>
        <translation>Détails : </translation>
    </message>
    <message>
        <source>Statut :</source>
        <translation>Statut :</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Message :</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Détail de l&apos;envoi groupé</source>
        <translation>Détail de l&apos;envoi groupé</translation>
    </message>
    <message>
        <source>&amp;Mettre à jour</source>
        <translation>&amp;Mettre à jour</translation>
    </message>
</context>
<context>
    <name>ComposerBlock</name>
    <message>
        <source>Encodage du message</source>
        <translation>Encodage du message</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Message :</translation>
    </message>
    <message>
        <source>Nombre de SMS :   0</source>
        <translation>Nombre de SMS :   0</translation>
    </message>
    <message>
        <source>&amp;Ajouter la signature</source>
        <translation>&amp;Ajouter la signature</translation>
    </message>
    <message>
        <source>Caractères restants : 160</source>
        <translation>Caractères restants : 160</translation>
    </message>
    <message>
        <source>Effacer &amp;tout</source>
        <translation>Effacer &amp;tout</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>&amp;Envoyer</source>
        <translation>&amp;Envoyer</translation>
    </message>
</context>
<context>
    <name>SendGroupPage</name>
    <message>
        <source>Envoi groupé</source>
        <translation>Envoi groupé</translation>
    </message>
    <message>
        <source>Liste des destinataires :</source>
        <translation>Liste des destinataires :</translation>
    </message>
    <message>
        <source>&amp;Groupes...</source>
        <translation>&amp;Groupes...</translation>
    </message>
</context>
<context>
    <name>SendOptionsDialog</name>
    <message>
        <source>Options d&apos;envoi</source>
        <translation>Options d&apos;envoi</translation>
    </message>
    <message>
        <source>Envoi différé</source>
        <translation>Envoi différé</translation>
    </message>
    <message>
        <source>&amp;Envoi différé</source>
        <translation>&amp;Envoi différé</translation>
    </message>
    <message>
        <source>Date :</source>
        <translation>Date :</translation>
    </message>
    <message>
        <source>dd/MM/yyyy</source>
        <translation>dd/MM/yyyy</translation>
    </message>
    <message>
        <source>Heure :</source>
        <translation>Heure :</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Notification par email</source>
        <translation>Notification par email</translation>
    </message>
    <message>
        <source>Envoyer un email de &amp;confirmation en cas de succès</source>
        <translation>Envoyer un email de &amp;confirmation en cas de succès</translation>
    </message>
    <message>
        <source>Envoyer un email d&apos;a&amp;lerte en cas d&apos;échec</source>
        <translation>Envoyer un email d&apos;a&amp;lerte en cas d&apos;échec</translation>
    </message>
    <message>
        <source>Adresse email :</source>
        <translation>Adresse email :</translation>
    </message>
    <message>
        <source>Message &amp;flash</source>
        <translation>Message &amp;flash</translation>
    </message>
    <message>
        <source>&amp;Message confidentiel</source>
        <translation>&amp;Message confidentiel</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>SendSheet</name>
    <message>
        <source>Envoi unique</source>
        <translation>Envoi unique</translation>
    </message>
    <message>
        <source>Envoi groupé</source>
        <translation>Envoi groupé</translation>
    </message>
</context>
<context>
    <name>SendUniquePage</name>
    <message>
        <source>Envoi unique</source>
        <translation>Envoi unique</translation>
    </message>
    <message>
        <source>Numéro du destinataire :</source>
        <translation>Numéro du destinataire :</translation>
    </message>
    <message>
        <source>Choisir un destinataire dans l&apos;annuaire</source>
        <translation>Choisir un destinataire dans l&apos;annuaire</translation>
    </message>
</context>
<context>
    <name>Composer</name>
    <message>
        <source>GSM 7 bits</source>
        <translation>GSM 7 bits</translation>
    </message>
    <message>
        <source>Unicode (UCS-2)</source>
        <translation>Unicode (UCS-2)</translation>
    </message>
    <message>
        <source>Caractères restants</source>
        <translation>Caractères restants</translation>
    </message>
    <message>
        <source>Nombre de SMS</source>
        <translation>Nombre de SMS</translation>
    </message>
    <message>
        <source>Effacer le message ?</source>
        <translation>Effacer le message ?</translation>
    </message>
</context>
<context>
    <name>SendRun</name>
    <message>
        <source>membre n°%1 absent de l&apos;annuaire</source>
        <translation>membre n°%1 absent de l&apos;annuaire</translation>
    </message>
    <message>
        <source>Trop de destinataires : la liste en contient %1, elle peut en contenir %2 au plus.</source>
        <translation>Trop de destinataires : la liste en contient %1, elle peut en contenir %2 au plus.</translation>
    </message>
    <message>
        <source>Aucun destinataire à qui envoyer ce message.</source>
        <translation>Aucun destinataire à qui envoyer ce message.</translation>
    </message>
    <message>
        <source>non envoyé, l&apos;envoi a été interrompu</source>
        <translation>non envoyé, l&apos;envoi a été interrompu</translation>
    </message>
    <message>
        <source>Le journal d&apos;émission n&apos;a pas pu être écrit : l&apos;envoi a été arrêté avant le message suivant. Vérifiez la place libre sur le disque.</source>
        <translation>Le journal d&apos;émission n&apos;a pas pu être écrit : l&apos;envoi a été arrêté avant le message suivant. Vérifiez la place libre sur le disque.</translation>
    </message>
    <message>
        <source>Messages acceptés par la passerelle mais absents du journal :</source>
        <translation>Messages acceptés par la passerelle mais absents du journal :</translation>
    </message>
    <message>
        <source>%1 (référence %2)</source>
        <translation>%1 (référence %2)</translation>
    </message>
    <message>
        <source>Le solde de crédits et les compteurs d&apos;envoi n&apos;ont pas pu être enregistrés dans le fichier de configuration. Vérifiez la place libre sur le disque.</source>
        <translation>Le solde de crédits et les compteurs d&apos;envoi n&apos;ont pas pu être enregistrés dans le fichier de configuration. Vérifiez la place libre sur le disque.</translation>
    </message>
    <message>
        <source>Le solde de crédits n&apos;a pas pu être enregistré dans le fichier de configuration. Vérifiez la place libre sur le disque.</source>
        <translation>Le solde de crédits n&apos;a pas pu être enregistré dans le fichier de configuration. Vérifiez la place libre sur le disque.</translation>
    </message>
</context>
<context>
    <name>SendOptionsForm</name>
    <message>
        <source>différé au %1</source>
        <translation>différé au %1</translation>
    </message>
    <message>
        <source>flash</source>
        <translation>flash</translation>
    </message>
    <message>
        <source>confidentiel</source>
        <translation>confidentiel</translation>
    </message>
    <message>
        <source>email de confirmation</source>
        <translation>email de confirmation</translation>
    </message>
    <message>
        <source>email d&apos;alerte</source>
        <translation>email d&apos;alerte</translation>
    </message>
    <message>
        <source>Options : %1</source>
        <translation>Options : %1</translation>
    </message>
    <message>
        <source>La date d&apos;envoi différé (%1) est déjà passée.

Choisissez une date à venir, ou décochez « Envoi différé » dans les options d&apos;envoi.</source>
        <translation>La date d&apos;envoi différé (%1) est déjà passée.

Choisissez une date à venir, ou décochez « Envoi différé » dans les options d&apos;envoi.</translation>
    </message>
</context>
<context>
    <name>DeliveryNotices</name>
    <message>
        <source>Message reçu : %1</source>
        <translation>Message reçu : %1</translation>
    </message>
    <message>
        <source>%1 messages reçus : %2</source>
        <translation>%1 messages reçus : %2</translation>
    </message>
    <message>
        <source>Message en échec : %1</source>
        <translation>Message en échec : %1</translation>
    </message>
    <message>
        <source>%1 messages en échec : %2</source>
        <translation>%1 messages en échec : %2</translation>
    </message>
    <message>
        <source>%1 et 1 autre</source>
        <translation>%1 et 1 autre</translation>
    </message>
    <message>
        <source>%1 et %2 autres</source>
        <translation>%1 et %2 autres</translation>
    </message>
    <message>
        <source>État des messages transmis</source>
        <translation>État des messages transmis</translation>
    </message>
</context>
</TS>
