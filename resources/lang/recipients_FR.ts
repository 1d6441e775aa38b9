<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>DirectoryPage</name>
    <message>
        <source>Afficher les données MS Outlook</source>
        <translation>Afficher les données MS Outlook</translation>
    </message>
    <message>
        <source>Nouveau...</source>
        <translation>Nouveau...</translation>
    </message>
    <message>
        <source>Modifier...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Annuaire</source>
        <translation>Annuaire</translation>
    </message>
</context>
<context>
    <name>GroupEditorDialog</name>
    <message>
        <source>Gestion des groupes</source>
        <translation>Gestion des groupes</translation>
    </message>
    <message>
        <source>Nom du groupe :</source>
        <translation>Nom du groupe :</translation>
    </message>
    <message>
        <source>Liste du groupe :</source>
        <translation>Liste du groupe :</translation>
    </message>
    <message>
        <source>Liste des destinataires :</source>
        <translation>Liste des destinataires :</translation>
    </message>
    <message>
        <source>&lt;&lt; Ajouter</source>
        <translation>&lt;&lt; Ajouter</translation>
    </message>
    <message>
        <source>Enlever &gt;&gt;</source>
        <translation>Enlever &gt;&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Liste du groupe</source>
        <translation>Liste du groupe</translation>
    </message>
    <message>
        <source>Liste des destinataires</source>
        <translation>Liste des destinataires</translation>
    </message>
</context>
<context>
    <name>GroupsMenu</name>
    <message>
        <source>&amp;Nouveau groupe</source>
        <translation>&amp;Nouveau groupe</translation>
    </message>
    <message>
        <source>&amp;Modifier ce groupe</source>
        <translation>&amp;Modifier ce groupe</translation>
    </message>
    <message>
        <source>&amp;Supprimer ce groupe</source>
        <translation>&amp;Supprimer ce groupe</translation>
    </message>
</context>
<context>
    <name>GroupsPage</name>
    <message>
        <source>Nouveau...</source>
        <translation>Nouveau...</translation>
    </message>
    <message>
        <source>Modifier...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Groupes</translation>
    </message>
</context>
<context>
    <name>RecipientChecks</name>
    <message>
        <source>%1

Le texte compte %2 caractères ; %3 au plus peuvent être enregistrés.</source>
        <translation>%1

Le texte compte %2 caractères ; %3 au plus peuvent être enregistrés.</translation>
    </message>
    <message>
        <source>Ce destinataire n'est plus dans l'annuaire.</source>
        <translation>Ce destinataire n'est plus dans l'annuaire.</translation>
    </message>
</context>
<context>
    <name>RecipientDialog</name>
    <message>
        <source>Destinataire</source>
        <translation>Destinataire</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Prénoms :</source>
        <translation>Prénoms :</translation>
    </message>
    <message>
        <source>Numéro de portable :</source>
        <translation>Numéro de portable :</translation>
    </message>
    <message>
        <source>Adresse email (facultatif) :</source>
        <translation>Adresse email (facultatif) :</translation>
    </message>
    <message>
        <source>Numéro de fax (facultatif) :</source>
        <translation>Numéro de fax (facultatif) :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>RecipientSelectionDialog</name>
    <message>
        <source>Sélection du destinataire</source>
        <translation>Sélection du destinataire</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Nouveau...</source>
        <translation>Nouveau...</translation>
    </message>
    <message>
        <source>Modifier...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Destinataires</source>
        <translation>Destinataires</translation>
    </message>
</context>
</TS>
