<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="fr_FR">
<!-- The string table: source = the built-in French text, comment = the string id. -->
<context>
    <name>Strings</name>
    <message>
        <source>Passerelle SMS inaccessible</source>
        <comment>130</comment>
        <translation>Passerelle SMS inaccessible</translation>
    </message>
    <message>
        <source>Numéro en liste rouge</source>
        <comment>131</comment>
        <translation>Numéro en liste rouge</translation>
    </message>
    <message>
        <source>Numéro en liste noire</source>
        <comment>132</comment>
        <translation>Numéro en liste noire</translation>
    </message>
    <message>
        <source>Interface Fax non initialisée</source>
        <comment>133</comment>
        <translation>Interface Fax non initialisée</translation>
    </message>
    <message>
        <source>La liste rouge est pleine</source>
        <comment>134</comment>
        <translation>La liste rouge est pleine</translation>
    </message>
    <message>
        <source>La liste noire est pleine</source>
        <comment>135</comment>
        <translation>La liste noire est pleine</translation>
    </message>
    <message>
        <source>Ce numéro n&apos;est pas utilisé</source>
        <comment>136</comment>
        <translation>Ce numéro n&apos;est pas utilisé</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas un numéro de fax</source>
        <comment>137</comment>
        <translation>Ce n&apos;est pas un numéro de fax</translation>
    </message>
    <message>
        <source>Erreur ou abandon hôte</source>
        <comment>138</comment>
        <translation>Erreur ou abandon hôte</translation>
    </message>
    <message>
        <source>Erreur interne</source>
        <comment>139</comment>
        <translation>Erreur interne</translation>
    </message>
    <message>
        <source>Le message a atteint sa date d&apos;expiration</source>
        <comment>140</comment>
        <translation>Le message a atteint sa date d&apos;expiration</translation>
    </message>
    <message>
        <source>Opération interdite</source>
        <comment>141</comment>
        <translation>Opération interdite</translation>
    </message>
    <message>
        <source>Message supprimé par un opérateur</source>
        <comment>142</comment>
        <translation>Message supprimé par un opérateur</translation>
    </message>
    <message>
        <source>ATTENTION !

Si vous modifiez votre numéro de portable (ou le pays correspondant), votre mot de passe actuel sera désactivé.
Un nouveau mot de passe vous sera attribué et envoyé sur votre nouveau numéro.

Vous aurez IMPERATIVEMENT besoin de ce nouveau mot de passe pour réactiver votre compte.
Vous devez donc avoir réellement accès au portable du nouveau numéro pour le recevoir.

Voulez-vous vraiment modifier votre numéro de portable ?</source>
        <comment>144</comment>
        <translation>ATTENTION !

Si vous modifiez votre numéro de portable (ou le pays correspondant), votre mot de passe actuel sera désactivé.
Un nouveau mot de passe vous sera attribué et envoyé sur votre nouveau numéro.

Vous aurez IMPERATIVEMENT besoin de ce nouveau mot de passe pour réactiver votre compte.
Vous devez donc avoir réellement accès au portable du nouveau numéro pour le recevoir.

Voulez-vous vraiment modifier votre numéro de portable ?</translation>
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
        <translation>Message envoyé avec succés à la passerelle SMS !

Consultez le journal d&apos;émission pour suivre l&apos;acheminement du message.</translation>
    </message>
    <message>
        <source>Envoi de SMS</source>
        <comment>61218</comment>
        <translation>Envoi de SMS</translation>
    </message>
    <message>
        <source>Journal d&apos;émission</source>
        <comment>61219</comment>
        <translation>Journal d&apos;émission</translation>
    </message>
    <message>
        <source>Annuaire</source>
        <comment>61220</comment>
        <translation>Annuaire</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <comment>61221</comment>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Destination</source>
        <comment>61223</comment>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Date/Heure</source>
        <comment>61224</comment>
        <translation>Date/Heure</translation>
    </message>
    <message>
        <source>Coût (crédits)</source>
        <comment>61225</comment>
        <translation>Coût (crédits)</translation>
    </message>
    <message>
        <source>SMS transmis</source>
        <comment>61226</comment>
        <translation>SMS transmis</translation>
    </message>
    <message>
        <source>Pour terminer la configuration de votre programme, nous allons vous demander, &#xd;
dans la fenêtre suivante, quelques informations indispensables à l&apos;envoi de SMS.</source>
        <comment>61227</comment>
        <translation>Pour terminer la configuration de votre programme, nous allons vous demander, &#xd;
dans la fenêtre suivante, quelques informations indispensables à l&apos;envoi de SMS.</translation>
    </message>
    <message>
        <source>Félicitations !&#xd;
Votre compte a bien été créé.  D&apos;ici quelques secondes, vous recevrez votre mot de passe sur votre portable.&#xd;
Afin de garantir la sécurité de votre compte, vous devez maintenant l&apos;activer, en saisissant le mot de passe qui vous a été envoyé.</source>
        <comment>61228</comment>
        <translation>Félicitations !&#xd;
Votre compte a bien été créé.  D&apos;ici quelques secondes, vous recevrez votre mot de passe sur votre portable.&#xd;
Afin de garantir la sécurité de votre compte, vous devez maintenant l&apos;activer, en saisissant le mot de passe qui vous a été envoyé.</translation>
    </message>
    <message>
        <source>Vous devez activer votre compte avant de pouvoir envoyer des SMS.&#xd;
Pour activer votre compte, allez dans le menu &quot;Compte |  Activer le compte&quot;.</source>
        <comment>61231</comment>
        <translation>Vous devez activer votre compte avant de pouvoir envoyer des SMS.&#xd;
Pour activer votre compte, allez dans le menu &quot;Compte |  Activer le compte&quot;.</translation>
    </message>
    <message>
        <source>Le nom est incorrect.</source>
        <comment>61232</comment>
        <translation>Le nom est incorrect.</translation>
    </message>
    <message>
        <source>Le prénom est incorrect.</source>
        <comment>61233</comment>
        <translation>Le prénom est incorrect.</translation>
    </message>
    <message>
        <source>Adresse email incorrecte.</source>
        <comment>61234</comment>
        <translation>Adresse email incorrecte.</translation>
    </message>
    <message>
        <source>Compte utitlisateur incorrect.</source>
        <comment>61235</comment>
        <translation>Compte utitlisateur incorrect.</translation>
    </message>
    <message>
        <source>Numéro de portable incorrect.</source>
        <comment>61236</comment>
        <translation>Numéro de portable incorrect.</translation>
    </message>
    <message>
        <source>Un compte client est indispensable pour envoyer des SMS.&#xd;
&#xd;
Si vous en avez déjà un, merci d&apos;en indiquer l&apos;identifiant dans le dossier &quot;Paramètres&quot;, &#xd;
ou bien si vous n&apos;en avez pas encore, merci d&apos;en créer un dans le menu &quot;Compte | Créer un nouveau compte&quot;.</source>
        <comment>61237</comment>
        <translation>Un compte client est indispensable pour envoyer des SMS.&#xd;
&#xd;
Si vous en avez déjà un, merci d&apos;en indiquer l&apos;identifiant dans le dossier &quot;Paramètres&quot;, &#xd;
ou bien si vous n&apos;en avez pas encore, merci d&apos;en créer un dans le menu &quot;Compte | Créer un nouveau compte&quot;.</translation>
    </message>
    <message>
        <source>Un compte client est indispensable pour envoyer des SMS.</source>
        <comment>61238</comment>
        <translation>Un compte client est indispensable pour envoyer des SMS.</translation>
    </message>
    <message>
        <source>La création du compte a échoué !</source>
        <comment>61239</comment>
        <translation>La création du compte a échoué !</translation>
    </message>
    <message>
        <source>Erreur d&apos;identification : compte utilisateur ou mot de passe incorrect.</source>
        <comment>61240</comment>
        <translation>Erreur d&apos;identification : compte utilisateur ou mot de passe incorrect.</translation>
    </message>
    <message>
        <source>Impossible de créer le fichier d&apos;annuaire.</source>
        <comment>61241</comment>
        <translation>Impossible de créer le fichier d&apos;annuaire.</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier d&apos;annuaire. Vérifiez qu&apos;il n&apos;a pas été supprimé ou qu&apos;il n&apos;est pas déjà utilisé par un autre programme.</source>
        <comment>61242</comment>
        <translation>Impossible d&apos;ouvrir le fichier d&apos;annuaire. Vérifiez qu&apos;il n&apos;a pas été supprimé ou qu&apos;il n&apos;est pas déjà utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>Nom</source>
        <comment>61243</comment>
        <translation>Nom</translation>
    </message>
    <message>
        <source>N° de portable</source>
        <comment>61244</comment>
        <translation>N° de portable</translation>
    </message>
    <message>
        <source>Prénom</source>
        <comment>61245</comment>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Voulez-vous supprimer de l&apos;annuaire le destinataire sélectionné ?</source>
        <comment>61246</comment>
        <translation>Voulez-vous supprimer de l&apos;annuaire le destinataire sélectionné ?</translation>
    </message>
    <message>
        <source>Numéro de fax incorrect.</source>
        <comment>61247</comment>
        <translation>Numéro de fax incorrect.</translation>
    </message>
    <message>
        <source>Erreur d&apos;envoi du SMS aux numéros suivants :

</source>
        <comment>61251</comment>
        <translation>Erreur d&apos;envoi du SMS aux numéros suivants :

</translation>
    </message>
    <message>
        <source>Votre message est vide !</source>
        <comment>61252</comment>
        <translation>Votre message est vide !</translation>
    </message>
    <message>
        <source>Erreur d&apos;ouverture du journal d&apos;émission..</source>
        <comment>61253</comment>
        <translation>Erreur d&apos;ouverture du journal d&apos;émission..</translation>
    </message>
    <message>
        <source>Code de pays inconnu ou pays non supporté.</source>
        <comment>61254</comment>
        <translation>Code de pays inconnu ou pays non supporté.</translation>
    </message>
    <message>
        <source>Le nom du groupe est incorrect.</source>
        <comment>61257</comment>
        <translation>Le nom du groupe est incorrect.</translation>
    </message>
    <message>
        <source>Ce groupe est vide !&#xd;
Vous devez indiquer la liste des destinataires à ajouter au groupe.</source>
        <comment>61258</comment>
        <translation>Ce groupe est vide !&#xd;
Vous devez indiquer la liste des destinataires à ajouter au groupe.</translation>
    </message>
    <message>
        <source>Impossible de renommer ce groupe avec ce nouveau nom. &#xd;
Vérifiez qu&apos;il n&apos;existe pas déjà un autre groupe avec ce nom.</source>
        <comment>61259</comment>
        <translation>Impossible de renommer ce groupe avec ce nouveau nom. &#xd;
Vérifiez qu&apos;il n&apos;existe pas déjà un autre groupe avec ce nom.</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier du groupe.</source>
        <comment>61260</comment>
        <translation>Impossible d&apos;ouvrir le fichier du groupe.</translation>
    </message>
    <message>
        <source>Il n&apos;y a aucun groupe de ce nom.  Sélectionnez le groupe à modifier dans la liste, puis réessayez.</source>
        <comment>61261</comment>
        <translation>Il n&apos;y a aucun groupe de ce nom.  Sélectionnez le groupe à modifier dans la liste, puis réessayez.</translation>
    </message>
    <message>
        <source>TOUS LES DESTINATAIRES</source>
        <comment>61262</comment>
        <translation>TOUS LES DESTINATAIRES</translation>
    </message>
    <message>
        <source>La suppression du groupe a echoué.</source>
        <comment>61263</comment>
        <translation>La suppression du groupe a echoué.</translation>
    </message>
    <message>
        <source>Voulez-vous supprimer le groupe sélectionné ?</source>
        <comment>61264</comment>
        <translation>Voulez-vous supprimer le groupe sélectionné ?</translation>
    </message>
    <message>
        <source>Numéro ou nom de groupe incorrect.</source>
        <comment>61266</comment>
        <translation>Numéro ou nom de groupe incorrect.</translation>
    </message>
    <message>
        <source>message(s) envoyé(s) à la passerelle SMS.

Consultez le journal d&apos;émission pour plus d&apos;informations.</source>
        <comment>61267</comment>
        <translation>message(s) envoyé(s) à la passerelle SMS.

Consultez le journal d&apos;émission pour plus d&apos;informations.</translation>
    </message>
    <message>
        <source>Bien reçu par le destinataire le</source>
        <comment>61268</comment>
        <translation>Bien reçu par le destinataire le</translation>
    </message>
    <message>
        <source>Envoyé à la passerelle ORVEL</source>
        <comment>61269</comment>
        <translation>Envoyé à la passerelle ORVEL</translation>
    </message>
    <message>
        <source>Erreur : réessayera plus tard.</source>
        <comment>61270</comment>
        <translation>Erreur : réessayera plus tard.</translation>
    </message>
    <message>
        <source>Echec fatal</source>
        <comment>61271</comment>
        <translation>Echec fatal</translation>
    </message>
    <message>
        <source>Impossible de créer le journal d&apos;émission.</source>
        <comment>61272</comment>
        <translation>Impossible de créer le journal d&apos;émission.</translation>
    </message>
    <message>
        <source>Erreur de création du groupe.
Vérifiez qu&apos;il n&apos;existe pas déjà un groupe du même nom.</source>
        <comment>61273</comment>
        <translation>Erreur de création du groupe.
Vérifiez qu&apos;il n&apos;existe pas déjà un groupe du même nom.</translation>
    </message>
    <message>
        <source>Votre compte a bien été activé !

Vous pouvez dès maintenant envoyer des SMS.</source>
        <comment>61274</comment>
        <translation>Votre compte a bien été activé !

Vous pouvez dès maintenant envoyer des SMS.</translation>
    </message>
    <message>
        <source>La modification du compte a échoué.

Veuillez vérifier les paramètres que vous avez saisis,
ou bien essayez de sélectionner un autre réseau de transport
pour contacter le serveur.</source>
        <comment>61275</comment>
        <translation>La modification du compte a échoué.

Veuillez vérifier les paramètres que vous avez saisis,
ou bien essayez de sélectionner un autre réseau de transport
pour contacter le serveur.</translation>
    </message>
    <message>
        <source>Attention : vos paramètres ont été modifiés.

Voulez-vous les enregistrer ?</source>
        <comment>61277</comment>
        <translation>Attention : vos paramètres ont été modifiés.

Voulez-vous les enregistrer ?</translation>
    </message>
    <message>
        <source>?</source>
        <comment>61278</comment>
        <translation>?</translation>
    </message>
    <message>
        <source>Opération réussie.</source>
        <comment>61279</comment>
        <translation>Opération réussie.</translation>
    </message>
    <message>
        <source>Erreur.</source>
        <comment>61280</comment>
        <translation>Erreur.</translation>
    </message>
    <message>
        <source>Ondapost absent.</source>
        <comment>61281</comment>
        <translation>Ondapost absent.</translation>
    </message>
    <message>
        <source>Paramètre invalide.</source>
        <comment>61282</comment>
        <translation>Paramètre invalide.</translation>
    </message>
    <message>
        <source>Pas de réseau.  Connexion au serveur impossible.</source>
        <comment>61283</comment>
        <translation>Pas de réseau.  Connexion au serveur impossible.</translation>
    </message>
    <message>
        <source>Connexion au serveur impossible.</source>
        <comment>61284</comment>
        <translation>Connexion au serveur impossible.</translation>
    </message>
    <message>
        <source>Pas de réponse du serveur.</source>
        <comment>61285</comment>
        <translation>Pas de réponse du serveur.</translation>
    </message>
    <message>
        <source>Adresse IP invalide.</source>
        <comment>61286</comment>
        <translation>Adresse IP invalide.</translation>
    </message>
    <message>
        <source>Compte ou mot de passe incorrect.</source>
        <comment>61287</comment>
        <translation>Compte ou mot de passe incorrect.</translation>
    </message>
    <message>
        <source>Référence de message incorrecte.</source>
        <comment>61288</comment>
        <translation>Référence de message incorrecte.</translation>
    </message>
    <message>
        <source>Pas de message.</source>
        <comment>61289</comment>
        <translation>Pas de message.</translation>
    </message>
    <message>
        <source>La liaison avec le serveur a été perdue.</source>
        <comment>61290</comment>
        <translation>La liaison avec le serveur a été perdue.</translation>
    </message>
    <message>
        <source>Passerelle non raccordée à cet opérateur</source>
        <comment>61291</comment>
        <translation>Passerelle non raccordée à cet opérateur</translation>
    </message>
    <message>
        <source>Paramètre manquant.</source>
        <comment>61292</comment>
        <translation>Paramètre manquant.</translation>
    </message>
    <message>
        <source>Vous n&apos;avez pas les droits nécessaires pour exécuter cette action.</source>
        <comment>61293</comment>
        <translation>Vous n&apos;avez pas les droits nécessaires pour exécuter cette action.</translation>
    </message>
    <message>
        <source>Nom de compte incorrect.</source>
        <comment>61294</comment>
        <translation>Nom de compte incorrect.</translation>
    </message>
    <message>
        <source>Cette société est bloquée.</source>
        <comment>61295</comment>
        <translation>Cette société est bloquée.</translation>
    </message>
    <message>
        <source>Ce compte est bloqué.</source>
        <comment>61296</comment>
        <translation>Ce compte est bloqué.</translation>
    </message>
    <message>
        <source>Vous n&apos;avez pas assez de crédits sur votre compte. Veuillez le recharger.</source>
        <comment>61297</comment>
        <translation>Vous n&apos;avez pas assez de crédits sur votre compte. Veuillez le recharger.</translation>
    </message>
    <message>
        <source>La version de votre programme est obsolète.
Une nouvelle version est disponible.
Veuillez mettre à jour votre programme.</source>
        <comment>61298</comment>
        <translation>La version de votre programme est obsolète.
Une nouvelle version est disponible.
Veuillez mettre à jour votre programme.</translation>
    </message>
    <message>
        <source>Il existe déjà un compte avec cet identifiant.</source>
        <comment>61299</comment>
        <translation>Il existe déjà un compte avec cet identifiant.</translation>
    </message>
    <message>
        <source>Le numéro du destinataire est incorrect.</source>
        <comment>61300</comment>
        <translation>Le numéro du destinataire est incorrect.</translation>
    </message>
    <message>
        <source>Connexion au serveur en cours...</source>
        <comment>61302</comment>
        <translation>Connexion au serveur en cours...</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué</source>
        <comment>61303</comment>
        <translation>L&apos;envoi a échoué</translation>
    </message>
    <message>
        <source>Identification en cours...</source>
        <comment>61304</comment>
        <translation>Identification en cours...</translation>
    </message>
    <message>
        <source>Envoi en cours...</source>
        <comment>61305</comment>
        <translation>Envoi en cours...</translation>
    </message>
    <message>
        <source>Déconnexion...</source>
        <comment>61306</comment>
        <translation>Déconnexion...</translation>
    </message>
    <message>
        <source>Il y a eu des erreurs</source>
        <comment>61307</comment>
        <translation>Il y a eu des erreurs</translation>
    </message>
    <message>
        <source>Envoi réussi</source>
        <comment>61308</comment>
        <translation>Envoi réussi</translation>
    </message>
    <message>
        <source>Attention !

Une communication est actuelllement ouverte avec le serveur de SMS.
Si vous quittez maintenant, cette communication sera interrompue et l&apos;action en cours ne pourra pas aboutir.

Voulez-vous quitter maintenant ?</source>
        <comment>61309</comment>
        <translation>Attention !

Une communication est actuelllement ouverte avec le serveur de SMS.
Si vous quittez maintenant, cette communication sera interrompue et l&apos;action en cours ne pourra pas aboutir.

Voulez-vous quitter maintenant ?</translation>
    </message>
    <message>
        <source>***********CONFIDENTIEL***********</source>
        <comment>61310</comment>
        <translation>***********CONFIDENTIEL***********</translation>
    </message>
    <message>
        <source>La version de votre programme est obsolète. Une nouvelle version est disponible sur notre site web.

Cliquez sur Ok pour télécharger cette nouvelle version.</source>
        <comment>61311</comment>
        <translation>La version de votre programme est obsolète. Une nouvelle version est disponible sur notre site web.

Cliquez sur Ok pour télécharger cette nouvelle version.</translation>
    </message>
    <message>
        <source>SMS envoyés</source>
        <comment>61312</comment>
        <translation>SMS envoyés</translation>
    </message>
    <message>
        <source>Aucun modem n&apos;a été trouvé sur votre machine.
La création de votre compte et l&apos;envoi de SMS se feront par Internet.

Lors de l&apos;envoi d&apos;un SMS, votre compte utilisateur sera débité. A l&apos;ouverture, vous disposez d&apos;unités offertes gratuitement.</source>
        <comment>61315</comment>
        <translation>Aucun modem n&apos;a été trouvé sur votre machine.
La création de votre compte et l&apos;envoi de SMS se feront par Internet.

Lors de l&apos;envoi d&apos;un SMS, votre compte utilisateur sera débité. A l&apos;ouverture, vous disposez d&apos;unités offertes gratuitement.</translation>
    </message>
    <message>
        <source>Vous n&apos;avez pas assez de crédits sur votre compte pour effectuer cet envoi. 

Allez dans le menu &quot;Compte | Recharger mon compte par Internet&quot; pour le recharger,
ou bien faites un envoi par modem (réseau Télétel) pour être débité directement sur la ligne téléphonique utilisée.</source>
        <comment>61316</comment>
        <translation>Vous n&apos;avez pas assez de crédits sur votre compte pour effectuer cet envoi. 

Allez dans le menu &quot;Compte | Recharger mon compte par Internet&quot; pour le recharger,
ou bien faites un envoi par modem (réseau Télétel) pour être débité directement sur la ligne téléphonique utilisée.</translation>
    </message>
    <message>
        <source>Modification en cours...</source>
        <comment>61317</comment>
        <translation>Modification en cours...</translation>
    </message>
    <message>
        <source>Connecté à la passerelle Télétel  : sélection du service en cours...</source>
        <comment>61318</comment>
        <translation>Connecté à la passerelle Télétel  : sélection du service en cours...</translation>
    </message>
    <message>
        <source>Service sélectionné : attente de réponse du service...</source>
        <comment>61319</comment>
        <translation>Service sélectionné : attente de réponse du service...</translation>
    </message>
    <message>
        <source>Connecté au service de SMS.</source>
        <comment>61320</comment>
        <translation>Connecté au service de SMS.</translation>
    </message>
    <message>
        <source>Composition du numéro et attente de la réponse...</source>
        <comment>61321</comment>
        <translation>Composition du numéro et attente de la réponse...</translation>
    </message>
    <message>
        <source>Echec. Mémoire insuffisante.</source>
        <comment>61322</comment>
        <translation>Echec. Mémoire insuffisante.</translation>
    </message>
    <message>
        <source>SMS bien transmis sur</source>
        <comment>61323</comment>
        <translation>SMS bien transmis sur</translation>
    </message>
    <message>
        <source>Erreur de connexion au serveur. Le serveur n&apos;est peut-être pas disponible actuellement.
Veuillez réessayer ultérieurement.
NB : si votre PC ou votre société utilise un firewall (pare-feu), vérifiez que le port 80 est bien ouvert en sortie.</source>
        <comment>61324</comment>
        <translation>Erreur de connexion au serveur. Le serveur n&apos;est peut-être pas disponible actuellement.
Veuillez réessayer ultérieurement.
NB : si votre PC ou votre société utilise un firewall (pare-feu), vérifiez que le port 80 est bien ouvert en sortie.</translation>
    </message>
    <message>
        <source>Erreur de connexion au serveur. Le serveur n&apos;est peut-être pas disponible actuellement.
Veuillez réessayer ultérieurement.

Si votre modem n&apos;a pas réussi à composer le numéro, vérifiez qu&apos;il n&apos;est pas déjà utilisé par un autre programme (ex: programme de fax).
NB : si vous disposez d&apos;une connexion Internet, vous pouvez également essayer de vous connecter par Internet.

Voulez-vous essayer par Internet ?</source>
        <comment>61325</comment>
        <translation>Erreur de connexion au serveur. Le serveur n&apos;est peut-être pas disponible actuellement.
Veuillez réessayer ultérieurement.

Si votre modem n&apos;a pas réussi à composer le numéro, vérifiez qu&apos;il n&apos;est pas déjà utilisé par un autre programme (ex: programme de fax).
NB : si vous disposez d&apos;une connexion Internet, vous pouvez également essayer de vous connecter par Internet.

Voulez-vous essayer par Internet ?</translation>
    </message>
    <message>
        <source>Si le problème persiste, vous pouvez également essayer de vous connecter via votre modem, grâce au réseau Télétel.

Voulez-vous essayer par le réseau Télétel ?</source>
        <comment>61326</comment>
        <translation>Si le problème persiste, vous pouvez également essayer de vous connecter via votre modem, grâce au réseau Télétel.

Voulez-vous essayer par le réseau Télétel ?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <comment>61327</comment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>ATTENTION : si vous interrompez la communication maintenant, l&apos;action en cours ne pourra pas aboutir.

Etes-vous sûr de vouloir annuler la communication en cours ?</source>
        <comment>61328</comment>
        <translation>ATTENTION : si vous interrompez la communication maintenant, l&apos;action en cours ne pourra pas aboutir.

Etes-vous sûr de vouloir annuler la communication en cours ?</translation>
    </message>
    <message>
        <source>Annulation en cours...</source>
        <comment>61329</comment>
        <translation>Annulation en cours...</translation>
    </message>
    <message>
        <source>Nombre de crédits nécessaires pour cet envoi : au moins </source>
        <comment>61330</comment>
        <translation>Nombre de crédits nécessaires pour cet envoi : au moins </translation>
    </message>
    <message>
        <source>Nombre de crédits sur votre compte :</source>
        <comment>61331</comment>
        <translation>Nombre de crédits sur votre compte :</translation>
    </message>
    <message>
        <source>Vérification de l&apos;état des messages transmis...</source>
        <comment>61332</comment>
        <translation>Vérification de l&apos;état des messages transmis...</translation>
    </message>
    <message>
        <source>Groupes</source>
        <comment>61333</comment>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Pour recevoir votre mot de passe immédiatement, assurez-vous que votre téléphone portable est allumé et en zone de couverture, et qu&apos;il peut recevoir des SMS (carte SIM non pleine).

ATTENTION : sans ce mot de passe, vous ne pourrez pas utiliser votre compte ni envoyer de SMS. Vérifiez donc bien le numéro de portable que vous avez saisi.

Cliquez sur Ok pour créer votre compte et recevoir votre mot de passe, ou sur Annuler pour revenir à la fenêtre précédente et vérifier votre numéro..</source>
        <comment>61334</comment>
        <translation>Pour recevoir votre mot de passe immédiatement, assurez-vous que votre téléphone portable est allumé et en zone de couverture, et qu&apos;il peut recevoir des SMS (carte SIM non pleine).

ATTENTION : sans ce mot de passe, vous ne pourrez pas utiliser votre compte ni envoyer de SMS. Vérifiez donc bien le numéro de portable que vous avez saisi.

Cliquez sur Ok pour créer votre compte et recevoir votre mot de passe, ou sur Annuler pour revenir à la fenêtre précédente et vérifier votre numéro..</translation>
    </message>
    <message>
        <source>Une erreur s&apos;est produite : le programme n&apos;a pas pu se mettre à jour automatiquement.
Veuillez télécharger la nouvelle version disponible sur notre site web.

Cliquez sur Ok pour accéder au site de téléchargement.</source>
        <comment>61335</comment>
        <translation>Une erreur s&apos;est produite : le programme n&apos;a pas pu se mettre à jour automatiquement.
Veuillez télécharger la nouvelle version disponible sur notre site web.

Cliquez sur Ok pour accéder au site de téléchargement.</translation>
    </message>
    <message>
        <source>Vous avez atteint la limite maximale du nombre de messages envoyés en si peu de temps. 
Veuillez réessayer ultérieurement.</source>
        <comment>61336</comment>
        <translation>Vous avez atteint la limite maximale du nombre de messages envoyés en si peu de temps. 
Veuillez réessayer ultérieurement.</translation>
    </message>
    <message>
        <source>Votre compte ne vous permet pas d&apos;envoyer des SMS.</source>
        <comment>61338</comment>
        <translation>Votre compte ne vous permet pas d&apos;envoyer des SMS.</translation>
    </message>
    <message>
        <source>Vous n&apos;avez pas assez de crédits sur votre compte. Veuillez le recharger.</source>
        <comment>61339</comment>
        <translation>Vous n&apos;avez pas assez de crédits sur votre compte. Veuillez le recharger.</translation>
    </message>
    <message>
        <source>Erreur pendant la mise à jour du fichier :</source>
        <comment>61340</comment>
        <translation>Erreur pendant la mise à jour du fichier :</translation>
    </message>
    <message>
        <source>Certains de vos fichiers sont obsolètes. Mise à jour des fichiers en cours...</source>
        <comment>61341</comment>
        <translation>Certains de vos fichiers sont obsolètes. Mise à jour des fichiers en cours...</translation>
    </message>
    <message>
        <source>Impossible de mettre à jour l&apos;état des messages.</source>
        <comment>61342</comment>
        <translation>Impossible de mettre à jour l&apos;état des messages.</translation>
    </message>
    <message>
        <source>Une nouvelle version du programme est disponible sur le site web ci-dessous.

Vous pouvez continuer à utiliser votre version actuelle, mais une mise à jour est recommandée pour un meilleur confort.</source>
        <comment>61343</comment>
        <translation>Une nouvelle version du programme est disponible sur le site web ci-dessous.

Vous pouvez continuer à utiliser votre version actuelle, mais une mise à jour est recommandée pour un meilleur confort.</translation>
    </message>
    <message>
        <source>&lt;Autre pays&gt;</source>
        <comment>61344</comment>
        <translation>&lt;Autre pays&gt;</translation>
    </message>
    <message>
        <source>En cours d&apos;acheminement chez l&apos;opérateur</source>
        <comment>61345</comment>
        <translation>En cours d&apos;acheminement chez l&apos;opérateur</translation>
    </message>
    <message>
        <source>En attente de l&apos;heure de délivrance demandée</source>
        <comment>61346</comment>
        <translation>En attente de l&apos;heure de délivrance demandée</translation>
    </message>
    <message>
        <source>Ce compte n&apos;existe pas</source>
        <comment>61347</comment>
        <translation>Ce compte n&apos;existe pas</translation>
    </message>
    <message>
        <source>Absence d&apos;identification</source>
        <comment>61348</comment>
        <translation>Absence d&apos;identification</translation>
    </message>
    <message>
        <source>Date incorrecte</source>
        <comment>61349</comment>
        <translation>Date incorrecte</translation>
    </message>
    <message>
        <source>Les fichiers de configuration sont obsolètes</source>
        <comment>61351</comment>
        <translation>Les fichiers de configuration sont obsolètes</translation>
    </message>
    <message>
        <source>Erreur web</source>
        <comment>61352</comment>
        <translation>Erreur web</translation>
    </message>
    <message>
        <source>Erreur de configuration web</source>
        <comment>61353</comment>
        <translation>Erreur de configuration web</translation>
    </message>
    <message>
        <source>Erreur de paramètres web</source>
        <comment>61354</comment>
        <translation>Erreur de paramètres web</translation>
    </message>
    <message>
        <source>Site web non joignable</source>
        <comment>61355</comment>
        <translation>Site web non joignable</translation>
    </message>
    <message>
        <source>Page web incorrecte</source>
        <comment>61356</comment>
        <translation>Page web incorrecte</translation>
    </message>
    <message>
        <source>Chaine web incorrecte</source>
        <comment>61357</comment>
        <translation>Chaine web incorrecte</translation>
    </message>
    <message>
        <source>Données web introuvables</source>
        <comment>61358</comment>
        <translation>Données web introuvables</translation>
    </message>
    <message>
        <source>Fichier introuvable</source>
        <comment>61359</comment>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Numéro inconnu ou incorrect</source>
        <comment>61360</comment>
        <translation>Numéro inconnu ou incorrect</translation>
    </message>
    <message>
        <source>Mobile éteint ou hors couverture</source>
        <comment>61361</comment>
        <translation>Mobile éteint ou hors couverture</translation>
    </message>
    <message>
        <source>Numéro porté vers un autre opérateur</source>
        <comment>61362</comment>
        <translation>Numéro porté vers un autre opérateur</translation>
    </message>
    <message>
        <source>Si vous ne souhaitez pas recharger votre compte maintenant,
vous pouvez tout de même envoyer votre message via votre modem, grâce au réseau Télétel.

Voulez-vous envoyer par le réseau Télétel ?</source>
        <comment>61363</comment>
        <translation>Si vous ne souhaitez pas recharger votre compte maintenant,
vous pouvez tout de même envoyer votre message via votre modem, grâce au réseau Télétel.

Voulez-vous envoyer par le réseau Télétel ?</translation>
    </message>
    <message>
        <source>Pas assez de mémoire.</source>
        <comment>61364</comment>
        <translation>Pas assez de mémoire.</translation>
    </message>
    <message>
        <source>Ce numéro de portable est déjà utilisé pour un autre compte.</source>
        <comment>61365</comment>
        <translation>Ce numéro de portable est déjà utilisé pour un autre compte.</translation>
    </message>
    <message>
        <source>Message prioritaire</source>
        <comment>61366</comment>
        <translation>Message prioritaire</translation>
    </message>
    <message>
        <source>Erreur d&apos;initialisation de l&apos;OLE.</source>
        <comment>61367</comment>
        <translation>Erreur d&apos;initialisation de l&apos;OLE.</translation>
    </message>
    <message>
        <source>Erreur d&apos;accès au répertoire de MS Outlook.</source>
        <comment>61368</comment>
        <translation>Erreur d&apos;accès au répertoire de MS Outlook.</translation>
    </message>
    <message>
        <source>Impossible de modifier le contact dans MS Outlook.</source>
        <comment>61369</comment>
        <translation>Impossible de modifier le contact dans MS Outlook.</translation>
    </message>
    <message>
        <source>Impossible de supprimer le contact dans MS Outlook.</source>
        <comment>61370</comment>
        <translation>Impossible de supprimer le contact dans MS Outlook.</translation>
    </message>
    <message>
        <source>Consultez le journal d&apos;émission pour plus de détails.</source>
        <comment>61371</comment>
        <translation>Consultez le journal d&apos;émission pour plus de détails.</translation>
    </message>
    <message>
        <source>Trop de demandes de renvoi du mot de passe</source>
        <comment>61372</comment>
        <translation>Trop de demandes de renvoi du mot de passe</translation>
    </message>
    <message>
        <source>Si vous le souhaitez, le nom de compte suivant est disponible :</source>
        <comment>61373</comment>
        <translation>Si vous le souhaitez, le nom de compte suivant est disponible :</translation>
    </message>
    <message>
        <source>Ce champ contient un caractère qui ne peut pas être enregistré : « %1 ».
Veuillez le remplacer.</source>
        <comment>61400</comment>
        <translation>Ce champ contient un caractère qui ne peut pas être enregistré : « %1 ».
Veuillez le remplacer.</translation>
    </message>
</context>
</TS>
