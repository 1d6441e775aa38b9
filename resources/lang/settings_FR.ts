<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>SettingsPage</name>
    <message>
        <source>Carnet d&apos;adresses du bureau (fiches vCard)</source>
        <translation>Carnet d&apos;adresses du bureau (fiches vCard)</translation>
    </message>
    <message>
        <source>Dossier du carnet d&apos;adresses</source>
        <translation>Dossier du carnet d&apos;adresses</translation>
    </message>
    <message>
        <source>&amp;Dossier...</source>
        <translation>&amp;Dossier...</translation>
    </message>
    <message>
        <source>Choisir le dossier du carnet d&apos;adresses</source>
        <translation>Choisir le dossier du carnet d&apos;adresses</translation>
    </message>
    <message>
        <source>Aucu&amp;n</source>
        <translation>Aucu&amp;n</translation>
    </message>
    <message>
        <source>Ne lire aucun carnet d&apos;adresses</source>
        <translation>Ne lire aucun carnet d&apos;adresses</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Compte utilisateur :</source>
        <translation>Compte utilisateur :</translation>
    </message>
    <message>
        <source>Identifiant utilisateur :</source>
        <translation>Identifiant utilisateur :</translation>
    </message>
    <message>
        <source>M&amp;odifier</source>
        <translation>M&amp;odifier</translation>
    </message>
    <message>
        <source>Derniers crédits connus :</source>
        <translation>Derniers crédits connus :</translation>
    </message>
    <message>
        <source>Rec&amp;harger...</source>
        <translation>Rec&amp;harger...</translation>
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
        <source>Adr. email :</source>
        <translation>Adr. email :</translation>
    </message>
    <message>
        <source>Signature :</source>
        <translation>Signature :</translation>
    </message>
    <message>
        <source>&amp;Afficher les données MS Outlook</source>
        <translation>&amp;Afficher les données MS Outlook</translation>
    </message>
    <message>
        <source>Téléphone portable :</source>
        <translation>Téléphone portable :</translation>
    </message>
    <message>
        <source>Numéro :</source>
        <translation>Numéro :</translation>
    </message>
    <message>
        <source>Pays :</source>
        <translation>Pays :</translation>
    </message>
    <message>
        <source>Code pays :</source>
        <translation>Code pays :</translation>
    </message>
    <message>
        <source>Réseau de transport :</source>
        <translation>Réseau de transport :</translation>
    </message>
    <message>
        <source>Modem (&amp;Télétel)</source>
        <translation>Modem (&amp;Télétel)</translation>
    </message>
    <message>
        <source>&amp;Internet</source>
        <translation>&amp;Internet</translation>
    </message>
    <message>
        <source>Modem :</source>
        <translation>Modem :</translation>
    </message>
    <message>
        <source>Préfixe de sortie :</source>
        <translation>Préfixe de sortie :</translation>
    </message>
    <message>
        <source>Mode compatible &amp;proxy</source>
        <translation>Mode compatible &amp;proxy</translation>
    </message>
    <message>
        <source>Notifications du bureau :</source>
        <translation>Notifications du bureau :</translation>
    </message>
    <message>
        <source>Si&amp;gnaler les messages reçus ou en échec</source>
        <translation>Si&amp;gnaler les messages reçus ou en échec</translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Restaurer</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>Modi&amp;fier</source>
        <translation>Modi&amp;fier</translation>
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
        <translation>Indiquez le nom du compte à utiliser :</translation>
    </message>
    <message>
        <source>Mot de passe de ce compte :</source>
        <translation>Mot de passe de ce compte :</translation>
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
    <name>RuntimeUpdate</name>
    <message>
        <source>Erreur pendant la mise à jour des fichiers :</source>
        <translation>Erreur pendant la mise à jour des fichiers :</translation>
    </message>
    <message>
        <source>Les fichiers de configuration n&apos;ont pas pu être mis à jour. Veuillez réessayer ultérieurement.</source>
        <translation>Les fichiers de configuration n&apos;ont pas pu être mis à jour. Veuillez réessayer ultérieurement.</translation>
    </message>
</context>
<context>
    <name>AddressBookBox</name>
</context>
</TS>
