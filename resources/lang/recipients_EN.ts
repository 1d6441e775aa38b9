<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>DirectoryPage</name>
    <message>
        <source>Afficher les données MS Outlook</source>
        <translation>Show MS Outlook data</translation>
    </message>
    <message>
        <source>Nouveau...</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>Modifier...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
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
        <source>&lt;&lt; Ajouter</source>
        <translation>&lt;&lt; Add</translation>
    </message>
    <message>
        <source>Enlever &gt;&gt;</source>
        <translation>Remove &gt;&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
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
        <source>Nouveau...</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>Modifier...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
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
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RecipientSelectionDialog</name>
    <message>
        <source>Sélection du destinataire</source>
        <translation>Select a recipient</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nouveau...</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>Modifier...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Destinataires</source>
        <translation>Recipients</translation>
    </message>
</context>
</TS>
