<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>DirectoryPage</name>
    <message>
        <source>&amp;Importer...</source>
        <translation>&amp;Import...</translation>
    </message>
    <message>
        <source>&amp;Exporter...</source>
        <translation>E&amp;xport...</translation>
    </message>
    <message>
        <source>Ajouter à l&apos;annuaire les contacts d&apos;un fichier vCard ou CSV</source>
        <translation>Add the contacts of a vCard or CSV file to the directory</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;annuaire dans un fichier vCard ou CSV</source>
        <translation>Save the directory into a vCard or CSV file</translation>
    </message>
    <message>
        <source>&amp;Afficher les données MS Outlook</source>
        <translation>&amp;Show MS Outlook data</translation>
    </message>
    <message>
        <source>&amp;Nouveau...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>&amp;Modifier...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>&amp;Supprimer</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Annuaire</source>
        <translation>Directory</translation>
    </message>
</context>
<context>
    <name>GroupEditorDialog</name>
    <message>
        <source>Gestion des groupes</source>
        <translation>Group management</translation>
    </message>
    <message>
        <source>Nom du groupe :</source>
        <translation>Group name:</translation>
    </message>
    <message>
        <source>Liste du groupe :</source>
        <translation>Group members:</translation>
    </message>
    <message>
        <source>Liste des destinataires :</source>
        <translation>Recipients:</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Ajouter</source>
        <translation>&lt;&lt; &amp;Add</translation>
    </message>
    <message>
        <source>&amp;Enlever &gt;&gt;</source>
        <translation>&amp;Remove &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>A&amp;nnuler</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Liste du groupe</source>
        <translation>Group members</translation>
    </message>
    <message>
        <source>Liste des destinataires</source>
        <translation>Recipients</translation>
    </message>
</context>
<context>
    <name>GroupsMenu</name>
    <message>
        <source>&amp;Nouveau groupe</source>
        <translation>&amp;New group</translation>
    </message>
    <message>
        <source>&amp;Modifier ce groupe</source>
        <translation>&amp;Edit this group</translation>
    </message>
    <message>
        <source>&amp;Supprimer ce groupe</source>
        <translation>&amp;Delete this group</translation>
    </message>
</context>
<context>
    <name>GroupsPage</name>
    <message>
        <source>&amp;Nouveau...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>&amp;Modifier...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>&amp;Supprimer</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Groups</translation>
    </message>
</context>
<context>
    <name>RecipientChecks</name>
    <message>
        <source>%1

Le texte compte %2 caractères ; %3 au plus peuvent être enregistrés.</source>
        <translation>%1

The text has %2 characters; at most %3 can be stored.</translation>
    </message>
    <message>
        <source>Ce destinataire n'est plus dans l'annuaire.</source>
        <translation>This recipient is no longer in the directory.</translation>
    </message>
</context>
<context>
    <name>RecipientDialog</name>
    <message>
        <source>Destinataire</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Last name:</translation>
    </message>
    <message>
        <source>Prénoms :</source>
        <translation>First names:</translation>
    </message>
    <message>
        <source>Numéro de portable :</source>
        <translation>Mobile number:</translation>
    </message>
    <message>
        <source>Adresse email (facultatif) :</source>
        <translation>E-mail address (optional):</translation>
    </message>
    <message>
        <source>Numéro de fax (facultatif) :</source>
        <translation>Fax number (optional):</translation>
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
    <name>RecipientSelectionDialog</name>
    <message>
        <source>Sélection du destinataire</source>
        <translation>Select a recipient</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Nouveau...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>&amp;Modifier...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>&amp;Supprimer</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Destinataires</source>
        <translation>Recipients</translation>
    </message>
</context>
<context>
    <name>ContactFiles</name>
    <message>
        <source>Tous les fichiers (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Carnets d&apos;adresses (*.vcf *.vcard *.csv *.txt)</source>
        <translation>Address books (*.vcf *.vcard *.csv *.txt)</translation>
    </message>
    <message>
        <source>Fiches vCard (*.vcf *.vcard)</source>
        <translation>vCard files (*.vcf *.vcard)</translation>
    </message>
    <message>
        <source>Fichiers CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Aucun numéro de téléphone.</source>
        <translation>No telephone number.</translation>
    </message>
    <message>
        <source>Ce fichier est vide.</source>
        <translation>This file is empty.</translation>
    </message>
    <message>
        <source>Ce fichier ne contient aucune fiche vCard.</source>
        <translation>This file holds no vCard.</translation>
    </message>
    <message>
        <source>Ce numéro est déjà dans l&apos;annuaire.</source>
        <translation>This number is already in the directory.</translation>
    </message>
    <message>
        <source>Ce numéro est déjà plus haut dans le fichier.</source>
        <translation>This number is already higher up in the file.</translation>
    </message>
    <message>
        <source>Date de l&apos;état final</source>
        <translation>Final state date</translation>
    </message>
    <message>
        <source>Destinataires ajoutés à l&apos;annuaire : %1.</source>
        <translation>Recipients added to the directory: %1.</translation>
    </message>
    <message>
        <source>Destinataires exportés : %1, dans le fichier %2.</source>
        <translation>Recipients exported: %1, into the file %2.</translation>
    </message>
    <message>
        <source>Exporter l&apos;annuaire</source>
        <translation>Export the directory</translation>
    </message>
    <message>
        <source>Exporter le journal</source>
        <translation>Export the journal</translation>
    </message>
    <message>
        <source>Importer des contacts</source>
        <translation>Import contacts</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier %1.</source>
        <translation>Cannot read the file %1.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier %1.</source>
        <translation>Cannot write the file %1.</translation>
    </message>
    <message>
        <source>L&apos;annuaire est plein.</source>
        <translation>The directory is full.</translation>
    </message>
    <message>
        <source>La fiche n&apos;est pas terminée : le fichier s&apos;arrête au milieu.</source>
        <translation>The card is not complete: the file ends in the middle of it.</translation>
    </message>
    <message>
        <source>La première ligne ne nomme aucune colonne connue (par exemple « Nom », « Prénom », « Portable », « Last Name », « Mobile Phone »).</source>
        <translation>The first line names no known column (for instance &quot;Nom&quot;, &quot;Prénom&quot;, &quot;Portable&quot;, &quot;Last Name&quot;, &quot;Mobile Phone&quot;).</translation>
    </message>
    <message>
        <source>Le caractère « %1 » ne peut pas être enregistré.</source>
        <translation>The character &quot;%1&quot; cannot be stored.</translation>
    </message>
    <message>
        <source>Le fichier %1 est trop grand (%2 Mo au plus).</source>
        <translation>The file %1 is too large (%2 MB at most).</translation>
    </message>
    <message>
        <source>Lignes du journal exportées : %1, dans le fichier %2.</source>
        <translation>Journal lines exported: %1, into the file %2.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Plusieurs numéros, dont aucun n&apos;est marqué comme portable.</source>
        <translation>Several numbers, none of them marked as a mobile.</translation>
    </message>
    <message>
        <source>Un guillemet ouvert à la ligne %1 n&apos;est jamais fermé.</source>
        <translation>A quote opened on line %1 is never closed.</translation>
    </message>
    <message>
        <source>annuaire.vcf</source>
        <translation>directory.vcf</translation>
    </message>
    <message>
        <source>journal.csv</source>
        <translation>journal.csv</translation>
    </message>
    <message>
        <source>État</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Adresse email</source>
        <translation>E-mail address</translation>
    </message>
    <message>
        <source>Numéro de fax</source>
        <translation>Fax number</translation>
    </message>
</context>
<context>
    <name>ImportPreviewDialog</name>
    <message>
        <source>Résumé de l&apos;import</source>
        <translation>Import summary</translation>
    </message>
    <message>
        <source>Contacts du fichier</source>
        <translation>Contacts of the file</translation>
    </message>
    <message>
        <source>&amp;Ajouter</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Ajouter à l&apos;annuaire</source>
        <translation>Add to the directory</translation>
    </message>
    <message>
        <source>A&amp;nnuler</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Ligne</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Motif</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>À ajouter</source>
        <translation>To add</translation>
    </message>
    <message>
        <source>Doublon</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Refusé</source>
        <translation>Refused</translation>
    </message>
    <message>
        <source>À ajouter : %1    Doublons : %2    Refusés : %3</source>
        <translation>To add: %1    Duplicates: %2    Refused: %3</translation>
    </message>
</context>
<context>
    <name>AddressBook</name>
    <message>
        <source>Aucun carnet d&apos;adresses à afficher : choisissez le dossier de ses fiches vCard dans « Paramètres ».</source>
        <translation>No address book to show: choose the folder of its vCard files in &quot;Settings&quot;.</translation>
    </message>
    <message>
        <source>Aucun dossier</source>
        <translation>No folder</translation>
    </message>
    <message>
        <source>%1 (dossier absent)</source>
        <translation>%1 (folder missing)</translation>
    </message>
</context>
</TS>
