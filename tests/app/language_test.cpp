// The interface language: its choice at start, the switch, and the texts that follow it.
#include "app/language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTemporaryDir>
#include <filesystem>

#include "app/single_instance.h"
#include "app/strings.h"
#include "app/support/qstring_printer.h"
#include "app/support/scripted_person.h"
#include "app/unreadable_file.h"
#include "platform/registry.h"
#include "support/temporary_folder.h"

using namespace ondapost::platform;

namespace ondapost::app {
namespace {

class LanguageTest : public ::testing::Test {
  protected:
    // Each test starts from no stored language, the real module folder and a French locale with
    // LC_ALL and LC_MESSAGES unset, so neither earlier tests nor the environment decide the
    // startup language.
    void SetUp() override {
        ResetLanguageForTesting();
        SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
        RemoveRegistryLanguage();
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", "fr_FR.UTF-8", 1);
    }
    // Clearing the module folder after each test keeps its path from reaching later tests.
    void TearDown() override {
        ResetLanguageForTesting();
        SetLanguageModuleFolder(QString());
    }

    // The registry is kept as files under a root folder; this is the file of the language value,
    // so a test can see whether a switch wrote it.
    static std::filesystem::path LanguageValueFile() {
        return std::filesystem::path(RegistryRootFolder(HKEY_CURRENT_USER)) / "Software" / "ORVEL" /
               "Ondapost-PC" / kLanguageValue;
    }
    static void RemoveRegistryLanguage() { std::filesystem::remove(LanguageValueFile()); }
};

TEST_F(LanguageTest, RegistryValueKeepsItsPrimaryLanguage) {
    // Stored identifiers reduce to their low ten bits: 1036 is 0x040C, giving 12 with French
    // texts, and 2057 is 0x0809, giving 9 with English texts.
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kLanguageValue, "1036"));
    EXPECT_EQ(StartupLanguage(), 12);
    EXPECT_STREQ(CurrentCode(), "FR");
    EXPECT_EQ(Text(ids::kSendPageTitle), QString::fromUtf8("Envoi de SMS"));

    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kLanguageValue, "2057"));
    EXPECT_EQ(StartupLanguage(), 9);
    EXPECT_EQ(Text(ids::kSendPageTitle), QStringLiteral("Send SMS"));
}

TEST_F(LanguageTest, MissingOrZeroValueTakesTheSystemLanguage) {
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(StartupLanguage(), 7);
    EXPECT_STREQ(CurrentCode(), "EN");
    EXPECT_EQ(Text(ids::kSettingsPageTitle), QStringLiteral("Settings"));

    // A stored zero counts as absent, and LC_MESSAGES set to fr_CA wins over LANG, giving 12 and
    // French texts.
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kLanguageValue, "0"));
    ::setenv("LC_MESSAGES", "fr_CA.UTF-8", 1);
    EXPECT_EQ(StartupLanguage(), 12);
    EXPECT_EQ(Text(ids::kSettingsPageTitle), QString::fromUtf8("Param\u00e8tres"));
}

TEST_F(LanguageTest, MissingModuleAtStartKeepsFrenchTextsButTheCodeFollowsTheId) {
    QTemporaryDir empty;
    // With no module to load, the identifier and code follow the stored 9 while the texts stay
    // French.
    SetLanguageModuleFolder(empty.path());
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kLanguageValue, "9"));
    EXPECT_EQ(StartupLanguage(), 9);
    EXPECT_STREQ(CurrentCode(), "EN");
    EXPECT_EQ(Text(ids::kCancelButton), QStringLiteral("Annuler"));
}

TEST_F(LanguageTest, SwitchWritesTheRegistryAndChangesTheTexts) {
    StartupLanguage();
    ASSERT_EQ(CurrentLanguage(), 12);
    // A successful switch takes effect at once and stores the new identifier, read back as 9 and
    // then 12.
    EXPECT_TRUE(SwitchLanguage(9));
    EXPECT_EQ(CurrentLanguage(), 9);
    EXPECT_EQ(Text(ids::kCancelButton), QStringLiteral("Cancel"));
    EXPECT_EQ(ReadRegistryLanguage(), 9);

    EXPECT_TRUE(SwitchLanguage(12));
    EXPECT_EQ(Text(ids::kCancelButton), QStringLiteral("Annuler"));
    EXPECT_EQ(ReadRegistryLanguage(), 12);
}

TEST_F(LanguageTest, UnreadableFileMessagesFollowTheLanguage) {
    using data::OpenFailure;
    StartupLanguage();
    const std::string path = "/d/_SendReport.sms";
    // The version pair {1, 1} shows as version 1.1, and the backup copy is named from the path and
    // that version.
    const data::OpenOutcome backup{OpenFailure::BackupExists, {1, 1}};
    EXPECT_EQ(
        UnreadableFileText(DataFileKind::Journal, path, backup),
        QStringLiteral("Le journal d'émission « /d/_SendReport.sms » ne peut pas être lu : il "
                       "est en version 1.1 et doit être converti, mais sa copie de "
                       "sauvegarde « /d/_SendReport.sms-backup v1.1 » existe déjà.\nIl a "
                       "été laissé tel quel."));
    ASSERT_TRUE(SwitchLanguage(9));
    EXPECT_EQ(UnreadableFileText(DataFileKind::Journal, path, backup),
              QStringLiteral("The send log “/d/_SendReport.sms” cannot be read: it is in version "
                             "1.1 and must be converted, but its backup copy "
                             "“/d/_SendReport.sms-backup v1.1” already exists.\nIt was left as it "
                             "is."));
    // Every file and every cause has its English text.
    for (const DataFileKind kind : {DataFileKind::Configuration, DataFileKind::Directory,
                                    DataFileKind::Journal, DataFileKind::Group}) {
        // The check on " est " catches a cause whose English framing still wraps a French phrase.
        for (const OpenFailure failure :
             {OpenFailure::NotAccessible, OpenFailure::Damaged, OpenFailure::UnknownVersion,
              OpenFailure::BackupExists, OpenFailure::UpgradeFailed}) {
            const QString text = UnreadableFileText(kind, "/d/f.sms", {failure, {2, 0}});
            EXPECT_TRUE(text.contains(QStringLiteral("cannot be read: "))) << text.toStdString();
            EXPECT_TRUE(text.endsWith(QStringLiteral(".\nIt was left as it is.")))
                << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral(" est "))) << text.toStdString();
        }
    }
}

TEST_F(LanguageTest, LockRefusalFollowsTheLanguage) {
    StartupLanguage();
    ASSERT_TRUE(SwitchLanguage(9));
    const std::filesystem::path folder = MakeTemporaryFolder("language-lock");
    ASSERT_FALSE(folder.empty());
    const std::string path = (folder / "Ondapost.lock").string();
    // A folder in place of the lock file makes taking the lock fail, and the refusal must come in
    // English after the switch.
    std::filesystem::create_directory(path);
    ScriptedPerson person;
    person.Expect(0);
    platform::InstanceLock lock;
    EXPECT_FALSE(TakeInstanceLock(lock, path, person));
    EXPECT_EQ(person.boxes.back().text,
              QStringLiteral("Ondapost-PC cannot start, because the lock file “") +
                  QString::fromStdString(path) +
                  QStringLiteral("” cannot be taken: it is not a regular file (a folder, a pipe, a "
                                 "symbolic link or another name of a file is in its place).\nThis "
                                 "lock makes sure that only one program at a time uses your data; "
                                 "it must be a regular file of yours."));
    std::filesystem::remove_all(folder);
}

TEST_F(LanguageTest, SwitchToTheCurrentLanguageChangesNothing) {
    StartupLanguage();
    EXPECT_TRUE(SwitchLanguage(12));
    // 1036 reduces to 12 too, so neither call writes the language value file.
    EXPECT_TRUE(SwitchLanguage(1036));  // the same primary language
    EXPECT_FALSE(std::filesystem::exists(LanguageValueFile()));
}

TEST_F(LanguageTest, SwitchWithoutItsModuleIsRefusedSilently) {
    StartupLanguage();
    QTemporaryDir empty;
    SetLanguageModuleFolder(empty.path());
    // Without the module the switch returns false and leaves the language, its code and the stored
    // value as they were.
    EXPECT_FALSE(SwitchLanguage(9));
    EXPECT_EQ(CurrentLanguage(), 12);
    EXPECT_STREQ(CurrentCode(), "FR");
    EXPECT_FALSE(std::filesystem::exists(LanguageValueFile()));
}

}  // namespace
}  // namespace ondapost::app
