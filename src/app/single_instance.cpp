/*
 * Takes the single-instance lock through platform::InstanceLock and turns its result into what the
 * person sees. On success it returns quietly. A lock held by another program gets an information
 * box. Any other failure is written to standard error and then shown in a stop box, with a reason
 * that FailureReason picks from the failure kind, falling back to the system's own error text.
 */
#include "app/single_instance.h"

#include <QCoreApplication>
#include <cstdio>

#include "app/strings.h"
#include "platform/system_error.h"

using namespace ondapost::platform;

namespace ondapost::app {
namespace {

// Translation context for every text in this file, so a language module must carry these strings
// under "InstanceLock" for them to be translated.
constexpr char kContext[] = "InstanceLock";

// Gives the clause that completes the stop box's "%3". Only the two failure kinds with a known
// cause get a fixed sentence; kSystem and kNone fall through to the text of systemError.
QString FailureReason(InstanceLockFailure failure, int systemError) {
    switch (failure) {
        case InstanceLockFailure::kNotRegularFile:
            return QCoreApplication::translate(
                kContext,
                "ce n'est pas un fichier ordinaire (un dossier, un tube, un lien symbolique ou un "
                "autre nom d'un fichier occupe sa place).");
        case InstanceLockFailure::kOtherOwner:
            return QCoreApplication::translate(kContext, "il appartient à un autre utilisateur.");
        case InstanceLockFailure::kSystem:
        case InstanceLockFailure::kNone:
            break;
    }
    // The system message arrives as a std::string in the local 8-bit encoding, hence
    // fromLocal8Bit; the full stop closes it like the two fixed sentences, which already end in
    // one.
    return QString::fromLocal8Bit(SystemMessageText(systemError).c_str()) + QLatin1Char('.');
}

}  // namespace

bool TakeInstanceLock(InstanceLock& lock, const std::string& path, Person& person,
                      InstanceLockResult* outcome) {
    std::string error;
    InstanceLockFailure failure = InstanceLockFailure::kNone;
    int systemError = 0;
    // The three out-values start as empty, kNone and 0, so whatever Acquire leaves unset still
    // yields a defined reason below.
    const InstanceLockResult result = lock.Acquire(path, &error, &failure, &systemError);
    // The result is handed back before any box is shown, so the caller learns which case it was
    // even though this function only returns true or false.
    if (outcome != nullptr)
        *outcome = result;
    switch (result) {
        case InstanceLockResult::kAcquired:
            return true;
        case InstanceLockResult::kHeldElsewhere:
            person.MessageBox(
                QCoreApplication::translate(kContext, "%1 est déjà en cours d'exécution.")
                    .arg(WindowTitle()),
                BoxIcon::Information, BoxButtons::Ok);
            return false;
        case InstanceLockResult::kFailed:
            break;
    }
    // The raw error is printed before the modal box, so it is on standard error even while the box
    // waits to be dismissed.
    std::fprintf(stderr, "ondapost: %s\n", error.c_str());
    person.MessageBox(
        QCoreApplication::translate(
            kContext,
            "%1 ne peut pas démarrer, car le fichier de verrou « %2 » ne peut pas "
            "être pris : %3\nCe verrou garantit qu'un seul programme à la fois utilise "
            "vos données ; ce doit être un fichier ordinaire qui vous appartient.")
            .arg(WindowTitle(), QString::fromUtf8(path.c_str()),
                 FailureReason(failure, systemError)),
        BoxIcon::Stop, BoxButtons::Ok);
    return false;
}

}  // namespace ondapost::app
