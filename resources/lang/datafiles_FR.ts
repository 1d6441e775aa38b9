<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>DataFiles</name>
    <message>
        <source>le système en refuse l&apos;accès, ou ce n&apos;est pas un fichier ordinaire.</source>
        <translation>le système en refuse l&apos;accès, ou ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>son en-tête est absent ou endommagé.</source>
        <translation>son en-tête est absent ou endommagé.</translation>
    </message>
    <message>
        <source>il est en version %1, que ce programme ne sait pas lire.</source>
        <translation>il est en version %1, que ce programme ne sait pas lire.</translation>
    </message>
    <message>
        <source>il est en version %1 et doit être converti, mais sa copie de sauvegarde « %2 » existe déjà.</source>
        <translation>il est en version %1 et doit être converti, mais sa copie de sauvegarde « %2 » existe déjà.</translation>
    </message>
    <message>
        <source>il est en version %1 et n&apos;a pas pu être converti.</source>
        <translation>il est en version %1 et n&apos;a pas pu être converti.</translation>
    </message>
    <message>
        <source>il est introuvable.</source>
        <translation>il est introuvable.</translation>
    </message>
    <message>
        <source>Le fichier de configuration « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</source>
        <translation>Le fichier de configuration « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</translation>
    </message>
    <message>
        <source>L&apos;annuaire « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</source>
        <translation>L&apos;annuaire « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</translation>
    </message>
    <message>
        <source>Le journal d&apos;émission « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</source>
        <translation>Le journal d&apos;émission « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</translation>
    </message>
    <message>
        <source>Le fichier du groupe « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</source>
        <translation>Le fichier du groupe « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</translation>
    </message>
    <message>
        <source>Ce que vous enregistrerez ensuite ira dans un nouveau fichier ; celui-ci sera alors gardé sous le nom « %1 ».</source>
        <translation>Ce que vous enregistrerez ensuite ira dans un nouveau fichier ; celui-ci sera alors gardé sous le nom « %1 ».</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire (un dossier, un tube, un lien symbolique ou un autre nom d&apos;un fichier occupe sa place).</source>
        <translation>ce n&apos;est pas un fichier ordinaire (un dossier, un tube, un lien symbolique ou un autre nom d&apos;un fichier occupe sa place).</translation>
    </message>
    <message>
        <source>il appartient à un autre utilisateur.</source>
        <translation>il appartient à un autre utilisateur.</translation>
    </message>
    <message>
        <source>%1 est déjà en cours d&apos;exécution.</source>
        <translation>%1 est déjà en cours d&apos;exécution.</translation>
    </message>
    <message>
        <source>%1 ne peut pas démarrer, car le fichier de verrou « %2 » ne peut pas être pris : %3
Ce verrou garantit qu&apos;un seul programme à la fois utilise vos données ; ce doit être un fichier ordinaire qui vous appartient.</source>
        <translation>%1 ne peut pas démarrer, car le fichier de verrou « %2 » ne peut pas être pris : %3
Ce verrou garantit qu&apos;un seul programme à la fois utilise vos données ; ce doit être un fichier ordinaire qui vous appartient.</translation>
    </message>
</context>
</TS>
