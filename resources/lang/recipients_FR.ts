<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>DirectoryPage</name>
    <message>
        <source>&amp;Importer...</source>
        <translation>&amp;Importer...</translation>
    </message>
    <message>
        <source>&amp;Exporter...</source>
        <translation>&amp;Exporter...</translation>
    </message>
    <message>
        <source>Ajouter à l&apos;annuaire les contacts d&apos;un fichier vCard ou CSV</source>
        <translation>Ajouter à l&apos;annuaire les contacts d&apos;un fichier vCard ou CSV</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;annuaire dans un fichier vCard ou CSV</source>
        <translation>Enregistrer l&apos;annuaire dans un fichier vCard ou CSV</translation>
    </message>
    <message>
        <source>&amp;Afficher les données MS Outlook</source>
        <translation>&amp;Afficher les données MS Outlook</translation>
    </message>
    <message>
        <source>&amp;Nouveau...</source>
        <translation>&amp;Nouveau...</translation>
    </message>
    <message>
        <source>&amp;Modifier...</source>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>&amp;Supprimer</source>
        <translation>&amp;Supprimer</translation>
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
        <source>&lt;&lt; &amp;Ajouter</source>
        <translation>&lt;&lt; &amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Enlever &gt;&gt;</source>
        <translation>&amp;Enlever &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>A&amp;nnuler</source>
        <translation>A&amp;nnuler</translation>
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
        <source>&amp;Nouveau...</source>
        <translation>&amp;Nouveau...</translation>
    </message>
    <message>
        <source>&amp;Modifier...</source>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>&amp;Supprimer</source>
        <translation>&amp;Supprimer</translation>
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
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>RecipientSelectionDialog</name>
    <message>
        <source>Sélection du destinataire</source>
        <translation>Sélection du destinataire</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Nouveau...</source>
        <translation>&amp;Nouveau...</translation>
    </message>
    <message>
        <source>&amp;Modifier...</source>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>&amp;Supprimer</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Destinataires</source>
        <translation>Destinataires</translation>
    </message>
</context>
<context>
    <name>ContactFiles</name>
    <message>
        <source>Tous les fichiers (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Carnets d&apos;adresses (*.vcf *.vcard *.csv *.txt)</source>
        <translation>Carnets d&apos;adresses (*.vcf *.vcard *.csv *.txt)</translation>
    </message>
    <message>
        <source>Fiches vCard (*.vcf *.vcard)</source>
        <translation>Fiches vCard (*.vcf *.vcard)</translation>
    </message>
    <message>
        <source>Fichiers CSV (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Aucun numéro de téléphone.</source>
        <translation>Aucun numéro de téléphone.</translation>
    </message>
    <message>
        <source>Ce fichier est vide.</source>
        <translation>Ce fichier est vide.</translation>
    </message>
    <message>
        <source>Ce fichier ne contient aucune fiche vCard.</source>
        <translation>Ce fichier ne contient aucune fiche vCard.</translation>
    </message>
    <message>
        <source>Ce numéro est déjà dans l&apos;annuaire.</source>
        <translation>Ce numéro est déjà dans l&apos;annuaire.</translation>
    </message>
    <message>
        <source>Ce numéro est déjà plus haut dans le fichier.</source>
        <translation>Ce numéro est déjà plus haut dans le fichier.</translation>
    </message>
    <message>
        <source>Date de l&apos;état final</source>
        <translation>Date de l&apos;état final</translation>
    </message>
    <message>
        <source>Destinataires ajoutés à l&apos;annuaire : %1.</source>
        <translation>Destinataires ajoutés à l&apos;annuaire : %1.</translation>
    </message>
    <message>
        <source>Destinataires exportés : %1, dans le fichier %2.</source>
        <translation>Destinataires exportés : %1, dans le fichier %2.</translation>
    </message>
    <message>
        <source>Exporter l&apos;annuaire</source>
        <translation>Exporter l&apos;annuaire</translation>
    </message>
    <message>
        <source>Exporter le journal</source>
        <translation>Exporter le journal</translation>
    </message>
    <message>
        <source>Importer des contacts</source>
        <translation>Importer des contacts</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier %1.</source>
        <translation>Impossible de lire le fichier %1.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier %1.</source>
        <translation>Impossible d&apos;écrire le fichier %1.</translation>
    </message>
    <message>
        <source>L&apos;annuaire est plein.</source>
        <translation>L&apos;annuaire est plein.</translation>
    </message>
    <message>
        <source>La fiche n&apos;est pas terminée : le fichier s&apos;arrête au milieu.</source>
        <translation>La fiche n&apos;est pas terminée : le fichier s&apos;arrête au milieu.</translation>
    </message>
    <message>
        <source>La première ligne ne nomme aucune colonne connue (par exemple « Nom », « Prénom », « Portable », « Last Name », « Mobile Phone »).</source>
        <translation>La première ligne ne nomme aucune colonne connue (par exemple « Nom », « Prénom », « Portable », « Last Name », « Mobile Phone »).</translation>
    </message>
    <message>
        <source>Le caractère « %1 » ne peut pas être enregistré.</source>
        <translation>Le caractère « %1 » ne peut pas être enregistré.</translation>
    </message>
    <message>
        <source>Le fichier %1 est trop grand (%2 Mo au plus).</source>
        <translation>Le fichier %1 est trop grand (%2 Mo au plus).</translation>
    </message>
    <message>
        <source>Lignes du journal exportées : %1, dans le fichier %2.</source>
        <translation>Lignes du journal exportées : %1, dans le fichier %2.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Plusieurs numéros, dont aucun n&apos;est marqué comme portable.</source>
        <translation>Plusieurs numéros, dont aucun n&apos;est marqué comme portable.</translation>
    </message>
    <message>
        <source>Un guillemet ouvert à la ligne %1 n&apos;est jamais fermé.</source>
        <translation>Un guillemet ouvert à la ligne %1 n&apos;est jamais fermé.</translation>
    </message>
    <message>
        <source>annuaire.vcf</source>
        <translation>annuaire.vcf</translation>
    </message>
    <message>
        <source>journal.csv</source>
        <translation>journal.csv</translation>
    </message>
    <message>
        <source>État</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Adresse email</source>
        <translation>Adresse email</translation>
    </message>
    <message>
        <source>Numéro de fax</source>
        <translation>Numéro de fax</translation>
    </message>
</context>
<context>
    <name>ImportPreviewDialog</name>
    <message>
        <source>Résumé de l&apos;import</source>
        <translation>Résumé de l&apos;import</translation>
    </message>
    <message>
        <source>Contacts du fichier</source>
        <translation>Contacts du fichier</translation>
    </message>
    <message>
        <source>&amp;Ajouter</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Ajouter à l&apos;annuaire</source>
        <translation>Ajouter à l&apos;annuaire</translation>
    </message>
    <message>
        <source>A&amp;nnuler</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Ligne</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Motif</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>À ajouter</source>
        <translation>À ajouter</translation>
    </message>
    <message>
        <source>Doublon</source>
        <translation>Doublon</translation>
    </message>
    <message>
        <source>Refusé</source>
        <translation>Refusé</translation>
    </message>
    <message>
        <source>À ajouter : %1    Doublons : %2    Refusés : %3</source>
        <translation>À ajouter : %1    Doublons : %2    Refusés : %3</translation>
    </message>
</context>
<context>
    <name>AddressBook</name>
    <message>
        <source>Aucun carnet d&apos;adresses à afficher : choisissez le dossier de ses fiches vCard dans « Paramètres ».</source>
        <translation>Aucun carnet d&apos;adresses à afficher : choisissez le dossier de ses fiches vCard dans « Paramètres ».</translation>
    </message>
    <message>
        <source>Aucun dossier</source>
        <translation>Aucun dossier</translation>
    </message>
    <message>
        <source>%1 (dossier absent)</source>
        <translation>%1 (dossier absent)</translation>
    </message>
</context>
</TS>
