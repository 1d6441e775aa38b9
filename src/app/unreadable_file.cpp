/*
 * Builds the translated message shown when a data file cannot be opened. Sentence picks the
 * wording for the kind of file, with %1 for its path and %2 for a reason. Reason turns the
 * outcome's failure into that reason, quoting the file's version where it matters.
 * UnreadableFileText fills both places. All texts are looked up under the DataFiles context, with
 * the French strings as translation keys.
 */
#include "app/unreadable_file.h"

#include <QCoreApplication>

namespace ondapost::app {
namespace {

constexpr char kContext[] = "DataFiles";

// Gives "major.minor": version major 2, minor 3 gives "2.3".
QString Version(const data::OpenOutcome& outcome) {
    return QStringLiteral("%1.%2").arg(outcome.version.major).arg(outcome.version.minor);
}

QString Reason(const std::string& path, const data::OpenOutcome& outcome) {
    using data::OpenFailure;
    switch (outcome.failure) {
        case OpenFailure::NotAccessible:
            return QCoreApplication::translate(
                kContext, "le système en refuse l'accès, ou ce n'est pas un fichier ordinaire.");
        case OpenFailure::Damaged:
            return QCoreApplication::translate(kContext, "son en-tête est absent ou endommagé.");
        case OpenFailure::UnknownVersion:
            return QCoreApplication::translate(
                       kContext, "il est en version %1, que ce programme ne sait pas lire.")
                .arg(Version(outcome));
        // The backup named here is the path data::BackupPath derives from the file's path and
        // version.
        case OpenFailure::BackupExists:
            return QCoreApplication::translate(kContext,
                                               "il est en version %1 et doit être converti, mais "
                                               "sa copie de sauvegarde « %2 » existe déjà.")
                .arg(Version(outcome),
                     QString::fromUtf8(data::BackupPath(path, outcome.version).c_str()));
        case OpenFailure::UpgradeFailed:
            return QCoreApplication::translate(kContext,
                                               "il est en version %1 et n'a pas pu être converti.")
                .arg(Version(outcome));
        // Missing and None fall through to the text after the switch, which also covers any value
        // not listed.
        case OpenFailure::Missing:
        case OpenFailure::None:
            break;
    }
    return QCoreApplication::translate(kContext, "il est introuvable.");
}

// Each wording ends by saying the file was left as it is; Group, and any kind not listed, takes
// the last one.
QString Sentence(DataFileKind kind) {
    switch (kind) {
        case DataFileKind::Configuration:
            return QCoreApplication::translate(
                kContext,
                "Le fichier de configuration « %1 » ne peut pas être lu : %2\nIl a été laissé tel "
                "quel.");
        case DataFileKind::Directory:
            return QCoreApplication::translate(
                kContext, "L'annuaire « %1 » ne peut pas être lu : %2\nIl a été laissé tel quel.");
        case DataFileKind::Journal:
            return QCoreApplication::translate(
                kContext,
                "Le journal d'émission « %1 » ne peut pas être lu : %2\nIl a été laissé tel quel.");
        case DataFileKind::Group:
            break;
    }
    return QCoreApplication::translate(
        kContext,
        "Le fichier du groupe « %1 » ne peut pas être lu : %2\nIl a été laissé tel quel.");
}

}  // namespace

// The path is shown as UTF-8. The reason is built from the same path so that a BackupExists
// message can name the backup beside the file.
QString UnreadableFileText(DataFileKind kind, const std::string& path,
                           const data::OpenOutcome& outcome) {
    // Two arguments at once: a reason that quotes "%1" is not taken for a place holder.
    return Sentence(kind).arg(QString::fromUtf8(path.c_str()), Reason(path, outcome));
}

}  // namespace ondapost::app
