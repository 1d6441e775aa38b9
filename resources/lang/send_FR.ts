<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>Composer</name>
    <message>
        <source>Caractères restants</source>
        <translation>Caractères restants</translation>
    </message>
    <message>
        <source>Nombre de SMS</source>
        <translation>Nombre de SMS</translation>
    </message>
    <message>
        <source>Effacer le message ?</source>
        <translation>Effacer le message ?</translation>
    </message>
</context>
<context>
    <name>SendRun</name>
    <message>
        <source>membre n°%1 absent de l&apos;annuaire</source>
        <translation>membre n°%1 absent de l&apos;annuaire</translation>
    </message>
    <message>
        <source>Trop de destinataires : la liste en contient %1, elle peut en contenir %2 au plus.</source>
        <translation>Trop de destinataires : la liste en contient %1, elle peut en contenir %2 au plus.</translation>
    </message>
    <message>
        <source>Aucun destinataire à qui envoyer ce message.</source>
        <translation>Aucun destinataire à qui envoyer ce message.</translation>
    </message>
</context>
</TS>
