<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
<!-- The string table: source = the built-in French text, comment = the string id. -->
<context>
    <name>Strings</name>
    <message>
        <source>Passerelle SMS inaccessible</source>
        <comment>130</comment>
        <translation>SMS gateway unreachable</translation>
    </message>
    <message>
        <source>Numéro en liste rouge</source>
        <comment>131</comment>
        <translation>Number on the red list</translation>
    </message>
    <message>
        <source>Numéro en liste noire</source>
        <comment>132</comment>
        <translation>Number on the black list</translation>
    </message>
    <message>
        <source>Interface Fax non initialisée</source>
        <comment>133</comment>
        <translation>Fax interface not initialised</translation>
    </message>
    <message>
        <source>La liste rouge est pleine</source>
        <comment>134</comment>
        <translation>The red list is full</translation>
    </message>
    <message>
        <source>La liste noire est pleine</source>
        <comment>135</comment>
        <translation>The black list is full</translation>
    </message>
    <message>
        <source>Ce numéro n&apos;est pas utilisé</source>
        <comment>136</comment>
        <translation>This number is not in use</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas un numéro de fax</source>
        <comment>137</comment>
        <translation>This is not a fax number</translation>
    </message>
    <message>
        <source>Erreur ou abandon hôte</source>
        <comment>138</comment>
        <translation>Host error or abort</translation>
    </message>
    <message>
        <source>Erreur interne</source>
        <comment>139</comment>
        <translation>Internal error</translation>
    </message>
    <message>
        <source>Le message a atteint sa date d&apos;expiration</source>
        <comment>140</comment>
        <translation>The message has reached its expiry date</translation>
    </message>
    <message>
        <source>Opération interdite</source>
        <comment>141</comment>
        <translation>Operation not allowed</translation>
    </message>
    <message>
        <source>Message supprimé par un opérateur</source>
        <comment>142</comment>
        <translation>Message deleted by an operator</translation>
    </message>
    <message>
        <source>ATTENTION !

Si vous modifiez votre numéro de portable (ou le pays correspondant), votre mot de passe actuel sera désactivé.
Un nouveau mot de passe vous sera attribué et envoyé sur votre nouveau numéro.

Vous aurez IMPERATIVEMENT besoin de ce nouveau mot de passe pour réactiver votre compte.
Vous devez donc avoir réellement accès au portable du nouveau numéro pour le recevoir.

Voulez-vous vraiment modifier votre numéro de portable ?</source>
        <comment>144</comment>
        <translation>WARNING!

If you change your mobile number (or its country), your current password will be deactivated.
A new password will be assigned to you and sent to your new number.

You will ABSOLUTELY need this new password to reactivate your account.
You must therefore really have access to the mobile phone of the new number to receive it.

Do you really want to change your mobile number?</translation>
    </message>
    <message>
        <source>Ondapost-PC</source>
        <comment>57344</comment>
        <translation>Ondapost-PC</translation>
    </message>
    <message>
        <source>Version</source>
        <comment>61216</comment>
        <translation>Version</translation>
    </message>
    <message>
        <source>Message envoyé avec succés à la passerelle SMS !

Consultez le journal d&apos;émission pour suivre l&apos;acheminement du message.</source>
        <comment>61217</comment>
        <translation>Message successfully sent to the SMS gateway!

See the send log to follow the delivery of the message.</translation>
    </message>
    <message>
        <source>Envoi de SMS</source>
        <comment>61218</comment>
        <translation>Send SMS</translation>
    </message>
    <message>
        <source>Journal d&apos;émission</source>
        <comment>61219</comment>
        <translation>Send log</translation>
    </message>
    <message>
        <source>Annuaire</source>
        <comment>61220</comment>
        <translation>Directory</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <comment>61221</comment>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Destination</source>
        <comment>61223</comment>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Date/Heure</source>
        <comment>61224</comment>
        <translation>Date/Time</translation>
    </message>
    <message>
        <source>Coût (crédits)</source>
        <comment>61225</comment>
        <translation>Cost (credits)</translation>
    </message>
    <message>
        <source>SMS transmis</source>
        <comment>61226</comment>
        <translation>SMS sent</translation>
    </message>
    <message>
        <source>Pour terminer la configuration de votre programme, nous allons vous demander, &#xd;
dans la fenêtre suivante, quelques informations indispensables à l&apos;envoi de SMS.</source>
        <comment>61227</comment>
        <translation>To complete the setup of your program, we will now ask you, &#xd;
in the next window, for a few details needed to send SMS.</translation>
    </message>
    <message>
        <source>Félicitations !&#xd;
Votre compte a bien été créé.  D&apos;ici quelques secondes, vous recevrez votre mot de passe sur votre portable.&#xd;
Afin de garantir la sécurité de votre compte, vous devez maintenant l&apos;activer, en saisissant le mot de passe qui vous a été envoyé.</source>
        <comment>61228</comment>
        <translation>Congratulations!&#xd;
Your account has been created.  Within a few seconds, you will receive your password on your mobile phone.&#xd;
To keep your account secure, you must now activate it by entering the password that was sent to you.</translation>
    </message>
    <message>
        <source>Vous devez activer votre compte avant de pouvoir envoyer des SMS.&#xd;
Pour activer votre compte, allez dans le menu &quot;Compte |  Activer le compte&quot;.</source>
        <comment>61231</comment>
        <translation>You must activate your account before you can send SMS.&#xd;
To activate your account, use the menu &quot;Account |  Activate the account&quot;.</translation>
    </message>
    <message>
        <source>Le nom est incorrect.</source>
        <comment>61232</comment>
        <translation>The last name is not valid.</translation>
    </message>
    <message>
        <source>Le prénom est incorrect.</source>
        <comment>61233</comment>
        <translation>The first name is not valid.</translation>
    </message>
    <message>
        <source>Adresse email incorrecte.</source>
        <comment>61234</comment>
        <translation>Invalid e-mail address.</translation>
    </message>
    <message>
        <source>Compte utitlisateur incorrect.</source>
        <comment>61235</comment>
        <translation>Invalid user account.</translation>
    </message>
    <message>
        <source>Numéro de portable incorrect.</source>
        <comment>61236</comment>
        <translation>Invalid mobile number.</translation>
    </message>
    <message>
        <source>Un compte client est indispensable pour envoyer des SMS.&#xd;
&#xd;
Si vous en avez déjà un, merci d&apos;en indiquer l&apos;identifiant dans le dossier &quot;Paramètres&quot;, &#xd;
ou bien si vous n&apos;en avez pas encore, merci d&apos;en créer un dans le menu &quot;Compte | Créer un nouveau compte&quot;.</source>
        <comment>61237</comment>
        <translation>A customer account is required to send SMS.&#xd;
&#xd;
If you already have one, please enter its identifier in the &quot;Settings&quot; folder, &#xd;
or if you do not have one yet, please create one with the menu &quot;Account | Create a new account&quot;.</translation>
    </message>
    <message>
        <source>Un compte client est indispensable pour envoyer des SMS.</source>
        <comment>61238</comment>
        <translation>A customer account is required to send SMS.</translation>
    </message>
    <message>
        <source>La création du compte a échoué !</source>
        <comment>61239</comment>
        <translation>The account could not be created!</translation>
    </message>
    <message>
        <source>Erreur d&apos;identification : compte utilisateur ou mot de passe incorrect.</source>
        <comment>61240</comment>
        <translation>Identification error: wrong user account or password.</translation>
    </message>
    <message>
        <source>Impossible de créer le fichier d&apos;annuaire.</source>
        <comment>61241</comment>
        <translation>The directory file cannot be created.</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier d&apos;annuaire. Vérifiez qu&apos;il n&apos;a pas été supprimé ou qu&apos;il n&apos;est pas déjà utilisé par un autre programme.</source>
        <comment>61242</comment>
        <translation>The directory file cannot be opened. Check that it has not been deleted and that no other program is using it.</translation>
    </message>
    <message>
        <source>Nom</source>
        <comment>61243</comment>
        <translation>Last name</translation>
    </message>
    <message>
        <source>N° de portable</source>
        <comment>61244</comment>
        <translation>Mobile no.</translation>
    </message>
    <message>
        <source>Prénom</source>
        <comment>61245</comment>
        <translation>First name</translation>
    </message>
    <message>
        <source>Voulez-vous supprimer de l&apos;annuaire le destinataire sélectionné ?</source>
        <comment>61246</comment>
        <translation>Do you want to delete the selected recipient from the directory?</translation>
    </message>
    <message>
        <source>Numéro de fax incorrect.</source>
        <comment>61247</comment>
        <translation>Invalid fax number.</translation>
    </message>
    <message>
        <source>Erreur d&apos;envoi du SMS aux numéros suivants :

</source>
        <comment>61251</comment>
        <translation>The SMS could not be sent to the following numbers:

</translation>
    </message>
    <message>
        <source>Votre message est vide !</source>
        <comment>61252</comment>
        <translation>Your message is empty!</translation>
    </message>
    <message>
        <source>Erreur d&apos;ouverture du journal d&apos;émission..</source>
        <comment>61253</comment>
        <translation>The send log could not be opened..</translation>
    </message>
    <message>
        <source>Code de pays inconnu ou pays non supporté.</source>
        <comment>61254</comment>
        <translation>Unknown country code or country not supported.</translation>
    </message>
    <message>
        <source>Le nom du groupe est incorrect.</source>
        <comment>61257</comment>
        <translation>The group name is not valid.</translation>
    </message>
    <message>
        <source>Ce groupe est vide !&#xd;
Vous devez indiquer la liste des destinataires à ajouter au groupe.</source>
        <comment>61258</comment>
        <translation>This group is empty!&#xd;
You must give the list of recipients to add to the group.</translation>
    </message>
    <message>
        <source>Impossible de renommer ce groupe avec ce nouveau nom. &#xd;
Vérifiez qu&apos;il n&apos;existe pas déjà un autre groupe avec ce nom.</source>
        <comment>61259</comment>
        <translation>This group cannot be renamed to the new name. &#xd;
Check that no other group already has this name.</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier du groupe.</source>
        <comment>61260</comment>
        <translation>The group file cannot be opened.</translation>
    </message>
    <message>
        <source>Il n&apos;y a aucun groupe de ce nom.  Sélectionnez le groupe à modifier dans la liste, puis réessayez.</source>
        <comment>61261</comment>
        <translation>There is no group with this name.  Select the group to change in the list, then try again.</translation>
    </message>
    <message>
        <source>TOUS LES DESTINATAIRES</source>
        <comment>61262</comment>
        <translation>ALL RECIPIENTS</translation>
    </message>
    <message>
        <source>La suppression du groupe a echoué.</source>
        <comment>61263</comment>
        <translation>The group could not be deleted.</translation>
    </message>
    <message>
        <source>Voulez-vous supprimer le groupe sélectionné ?</source>
        <comment>61264</comment>
        <translation>Do you want to delete the selected group?</translation>
    </message>
    <message>
        <source>Numéro ou nom de groupe incorrect.</source>
        <comment>61266</comment>
        <translation>Invalid number or group name.</translation>
    </message>
    <message>
        <source>message(s) envoyé(s) à la passerelle SMS.

Consultez le journal d&apos;émission pour plus d&apos;informations.</source>
        <comment>61267</comment>
        <translation>message(s) sent to the SMS gateway.

See the send log for more information.</translation>
    </message>
    <message>
        <source>Bien reçu par le destinataire le</source>
        <comment>61268</comment>
        <translation>Received by the recipient on</translation>
    </message>
    <message>
        <source>Envoyé à la passerelle ORVEL</source>
        <comment>61269</comment>
        <translation>Sent to the ORVEL gateway</translation>
    </message>
    <message>
        <source>Erreur : réessayera plus tard.</source>
        <comment>61270</comment>
        <translation>Error: will try again later.</translation>
    </message>
    <message>
        <source>Echec fatal</source>
        <comment>61271</comment>
        <translation>Fatal failure</translation>
    </message>
    <message>
        <source>Impossible de créer le journal d&apos;émission.</source>
        <comment>61272</comment>
        <translation>The send log cannot be created.</translation>
    </message>
    <message>
        <source>Erreur de création du groupe.
Vérifiez qu&apos;il n&apos;existe pas déjà un groupe du même nom.</source>
        <comment>61273</comment>
        <translation>The group could not be created.
Check that there is not already a group with the same name.</translation>
    </message>
    <message>
        <source>Votre compte a bien été activé !

Vous pouvez dès maintenant envoyer des SMS.</source>
        <comment>61274</comment>
        <translation>Your account has been activated!

You can now send SMS.</translation>
    </message>
    <message>
        <source>La modification du compte a échoué.

Veuillez vérifier les paramètres que vous avez saisis,
ou bien essayez de sélectionner un autre réseau de transport
pour contacter le serveur.</source>
        <comment>61275</comment>
        <translation>The account could not be changed.

Please check the settings you entered,
or try another transport network
to reach the server.</translation>
    </message>
    <message>
        <source>Attention : vos paramètres ont été modifiés.

Voulez-vous les enregistrer ?</source>
        <comment>61277</comment>
        <translation>Warning: your settings have been changed.

Do you want to save them?</translation>
    </message>
    <message>
        <source>?</source>
        <comment>61278</comment>
        <translation>?</translation>
    </message>
    <message>
        <source>Opération réussie.</source>
        <comment>61279</comment>
        <translation>Operation successful.</translation>
    </message>
    <message>
        <source>Erreur.</source>
        <comment>61280</comment>
        <translation>Error.</translation>
    </message>
    <message>
        <source>Ondapost absent.</source>
        <comment>61281</comment>
        <translation>Ondapost missing.</translation>
    </message>
    <message>
        <source>Paramètre invalide.</source>
        <comment>61282</comment>
        <translation>Invalid parameter.</translation>
    </message>
    <message>
        <source>Pas de réseau.  Connexion au serveur impossible.</source>
        <comment>61283</comment>
        <translation>No network.  Cannot connect to the server.</translation>
    </message>
    <message>
        <source>Connexion au serveur impossible.</source>
        <comment>61284</comment>
        <translation>Cannot connect to the server.</translation>
    </message>
    <message>
        <source>Pas de réponse du serveur.</source>
        <comment>61285</comment>
        <translation>No answer from the server.</translation>
    </message>
    <message>
        <source>Adresse IP invalide.</source>
        <comment>61286</comment>
        <translation>Invalid IP address.</translation>
    </message>
    <message>
        <source>Compte ou mot de passe incorrect.</source>
        <comment>61287</comment>
        <translation>Wrong account or password.</translation>
    </message>
    <message>
        <source>Référence de message incorrecte.</source>
        <comment>61288</comment>
        <translation>Wrong message reference.</translation>
    </message>
    <message>
        <source>Pas de message.</source>
        <comment>61289</comment>
        <translation>No message.</translation>
    </message>
    <message>
        <source>La liaison avec le serveur a été perdue.</source>
        <comment>61290</comment>
        <translation>The link with the server was lost.</translation>
    </message>
    <message>
        <source>Passerelle non raccordée à cet opérateur</source>
        <comment>61291</comment>
        <translation>Gateway not connected to this operator</translation>
    </message>
    <message>
        <source>Paramètre manquant.</source>
        <comment>61292</comment>
        <translation>Missing parameter.</translation>
    </message>
    <message>
        <source>Vous n&apos;avez pas les droits nécessaires pour exécuter cette action.</source>
        <comment>61293</comment>
        <translation>You do not have the rights needed to perform this action.</translation>
    </message>
    <message>
        <source>Nom de compte incorrect.</source>
        <comment>61294</comment>
        <translation>Wrong account name.</translation>
    </message>
    <message>
        <source>Cette société est bloquée.</source>
        <comment>61295</comment>
        <translation>This company is blocked.</translation>
    </message>
    <message>
        <source>Ce compte est bloqué.</source>
        <comment>61296</comment>
        <translation>This account is blocked.</translation>
    </message>
    <message>
        <source>Vous n&apos;avez pas assez de crédits sur votre compte. Veuillez le recharger.</source>
        <comment>61297</comment>
        <translation>You do not have enough credits on your account. Please top it up.</translation>
    </message>
    <message>
        <source>La version de votre programme est obsolète.
Une nouvelle version est disponible.
Veuillez mettre à jour votre programme.</source>
        <comment>61298</comment>
        <translation>Your program version is obsolete.
A new version is available.
Please update your program.</translation>
    </message>
    <message>
        <source>Il existe déjà un compte avec cet identifiant.</source>
        <comment>61299</comment>
        <translation>An account with this identifier already exists.</translation>
    </message>
    <message>
        <source>Le numéro du destinataire est incorrect.</source>
        <comment>61300</comment>
        <translation>The recipient&apos;s number is not valid.</translation>
    </message>
    <message>
        <source>Connexion au serveur en cours...</source>
        <comment>61302</comment>
        <translation>Connecting to the server...</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué</source>
        <comment>61303</comment>
        <translation>Sending failed</translation>
    </message>
    <message>
        <source>Identification en cours...</source>
        <comment>61304</comment>
        <translation>Identifying...</translation>
    </message>
    <message>
        <source>Envoi en cours...</source>
        <comment>61305</comment>
        <translation>Sending...</translation>
    </message>
    <message>
        <source>Déconnexion...</source>
        <comment>61306</comment>
        <translation>Disconnecting...</translation>
    </message>
    <message>
        <source>Il y a eu des erreurs</source>
        <comment>61307</comment>
        <translation>There were errors</translation>
    </message>
    <message>
        <source>Envoi réussi</source>
        <comment>61308</comment>
        <translation>Sent successfully</translation>
    </message>
    <message>
        <source>Attention !

Une communication est actuelllement ouverte avec le serveur de SMS.
Si vous quittez maintenant, cette communication sera interrompue et l&apos;action en cours ne pourra pas aboutir.

Voulez-vous quitter maintenant ?</source>
        <comment>61309</comment>
        <translation>Warning!

A connection to the SMS server is currently open.
If you quit now, this connection will be interrupted and the current action cannot be completed.

Do you want to quit now?</translation>
    </message>
    <message>
        <source>***********CONFIDENTIEL***********</source>
        <comment>61310</comment>
        <translation>*************CONFIDENTIAL*************</translation>
    </message>
    <message>
        <source>La version de votre programme est obsolète. Une nouvelle version est disponible sur notre site web.

Cliquez sur Ok pour télécharger cette nouvelle version.</source>
        <comment>61311</comment>
        <translation>Your program version is obsolete. A new version is available on our web site.

Click Ok to download this new version.</translation>
    </message>
    <message>
        <source>SMS envoyés</source>
        <comment>61312</comment>
        <translation>SMS sent</translation>
    </message>
    <message>
        <source>Aucun modem n&apos;a été trouvé sur votre machine.
La création de votre compte et l&apos;envoi de SMS se feront par Internet.

Lors de l&apos;envoi d&apos;un SMS, votre compte utilisateur sera débité. A l&apos;ouverture, vous disposez d&apos;unités offertes gratuitement.</source>
        <comment>61315</comment>
        <translation>No modem was found on your computer.
Your account will be created and your SMS sent over the Internet.

When you send an SMS, your user account will be debited. When it is opened, you receive free units.</translation>
    </message>
    <message>
        <source>Vous n&apos;avez pas assez de crédits sur votre compte pour effectuer cet envoi. 

Allez dans le menu &quot;Compte | Recharger mon compte par Internet&quot; pour le recharger,
ou bien faites un envoi par modem (réseau Télétel) pour être débité directement sur la ligne téléphonique utilisée.</source>
        <comment>61316</comment>
        <translation>You do not have enough credits on your account for this send. 

Go to the menu &quot;Account | Recharge my account over the Internet&quot; to recharge it,
or send by modem (Télétel network) to be billed directly on the telephone line used.</translation>
    </message>
    <message>
        <source>Modification en cours...</source>
        <comment>61317</comment>
        <translation>Changing...</translation>
    </message>
    <message>
        <source>Connecté à la passerelle Télétel  : sélection du service en cours...</source>
        <comment>61318</comment>
        <translation>Connected to the Teletel gateway  : selecting the service...</translation>
    </message>
    <message>
        <source>Service sélectionné : attente de réponse du service...</source>
        <comment>61319</comment>
        <translation>Service selected: waiting for the service to answer...</translation>
    </message>
    <message>
        <source>Connecté au service de SMS.</source>
        <comment>61320</comment>
        <translation>Connected to the SMS service.</translation>
    </message>
    <message>
        <source>Composition du numéro et attente de la réponse...</source>
        <comment>61321</comment>
        <translation>Dialling the number and waiting for an answer...</translation>
    </message>
    <message>
        <source>Echec. Mémoire insuffisante.</source>
        <comment>61322</comment>
        <translation>Failure. Not enough memory.</translation>
    </message>
    <message>
        <source>SMS bien transmis sur</source>
        <comment>61323</comment>
        <translation>SMS delivered out of</translation>
    </message>
    <message>
        <source>Erreur de connexion au serveur. Le serveur n&apos;est peut-être pas disponible actuellement.
Veuillez réessayer ultérieurement.
NB : si votre PC ou votre société utilise un firewall (pare-feu), vérifiez que le port 80 est bien ouvert en sortie.</source>
        <comment>61324</comment>
        <translation>Error connecting to the server. The server may not be available at the moment.
Please try again later.
NB: if your PC or your company uses a firewall, check that outgoing port 80 is open.</translation>
    </message>
    <message>
        <source>Erreur de connexion au serveur. Le serveur n&apos;est peut-être pas disponible actuellement.
Veuillez réessayer ultérieurement.

Si votre modem n&apos;a pas réussi à composer le numéro, vérifiez qu&apos;il n&apos;est pas déjà utilisé par un autre programme (ex: programme de fax).
NB : si vous disposez d&apos;une connexion Internet, vous pouvez également essayer de vous connecter par Internet.

Voulez-vous essayer par Internet ?</source>
        <comment>61325</comment>
        <translation>Error connecting to the server. The server may not be available at the moment.
Please try again later.

If your modem could not dial the number, check that it is not already used by another program (e.g. a fax program).
NB: if you have an Internet connection, you can also try to connect over the Internet.

Do you want to try over the Internet?</translation>
    </message>
    <message>
        <source>Si le problème persiste, vous pouvez également essayer de vous connecter via votre modem, grâce au réseau Télétel.

Voulez-vous essayer par le réseau Télétel ?</source>
        <comment>61326</comment>
        <translation>If the problem persists, you can also try to connect through your modem, over the Teletel network.

Do you want to try over the Teletel network?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <comment>61327</comment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ATTENTION : si vous interrompez la communication maintenant, l&apos;action en cours ne pourra pas aboutir.

Etes-vous sûr de vouloir annuler la communication en cours ?</source>
        <comment>61328</comment>
        <translation>WARNING: if you interrupt the connection now, the current action cannot be completed.

Are you sure you want to cancel the current connection?</translation>
    </message>
    <message>
        <source>Annulation en cours...</source>
        <comment>61329</comment>
        <translation>Cancelling...</translation>
    </message>
    <message>
        <source>Nombre de crédits nécessaires pour cet envoi : au moins </source>
        <comment>61330</comment>
        <translation>Credits needed for this send: at least </translation>
    </message>
    <message>
        <source>Nombre de crédits sur votre compte :</source>
        <comment>61331</comment>
        <translation>Credits on your account:</translation>
    </message>
    <message>
        <source>Vérification de l&apos;état des messages transmis...</source>
        <comment>61332</comment>
        <translation>Checking the state of the sent messages...</translation>
    </message>
    <message>
        <source>Groupes</source>
        <comment>61333</comment>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Pour recevoir votre mot de passe immédiatement, assurez-vous que votre téléphone portable est allumé et en zone de couverture, et qu&apos;il peut recevoir des SMS (carte SIM non pleine).

ATTENTION : sans ce mot de passe, vous ne pourrez pas utiliser votre compte ni envoyer de SMS. Vérifiez donc bien le numéro de portable que vous avez saisi.

Cliquez sur Ok pour créer votre compte et recevoir votre mot de passe, ou sur Annuler pour revenir à la fenêtre précédente et vérifier votre numéro..</source>
        <comment>61334</comment>
        <translation>To receive your password at once, make sure that your mobile phone is switched on and within coverage, and that it can receive SMS (SIM card not full).

WARNING: without this password, you will not be able to use your account or send SMS. So check the mobile number you entered carefully.

Click Ok to create your account and receive your password, or Cancel to go back to the previous window and check your number..</translation>
    </message>
    <message>
        <source>Une erreur s&apos;est produite : le programme n&apos;a pas pu se mettre à jour automatiquement.
Veuillez télécharger la nouvelle version disponible sur notre site web.

Cliquez sur Ok pour accéder au site de téléchargement.</source>
        <comment>61335</comment>
        <translation>An error occurred: the program could not update itself automatically.
Please download the new version available on our web site.

Click Ok to go to the download site.</translation>
    </message>
    <message>
        <source>Vous avez atteint la limite maximale du nombre de messages envoyés en si peu de temps. 
Veuillez réessayer ultérieurement.</source>
        <comment>61336</comment>
        <translation>You have reached the maximum number of messages sent in such a short time. 
Please try again later.</translation>
    </message>
    <message>
        <source>Votre compte ne vous permet pas d&apos;envoyer des SMS.</source>
        <comment>61338</comment>
        <translation>Your account does not allow you to send SMS.</translation>
    </message>
    <message>
        <source>Vous n&apos;avez pas assez de crédits sur votre compte. Veuillez le recharger.</source>
        <comment>61339</comment>
        <translation>You do not have enough credits on your account. Please top it up.</translation>
    </message>
    <message>
        <source>Erreur pendant la mise à jour du fichier :</source>
        <comment>61340</comment>
        <translation>Error while updating the file:</translation>
    </message>
    <message>
        <source>Certains de vos fichiers sont obsolètes. Mise à jour des fichiers en cours...</source>
        <comment>61341</comment>
        <translation>Some of your files are out of date. Updating the files...</translation>
    </message>
    <message>
        <source>Impossible de mettre à jour l&apos;état des messages.</source>
        <comment>61342</comment>
        <translation>The state of the messages cannot be updated.</translation>
    </message>
    <message>
        <source>Une nouvelle version du programme est disponible sur le site web ci-dessous.

Vous pouvez continuer à utiliser votre version actuelle, mais une mise à jour est recommandée pour un meilleur confort.</source>
        <comment>61343</comment>
        <translation>A new version of the program is available on the web site below.

You can go on using your current version, but an update is recommended for greater comfort.</translation>
    </message>
    <message>
        <source>&lt;Autre pays&gt;</source>
        <comment>61344</comment>
        <translation>&lt;Other country&gt;</translation>
    </message>
    <message>
        <source>En cours d&apos;acheminement chez l&apos;opérateur</source>
        <comment>61345</comment>
        <translation>Being delivered by the operator</translation>
    </message>
    <message>
        <source>En attente de l&apos;heure de délivrance demandée</source>
        <comment>61346</comment>
        <translation>Waiting for the requested delivery time</translation>
    </message>
    <message>
        <source>Ce compte n&apos;existe pas</source>
        <comment>61347</comment>
        <translation>This account does not exist</translation>
    </message>
    <message>
        <source>Absence d&apos;identification</source>
        <comment>61348</comment>
        <translation>Not identified</translation>
    </message>
    <message>
        <source>Date incorrecte</source>
        <comment>61349</comment>
        <translation>Invalid date</translation>
    </message>
    <message>
        <source>Les fichiers de configuration sont obsolètes</source>
        <comment>61351</comment>
        <translation>The configuration files are out of date</translation>
    </message>
    <message>
        <source>Erreur web</source>
        <comment>61352</comment>
        <translation>Web error</translation>
    </message>
    <message>
        <source>Erreur de configuration web</source>
        <comment>61353</comment>
        <translation>Web configuration error</translation>
    </message>
    <message>
        <source>Erreur de paramètres web</source>
        <comment>61354</comment>
        <translation>Web parameter error</translation>
    </message>
    <message>
        <source>Site web non joignable</source>
        <comment>61355</comment>
        <translation>Web site unreachable</translation>
    </message>
    <message>
        <source>Page web incorrecte</source>
        <comment>61356</comment>
        <translation>Invalid web page</translation>
    </message>
    <message>
        <source>Chaine web incorrecte</source>
        <comment>61357</comment>
        <translation>Invalid web string</translation>
    </message>
    <message>
        <source>Données web introuvables</source>
        <comment>61358</comment>
        <translation>Web data not found</translation>
    </message>
    <message>
        <source>Fichier introuvable</source>
        <comment>61359</comment>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Numéro inconnu ou incorrect</source>
        <comment>61360</comment>
        <translation>Unknown or invalid number</translation>
    </message>
    <message>
        <source>Mobile éteint ou hors couverture</source>
        <comment>61361</comment>
        <translation>Mobile switched off or out of coverage</translation>
    </message>
    <message>
        <source>Numéro porté vers un autre opérateur</source>
        <comment>61362</comment>
        <translation>Number moved to another operator</translation>
    </message>
    <message>
        <source>Si vous ne souhaitez pas recharger votre compte maintenant,
vous pouvez tout de même envoyer votre message via votre modem, grâce au réseau Télétel.

Voulez-vous envoyer par le réseau Télétel ?</source>
        <comment>61363</comment>
        <translation>If you do not want to top up your account now,
you can still send your message through your modem, over the Teletel network.

Do you want to send over the Teletel network?</translation>
    </message>
    <message>
        <source>Pas assez de mémoire.</source>
        <comment>61364</comment>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Ce numéro de portable est déjà utilisé pour un autre compte.</source>
        <comment>61365</comment>
        <translation>This mobile number is already used by another account.</translation>
    </message>
    <message>
        <source>Message prioritaire</source>
        <comment>61366</comment>
        <translation>Priority message</translation>
    </message>
    <message>
        <source>Erreur d&apos;initialisation de l&apos;OLE.</source>
        <comment>61367</comment>
        <translation>OLE initialisation error.</translation>
    </message>
    <message>
        <source>Erreur d&apos;accès au répertoire de MS Outlook.</source>
        <comment>61368</comment>
        <translation>Error accessing the MS Outlook directory.</translation>
    </message>
    <message>
        <source>Impossible de modifier le contact dans MS Outlook.</source>
        <comment>61369</comment>
        <translation>The contact cannot be changed in MS Outlook.</translation>
    </message>
    <message>
        <source>Impossible de supprimer le contact dans MS Outlook.</source>
        <comment>61370</comment>
        <translation>The contact cannot be deleted in MS Outlook.</translation>
    </message>
    <message>
        <source>Consultez le journal d&apos;émission pour plus de détails.</source>
        <comment>61371</comment>
        <translation>See the send log for more details.</translation>
    </message>
    <message>
        <source>Trop de demandes de renvoi du mot de passe</source>
        <comment>61372</comment>
        <translation>Too many requests to send the password again</translation>
    </message>
    <message>
        <source>Si vous le souhaitez, le nom de compte suivant est disponible :</source>
        <comment>61373</comment>
        <translation>If you wish, the following account name is available:</translation>
    </message>
    <message>
        <source>Ce champ contient un caractère qui ne peut pas être enregistré : « %1 ».
Veuillez le remplacer.</source>
        <comment>61400</comment>
        <translation>This field holds a character that cannot be stored: &quot;%1&quot;.
Please replace it.</translation>
    </message>
</context>
</TS>
