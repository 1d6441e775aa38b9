<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>SettingsPage</name>
    <message>
        <source>Carnet d&apos;adresses du bureau (fiches vCard)</source>
        <translation>Desktop address book (vCard files)</translation>
    </message>
    <message>
        <source>Dossier du carnet d&apos;adresses</source>
        <translation>Address book folder</translation>
    </message>
    <message>
        <source>&amp;Dossier...</source>
        <translation>&amp;Folder...</translation>
    </message>
    <message>
        <source>Choisir le dossier du carnet d&apos;adresses</source>
        <translation>Choose the address book folder</translation>
    </message>
    <message>
        <source>Aucu&amp;n</source>
        <translation>&amp;None</translation>
    </message>
    <message>
        <source>Ne lire aucun carnet d&apos;adresses</source>
        <translation>Read no address book</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Compte utilisateur :</source>
        <translation>User account:</translation>
    </message>
    <message>
        <source>Identifiant utilisateur :</source>
        <translation>User ID:</translation>
    </message>
    <message>
        <source>M&amp;odifier</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Derniers crédits connus :</source>
        <translation>Last known credits:</translation>
    </message>
    <message>
        <source>Rec&amp;harger...</source>
        <translation>Top &amp;up...</translation>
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
        <source>Adr. email :</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Signature :</source>
        <translation>Signature:</translation>
    </message>
    <message>
        <source>&amp;Afficher les données MS Outlook</source>
        <translation>Show MS &amp;Outlook data</translation>
    </message>
    <message>
        <source>Téléphone portable :</source>
        <translation>Mobile phone:</translation>
    </message>
    <message>
        <source>Numéro :</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>Pays :</source>
        <translation>Country:</translation>
    </message>
    <message>
        <source>Code pays :</source>
        <translation>Country code:</translation>
    </message>
    <message>
        <source>Réseau de transport :</source>
        <translation>Transport network:</translation>
    </message>
    <message>
        <source>Modem (&amp;Télétel)</source>
        <translation>Modem (&amp;Teletel)</translation>
    </message>
    <message>
        <source>&amp;Internet</source>
        <translation>&amp;Internet</translation>
    </message>
    <message>
        <source>Modem :</source>
        <translation>Modem:</translation>
    </message>
    <message>
        <source>Préfixe de sortie :</source>
        <translation>Outside line prefix:</translation>
    </message>
    <message>
        <source>Mode compatible &amp;proxy</source>
        <translation>&amp;Proxy-compatible mode</translation>
    </message>
    <message>
        <source>Notifications du bureau :</source>
        <translation>Desktop notifications:</translation>
    </message>
    <message>
        <source>Si&amp;gnaler les messages reçus ou en échec</source>
        <translation>Tell me of &amp;delivered or failed messages</translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Restaurer</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>Modi&amp;fier</source>
        <translation>Chan&amp;ge</translation>
    </message>
</context>
<context>
    <name>IdentificationDialog</name>
    <message>
        <source>Identification</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Indiquez le nom du compte à utiliser :</source>
        <translation>Enter the name of the account to use:</translation>
    </message>
    <message>
        <source>Mot de passe de ce compte :</source>
        <translation>Password of this account:</translation>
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
    <name>RuntimeUpdate</name>
    <message>
        <source>Erreur pendant la mise à jour des fichiers :</source>
        <translation>Error while updating the files:</translation>
    </message>
    <message>
        <source>Les fichiers de configuration n&apos;ont pas pu être mis à jour. Veuillez réessayer ultérieurement.</source>
        <translation>The configuration files could not be brought up to date. Please try again later.</translation>
    </message>
</context>
<context>
    <name>AddressBookBox</name>
</context>
</TS>
