<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>DataFiles</name>
    <message>
        <source>le système en refuse l&apos;accès, ou ce n&apos;est pas un fichier ordinaire.</source>
        <translation>the system refuses access to it, or it is not a regular file.</translation>
    </message>
    <message>
        <source>son en-tête est absent ou endommagé.</source>
        <translation>its header is missing or damaged.</translation>
    </message>
    <message>
        <source>il est en version %1, que ce programme ne sait pas lire.</source>
        <translation>it is in version %1, which this program cannot read.</translation>
    </message>
    <message>
        <source>il est en version %1 et doit être converti, mais sa copie de sauvegarde « %2 » existe déjà.</source>
        <translation>it is in version %1 and must be converted, but its backup copy “%2” already exists.</translation>
    </message>
    <message>
        <source>il est en version %1 et n&apos;a pas pu être converti.</source>
        <translation>it is in version %1 and could not be converted.</translation>
    </message>
    <message>
        <source>il est introuvable.</source>
        <translation>it cannot be found.</translation>
    </message>
    <message>
        <source>Le fichier de configuration « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</source>
        <translation>The configuration file “%1” cannot be read: %2
It was left as it is.</translation>
    </message>
    <message>
        <source>L&apos;annuaire « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</source>
        <translation>The directory “%1” cannot be read: %2
It was left as it is.</translation>
    </message>
    <message>
        <source>Le journal d&apos;émission « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</source>
        <translation>The send log “%1” cannot be read: %2
It was left as it is.</translation>
    </message>
    <message>
        <source>Le fichier du groupe « %1 » ne peut pas être lu : %2
Il a été laissé tel quel.</source>
        <translation>The group file “%1” cannot be read: %2
It was left as it is.</translation>
    </message>
    <message>
        <source>Ce que vous enregistrerez ensuite ira dans un nouveau fichier ; celui-ci sera alors gardé sous le nom « %1 ».</source>
        <translation>What you save next will go into a new file; this one will then be kept under the name “%1”.</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire (un dossier, un tube, un lien symbolique ou un autre nom d&apos;un fichier occupe sa place).</source>
        <translation>it is not a regular file (a folder, a pipe, a symbolic link or another name of a file is in its place).</translation>
    </message>
    <message>
        <source>il appartient à un autre utilisateur.</source>
        <translation>it belongs to another user.</translation>
    </message>
    <message>
        <source>%1 est déjà en cours d&apos;exécution.</source>
        <translation>%1 is already running.</translation>
    </message>
    <message>
        <source>%1 ne peut pas démarrer, car le fichier de verrou « %2 » ne peut pas être pris : %3
Ce verrou garantit qu&apos;un seul programme à la fois utilise vos données ; ce doit être un fichier ordinaire qui vous appartient.</source>
        <translation>%1 cannot start, because the lock file “%2” cannot be taken: %3
This lock makes sure that only one program at a time uses your data; it must be a regular file of yours.</translation>
    </message>
</context>
</TS>
