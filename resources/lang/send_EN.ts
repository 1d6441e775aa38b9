<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Composer</name>
    <message>
        <source>Caractères restants</source>
        <translation>Characters left</translation>
    </message>
    <message>
        <source>Nombre de SMS</source>
        <translation>Number of SMS</translation>
    </message>
    <message>
        <source>Effacer le message ?</source>
        <translation>Clear the message?</translation>
    </message>
</context>
<context>
    <name>SendRun</name>
    <message>
        <source>membre n°%1 absent de l&apos;annuaire</source>
        <translation>member no. %1 missing from the directory</translation>
    </message>
    <message>
        <source>Trop de destinataires : la liste en contient %1, elle peut en contenir %2 au plus.</source>
        <translation>Too many recipients: the list holds %1, it can hold %2 at most.</translation>
    </message>
    <message>
        <source>Aucun destinataire à qui envoyer ce message.</source>
        <translation>There is no recipient to send this message to.</translation>
    </message>
</context>
</TS>
