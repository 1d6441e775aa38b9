/*
 * Keeps one process-wide language state: the primary id, the module folder and the installed
 * QTranslator. StartupLanguage takes the id from the registry or the system and installs its
 * module when one loads. SwitchLanguage loads the new module before changing anything, so a
 * missing module leaves everything as it was. UseModule alone installs and removes translators,
 * and only while a QCoreApplication exists.
 */
#include "app/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/registry.h"
#include "platform/system_language.h"

using namespace ondapost::platform;

namespace ondapost::app {
namespace {

// The low 10 bits of a Windows language id are its primary language; for example 0x040C & 0x3FF =
// 12, French.
constexpr int kPrimaryLanguageMask = 0x3FF;

struct LanguageState {
    int id = kLanguageFrench;
    QString folder;
    std::unique_ptr<QTranslator> module;  // null: the built-in French texts
};

LanguageState& State() {
    static LanguageState state;
    return state;
}

std::unique_ptr<QTranslator> LoadModule(int languageId) {
    auto module = std::make_unique<QTranslator>();
    // An empty folder means the current directory, read at load time.
    const QString folder = State().folder.isEmpty() ? QDir::currentPath() : State().folder;
    if (!module->load(LanguageModuleName(languageId), folder))
        return nullptr;
    return module;
}

// Makes `module` the source of the texts, in place of the previous one.
void UseModule(std::unique_ptr<QTranslator> module) {
    LanguageState& state = State();
    if (state.module != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::removeTranslator(state.module.get());
    state.module = std::move(module);
    if (state.module != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::installTranslator(state.module.get());
}

}  // namespace

void SetLanguageModuleFolder(const QString& folder) {
    State().folder = folder;
}

QString LanguageModuleName(int languageId) {
    return QStringLiteral("Language_%1.qm").arg(QLatin1String(LanguageCode(languageId)));
}

const char* LanguageCode(int languageId) {
    // For example 0x0409 masks to 9 and gives "EN"; every id whose primary part is not 12 gives
    // "EN".
    return (languageId & kPrimaryLanguageMask) == kLanguageFrench ? "FR" : "EN";
}

int StartupLanguage() {
    long id = ReadRegistryLanguage();
    if (id == 0)
        id = SystemLanguage();
    const int primary = static_cast<int>(id & kPrimaryLanguageMask);
    // The code follows the id even when its module is missing (the texts stay French).
    UseModule(LoadModule(primary));
    // The id is kept even when LoadModule returned null.
    State().id = primary;
    return primary;
}

bool SwitchLanguage(int languageId) {
    const int primary = languageId & kPrimaryLanguageMask;
    if (primary == State().id)
        return true;
    std::unique_ptr<QTranslator> module = LoadModule(primary);
    if (module == nullptr)
        return false;
    UseModule(std::move(module));
    State().id = primary;
    // When this write fails, the module and the id have already changed, so a false here does not
    // mean the language stayed.
    return WriteRegistryLanguage(primary);
}

int CurrentLanguage() {
    return State().id;
}

const char* CurrentCode() {
    return LanguageCode(State().id);
}

int SystemLanguage() {
    return platform::SystemLanguageId();
}

const QTranslator* CurrentLanguageModule() {
    return State().module.get();
}

void ResetLanguageForTesting() {
    UseModule(nullptr);
    State().id = kLanguageFrench;
}

}  // namespace ondapost::app
