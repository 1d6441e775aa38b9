<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AboutBox</name>
    <message>
        <source>A propos de %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>Envoi de SMS par la passerelle ORVEL.</source>
        <translation>SMS sending through the ORVEL gateway.</translation>
    </message>
</context>
<context>
    <name>AccountDialog</name>
    <message>
        <source>Compte client</source>
        <translation>Customer account</translation>
    </message>
    <message>
        <source>Si vous avez déjà un compte utilisateur, cliquez sur le bouton 'Annuler', puis allez dans le dossier 'Paramètres' pour entrer votre identifiant.</source>
        <translation>If you already have a user account, click the 'Cancel' button, then go to the 'Settings' folder to enter your user ID.</translation>
    </message>
    <message>
        <source>Indiquez vos coordonnées :</source>
        <translation>Enter your details:</translation>
    </message>
    <message>
        <source>Indiquez l'identifiant désiré pour votre compte utilisateur :</source>
        <translation>Enter the user ID you would like for your account:</translation>
    </message>
    <message>
        <source>(ex : jdupont)</source>
        <translation>(e.g. jsmith)</translation>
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
        <source>Adresse email :</source>
        <translation>E-mail address:</translation>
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
        <source>Facultatif : si vous avez un code promotionnel, indiquez-le ici :</source>
        <translation>Optional: if you have a promotional code, enter it here:</translation>
    </message>
    <message>
        <source>&amp;Créer mon compte</source>
        <translation>C&amp;reate my account</translation>
    </message>
    <message>
        <source>Activation :</source>
        <translation>Activation:</translation>
    </message>
    <message>
        <source>Entrez le mot de passe qui vous a été envoyé par SMS :</source>
        <translation>Enter the password you received by SMS:</translation>
    </message>
    <message>
        <source>&amp;Activer</source>
        <translation>&amp;Activate</translation>
    </message>
    <message>
        <source>&amp;Me renvoyer mon mot de passe sur mon téléphone portable</source>
        <translation>&amp;Send my password to my mobile phone again</translation>
    </message>
    <message>
        <source>A&amp;nnuler</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>CreationModeDialog</name>
    <message>
        <source>Mode de création</source>
        <translation>Creation mode</translation>
    </message>
    <message>
        <source>Vous pouvez créer votre compte soit par Internet, soit par modem (réseau Télétel).</source>
        <translation>You can create your account either over the Internet or by modem (Télétel network).</translation>
    </message>
    <message>
        <source>Lors de l'envoi de SMS, vous pourrez aussi utiliser soit le réseau Internet, soit votre modem :</source>
        <translation>When sending SMS, you can also use either the Internet or your modem:</translation>
    </message>
    <message>
        <source>- par modem, le programme utilisant un service Télétel, les frais de communication seront directement imputés sur la ligne téléphonique utilisée. Vous n'avez aucun prépaiement à faire et l'envoi de SMS est immédiat et illimité.</source>
        <translation>- by modem, as the program uses a Télétel service, the call charges go directly on the telephone line used. There is nothing to pay in advance and sending SMS is immediate and unlimited.</translation>
    </message>
    <message>
        <source>- par Internet, vous pourrez créditer et recharger votre compte par CB, SMS, Minitel ou Audiotel. A l'ouverture du compte, vous disposez de crédits offerts gratuitement. </source>
        <translation>- over the Internet, you can credit and top up your account by credit card, SMS, Minitel or Audiotel. When the account is opened, you get free credits. </translation>
    </message>
    <message>
        <source>Réseau de transport :</source>
        <translation>Transport network:</translation>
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
        <translation>Modem:</translation>
    </message>
    <message>
        <source>Préfixe de sortie :</source>
        <translation>Outside line prefix:</translation>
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
    <name>MainMenu</name>
    <message>
        <source>&amp;Compte</source>
        <translation>&amp;Account</translation>
    </message>
    <message>
        <source>Créer un nouveau compte</source>
        <translation>Create a new account</translation>
    </message>
    <message>
        <source>Activer le compte</source>
        <translation>Activate the account</translation>
    </message>
    <message>
        <source>Recharger mon compte sur Internet...</source>
        <translation>Top up my account on the Internet...</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Langue</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Aide de Ondapost...</source>
        <translation>Ondapost help...</translation>
    </message>
    <message>
        <source>&amp;A propos de ondapost...</source>
        <translation>&amp;About ondapost...</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Oui</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Non</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>FieldEdit</name>
    <message>
        <source>Un numéro peut compter %1 caractères au plus, espaces, points et tirets non compris.</source>
        <translation>A number may hold at most %1 characters, not counting spaces, dots and dashes.</translation>
    </message>
    <message>
        <source>Ce champ peut contenir %1 caractères au plus.</source>
        <translation>This field may hold at most %1 characters.</translation>
    </message>
    <message>
        <source>Le caractère « %1 » n'a pas été ajouté.</source>
        <translation>The character “%1” was not added.</translation>
    </message>
    <message>
        <source>Le texte collé n'a pas été ajouté.</source>
        <translation>The pasted text was not added.</translation>
    </message>
    <message>
        <source>Seul le début du texte collé a été ajouté. Caractères laissés de côté : %1 sur %2.</source>
        <translation>Only the beginning of the pasted text was added. Characters left out: %1 of %2.</translation>
    </message>
    <message>
        <source>Le caractère « %1 » ne peut pas être envoyé par SMS : il n'a pas été accepté.</source>
        <translation>The character “%1” cannot be sent by SMS: it was not accepted.</translation>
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
        <translation>Advert</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>A</source>
        <comment>accelerator letter of the status bar&apos;s cancel button</comment>
        <translation>C</translation>
    </message>
</context>
</TS>
