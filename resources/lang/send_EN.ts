<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>BatchDetailDialog</name>
    <message>
        <source>Détail de l&apos;envoi groupé</source>
        <translation>Group send details</translation>
    </message>
    <message>
        <source>Détails : </source>
        <translation>Details: </translation>
    </message>
    <message>
        <source>Statut :</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>JournalPage</name>
    <message>
        <source>&amp;Exporter...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>Enregistrer le journal dans un fichier CSV</source>
        <translation>Save the journal into a CSV file</translation>
    </message>
    <message>
        <source>Exporter le journal</source>
        <translation>Export the journal</translation>
    </message>
    <message>
        <source>Journal d&apos;émission</source>
        <translation>Send log</translation>
    </message>
    <message>
        <source>Détails : </source>
        <translation>Details: </translation>
    </message>
    <message>
        <source>Statut :</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Détail de l&apos;envoi groupé</source>
        <translation>Group send details</translation>
    </message>
    <message>
        <source>&amp;Mettre à jour</source>
        <translation>&amp;Update</translation>
    </message>
</context>
<context>
    <name>ComposerBlock</name>
    <message>
        <source>Encodage du message</source>
        <translation>Message encoding</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>Nombre de SMS :   0</source>
        <translation>Number of SMS:   0</translation>
    </message>
    <message>
        <source>&amp;Ajouter la signature</source>
        <translation>A&amp;dd the signature</translation>
    </message>
    <message>
        <source>Caractères restants : 160</source>
        <translation>Characters left: 160</translation>
    </message>
    <message>
        <source>Effacer &amp;tout</source>
        <translation>&amp;Clear all</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>&amp;Envoyer</source>
        <translation>&amp;Send</translation>
    </message>
</context>
<context>
    <name>SendGroupPage</name>
    <message>
        <source>Envoi groupé</source>
        <translation>Group send</translation>
    </message>
    <message>
        <source>Liste des destinataires :</source>
        <translation>Recipient list:</translation>
    </message>
    <message>
        <source>&amp;Groupes...</source>
        <translation>&amp;Groups...</translation>
    </message>
</context>
<context>
    <name>SendOptionsDialog</name>
    <message>
        <source>Options d&apos;envoi</source>
        <translation>Send options</translation>
    </message>
    <message>
        <source>Envoi différé</source>
        <translation>Deferred send</translation>
    </message>
    <message>
        <source>&amp;Envoi différé</source>
        <translation>&amp;Deferred send</translation>
    </message>
    <message>
        <source>Date :</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>dd/MM/yyyy</source>
        <translation>dd/MM/yyyy</translation>
    </message>
    <message>
        <source>Heure :</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Notification par email</source>
        <translation>E-mail notice</translation>
    </message>
    <message>
        <source>Envoyer un email de &amp;confirmation en cas de succès</source>
        <translation>&amp;Send a confirmation e-mail on success</translation>
    </message>
    <message>
        <source>Envoyer un email d&apos;a&amp;lerte en cas d&apos;échec</source>
        <translation>Send an &amp;alert e-mail on failure</translation>
    </message>
    <message>
        <source>Adresse email :</source>
        <translation>E-mail address:</translation>
    </message>
    <message>
        <source>Message &amp;flash</source>
        <translation>&amp;Flash message</translation>
    </message>
    <message>
        <source>&amp;Message confidentiel</source>
        <translation>Confidential &amp;message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>SendSheet</name>
    <message>
        <source>Envoi unique</source>
        <translation>Single send</translation>
    </message>
    <message>
        <source>Envoi groupé</source>
        <translation>Group send</translation>
    </message>
</context>
<context>
    <name>SendUniquePage</name>
    <message>
        <source>Envoi unique</source>
        <translation>Single send</translation>
    </message>
    <message>
        <source>Numéro du destinataire :</source>
        <translation>Recipient&apos;s number:</translation>
    </message>
    <message>
        <source>Choisir un destinataire dans l&apos;annuaire</source>
        <translation>Choose a recipient from the directory</translation>
    </message>
</context>
<context>
    <name>Composer</name>
    <message>
        <source>GSM 7 bits</source>
        <translation>GSM 7-bit</translation>
    </message>
    <message>
        <source>Unicode (UCS-2)</source>
        <translation>Unicode (UCS-2)</translation>
    </message>
    <message>
        <source>Caractères restants</source>
        <translation>Characters left</translation>
    </message>
    <message>
        <source>Nombre de SMS</source>
        <translation>Number of SMS</translation>
    </message>
    <message>
        <source>Effacer le message ?</source>
        <translation>Clear the message?</translation>
    </message>
</context>
<context>
    <name>SendRun</name>
    <message>
        <source>membre n°%1 absent de l&apos;annuaire</source>
        <translation>member no. %1 missing from the directory</translation>
    </message>
    <message>
        <source>Trop de destinataires : la liste en contient %1, elle peut en contenir %2 au plus.</source>
        <translation>Too many recipients: the list holds %1, it can hold %2 at most.</translation>
    </message>
    <message>
        <source>Aucun destinataire à qui envoyer ce message.</source>
        <translation>There is no recipient to send this message to.</translation>
    </message>
    <message>
        <source>non envoyé, l&apos;envoi a été interrompu</source>
        <translation>not sent, the send was interrupted</translation>
    </message>
    <message>
        <source>Le journal d&apos;émission n&apos;a pas pu être écrit : l&apos;envoi a été arrêté avant le message suivant. Vérifiez la place libre sur le disque.</source>
        <translation>The send journal could not be written: the send was stopped before the next message. Check the free space on the disk.</translation>
    </message>
    <message>
        <source>Messages acceptés par la passerelle mais absents du journal :</source>
        <translation>Messages accepted by the gateway but missing from the journal:</translation>
    </message>
    <message>
        <source>%1 (référence %2)</source>
        <translation>%1 (reference %2)</translation>
    </message>
    <message>
        <source>Le solde de crédits et les compteurs d&apos;envoi n&apos;ont pas pu être enregistrés dans le fichier de configuration. Vérifiez la place libre sur le disque.</source>
        <translation>The credit balance and the send counters could not be saved in the configuration file. Check the free space on the disk.</translation>
    </message>
    <message>
        <source>Le solde de crédits n&apos;a pas pu être enregistré dans le fichier de configuration. Vérifiez la place libre sur le disque.</source>
        <translation>The credit balance could not be saved in the configuration file. Check the free space on the disk.</translation>
    </message>
</context>
<context>
    <name>SendOptionsForm</name>
    <message>
        <source>différé au %1</source>
        <translation>deferred to %1</translation>
    </message>
    <message>
        <source>flash</source>
        <translation>flash</translation>
    </message>
    <message>
        <source>confidentiel</source>
        <translation>confidential</translation>
    </message>
    <message>
        <source>email de confirmation</source>
        <translation>confirmation e-mail</translation>
    </message>
    <message>
        <source>email d&apos;alerte</source>
        <translation>alert e-mail</translation>
    </message>
    <message>
        <source>Options : %1</source>
        <translation>Options: %1</translation>
    </message>
    <message>
        <source>La date d&apos;envoi différé (%1) est déjà passée.

Choisissez une date à venir, ou décochez « Envoi différé » dans les options d&apos;envoi.</source>
        <translation>The deferred send date (%1) has already passed.

Choose a date in the future, or clear &quot;Deferred send&quot; in the send options.</translation>
    </message>
</context>
<context>
    <name>DeliveryNotices</name>
    <message>
        <source>Message reçu : %1</source>
        <translation>Message delivered: %1</translation>
    </message>
    <message>
        <source>%1 messages reçus : %2</source>
        <translation>%1 messages delivered: %2</translation>
    </message>
    <message>
        <source>Message en échec : %1</source>
        <translation>Message failed: %1</translation>
    </message>
    <message>
        <source>%1 messages en échec : %2</source>
        <translation>%1 messages failed: %2</translation>
    </message>
    <message>
        <source>%1 et 1 autre</source>
        <translation>%1 and 1 other</translation>
    </message>
    <message>
        <source>%1 et %2 autres</source>
        <translation>%1 and %2 others</translation>
    </message>
    <message>
        <source>État des messages transmis</source>
        <translation>Status of sent messages</translation>
    </message>
</context>
</TS>
