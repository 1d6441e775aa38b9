<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>AboutBox</name>
    <message>
        <source>A propos de %1</source>
        <translation>A propos de %1</translation>
    </message>
    <message>
        <source>Envoi de SMS par la passerelle ORVEL.</source>
        <translation>Envoi de SMS par la passerelle ORVEL.</translation>
    </message>
</context>
<context>
    <name>AccountDialog</name>
    <message>
        <source>Compte client</source>
        <translation>Compte client</translation>
    </message>
    <message>
        <source>Si vous avez déjà un compte utilisateur, cliquez sur le bouton 'Annuler', puis allez dans le dossier 'Paramètres' pour entrer votre identifiant.</source>
        <translation>Si vous avez déjà un compte utilisateur, cliquez sur le bouton 'Annuler', puis allez dans le dossier 'Paramètres' pour entrer votre identifiant.</translation>
    </message>
    <message>
        <source>Indiquez vos coordonnées :</source>
        <translation>Indiquez vos coordonnées :</translation>
    </message>
    <message>
        <source>Indiquez l'identifiant désiré pour votre compte utilisateur :</source>
        <translation>Indiquez l'identifiant désiré pour votre compte utilisateur :</translation>
    </message>
    <message>
        <source>(ex : jdupont)</source>
        <translation>(ex : jdupont)</translation>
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
        <source>Adresse email :</source>
        <translation>Adresse email :</translation>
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
        <source>Facultatif : si vous avez un code promotionnel, indiquez-le ici :</source>
        <translation>Facultatif : si vous avez un code promotionnel, indiquez-le ici :</translation>
    </message>
    <message>
        <source>&amp;Créer mon compte</source>
        <translation>&amp;Créer mon compte</translation>
    </message>
    <message>
        <source>Activation :</source>
        <translation>Activation :</translation>
    </message>
    <message>
        <source>Entrez le mot de passe qui vous a été envoyé par SMS :</source>
        <translation>Entrez le mot de passe qui vous a été envoyé par SMS :</translation>
    </message>
    <message>
        <source>&amp;Activer</source>
        <translation>&amp;Activer</translation>
    </message>
    <message>
        <source>&amp;Me renvoyer mon mot de passe sur mon téléphone portable</source>
        <translation>&amp;Me renvoyer mon mot de passe sur mon téléphone portable</translation>
    </message>
    <message>
        <source>A&amp;nnuler</source>
        <translation>A&amp;nnuler</translation>
    </message>
</context>
<context>
    <name>CreationModeDialog</name>
    <message>
        <source>Mode de création</source>
        <translation>Mode de création</translation>
    </message>
    <message>
        <source>Vous pouvez créer votre compte soit par Internet, soit par modem (réseau Télétel).</source>
        <translation>Vous pouvez créer votre compte soit par Internet, soit par modem (réseau Télétel).</translation>
    </message>
    <message>
        <source>Lors de l'envoi de SMS, vous pourrez aussi utiliser soit le réseau Internet, soit votre modem :</source>
        <translation>Lors de l'envoi de SMS, vous pourrez aussi utiliser soit le réseau Internet, soit votre modem :</translation>
    </message>
    <message>
        <source>- par modem, le programme utilisant un service Télétel, les frais de communication seront directement imputés sur la ligne téléphonique utilisée. Vous n'avez aucun prépaiement à faire et l'envoi de SMS est immédiat et illimité.</source>
        <translation>- par modem, le programme utilisant un service Télétel, les frais de communication seront directement imputés sur la ligne téléphonique utilisée. Vous n'avez aucun prépaiement à faire et l'envoi de SMS est immédiat et illimité.</translation>
    </message>
    <message>
        <source>- par Internet, vous pourrez créditer et recharger votre compte par CB, SMS, Minitel ou Audiotel. A l'ouverture du compte, vous disposez de crédits offerts gratuitement. </source>
        <translation>- par Internet, vous pourrez créditer et recharger votre compte par CB, SMS, Minitel ou Audiotel. A l'ouverture du compte, vous disposez de crédits offerts gratuitement. </translation>
    </message>
    <message>
        <source>Réseau de transport :</source>
        <translation>Réseau de transport :</translation>
    </message>
    <message>
        <source>&amp;Internet</source>
        <translation>&amp;Internet</translation>
    </message>
    <message>
        <source>&amp;Télétel (modem)</source>
        <translation>&amp;Télétel (modem)</translation>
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
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;Compte</source>
        <translation>&amp;Compte</translation>
    </message>
    <message>
        <source>Créer un nouveau compte</source>
        <translation>Créer un nouveau compte</translation>
    </message>
    <message>
        <source>Activer le compte</source>
        <translation>Activer le compte</translation>
    </message>
    <message>
        <source>Recharger mon compte sur Internet...</source>
        <translation>Recharger mon compte sur Internet...</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Langue</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>Aide de Ondapost...</source>
        <translation>Aide de Ondapost...</translation>
    </message>
    <message>
        <source>&amp;A propos de ondapost...</source>
        <translation>&amp;A propos de ondapost...</translation>
    </message>
</context>
<context>
    <name>WidgetPerson</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Oui</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;Non</source>
        <translation>&amp;Non</translation>
    </message>
</context>
<context>
    <name>FieldEdit</name>
    <message>
        <source>Un numéro peut compter %1 caractères au plus, espaces, points et tirets non compris.</source>
        <translation>Un numéro peut compter %1 caractères au plus, espaces, points et tirets non compris.</translation>
    </message>
    <message>
        <source>Ce champ peut contenir %1 caractères au plus.</source>
        <translation>Ce champ peut contenir %1 caractères au plus.</translation>
    </message>
    <message>
        <source>Le caractère « %1 » n'a pas été ajouté.</source>
        <translation>Le caractère « %1 » n'a pas été ajouté.</translation>
    </message>
    <message>
        <source>Le texte collé n'a pas été ajouté.</source>
        <translation>Le texte collé n'a pas été ajouté.</translation>
    </message>
    <message>
        <source>Seul le début du texte collé a été ajouté. Caractères laissés de côté : %1 sur %2.</source>
        <translation>Seul le début du texte collé a été ajouté. Caractères laissés de côté : %1 sur %2.</translation>
    </message>
    <message>
        <source>Le caractère « %1 » ne peut pas être envoyé par SMS : il n'a pas été accepté.</source>
        <translation>Le caractère « %1 » ne peut pas être envoyé par SMS : il n'a pas été accepté.</translation>
    </message>
</context>
<context>
    <name>NavigationTree</name>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
</context>
<context>
    <name>BannerRow</name>
    <message>
        <source>Publicité</source>
        <translation>Publicité</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>A</source>
        <comment>accelerator letter of the status bar&apos;s cancel button</comment>
        <translation>A</translation>
    </message>
</context>
</TS>
