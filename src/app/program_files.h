// The files the program reads and keeps for the whole run: the configuration record, the
// directory and the send report, the parsed Operators tree (the country list), the runtime
// files' places and the master file's version, where MS Outlook is reached and the notices
// the recipient views exchange when those files change.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "app/account/account_state.h"
#include "app/recipients/recipient_notices.h"
#include "contacts/automation.h"
#include "contacts/vcard_address_book.h"
#include "data/runtime/runtime_paths.h"
#include "data/userdata/config_file.h"
#include "data/userdata/directory.h"
#include "data/userdata/provider_account.h"
#include "data/userdata/send_report.h"
#include "data/xml/xml_tree.h"

namespace ondapost::app {

// Where the runtime files are read, relative to the program folder (the current directory).
struct RuntimeFiles {
    std::string operators = data::kOperatorsFilePath;
    std::string network = data::kNetworkFilePath;
    std::string master = data::kMasterFilePath;
};

class ProgramFiles {
  public:
    explicit ProgramFiles(RuntimeFiles files = {});
    ProgramFiles(const ProgramFiles&) = delete;
    ProgramFiles& operator=(const ProgramFiles&) = delete;

    data::AppConfig& Config() { return config_.Config(); }
    const data::AppConfig& Config() const { return config_.Config(); }
    data::ConfigHolder& Configuration() { return config_; }
    // Reads the configuration, or else the previous installation's data brought over. A
    // file that is there but cannot be read is remembered (ConfigUnreadable); `outcome`
    // says why the last reading failed.
    bool LoadConfig(data::OpenOutcome* outcome);
    // Saves the configuration; an unreadable file in its place is kept aside first.
    bool SaveConfig();
    // Whether the start-up reading found a configuration file that it could not read (and
    // that no save has replaced since): nothing may then be saved in its place for nothing.
    bool ConfigUnreadable() const { return configUnreadable_; }
    // The operator's account state, or Provider while the provider account is the active one.
    AccountState State() const;

    // The SMPP provider account and which kind of account sends, from their own file.
    data::ProviderSettings& Provider() { return provider_; }
    data::AccountKind ActiveKind() const { return provider_.active; }
    // Reads the provider's file; on any fault the settings stay as they were (the operator
    // account alone when nothing was read before) and `result` says why.
    bool LoadProvider(data::ProviderReadResult* result);
    bool SaveProvider();

    data::DirectoryFile& Directory() { return directory_; }
    data::SendReportFile& SendReport() { return sendReport_; }

    data::CXMLTree& Countries() { return countries_; }
    // Parses the Operators file (again, after an update of it); false keeps the previous tree.
    bool ReloadCountries();
    // The country list: "<Autre pays>" then "name [code]" for each country of the tree.
    QStringList CountryEntries();
    // The index of the first entry whose code after "[" is `code`; 0 ("<Autre pays>") and
    // false when none is.
    static bool SelectCountry(const QStringList& entries, const QString& code, int* index);

    const RuntimeFiles& runtimeFiles() const { return files_; }
    // "*/FILEVERSION" of the master file, read afresh; 0 when missing or unreadable.
    unsigned MasterFileVersion() const;

    // Where MS Outlook is reached (null: nowhere). Without an automation server (Linux), the
    // desktop's vCard address book stands in its place.
    contacts::AutomationHost* Automation() const { return automation_; }
    void SetAutomation(contacts::AutomationHost* host) { automation_ = host; }
    RecipientNotices& Notices() { return notices_; }
    // The desktop's vCard address book (its folder from the settings store).
    contacts::VcardAddressBook& AddressBook() { return addressBook_; }
    const contacts::VcardAddressBook& AddressBook() const { return addressBook_; }

  private:
    RuntimeFiles files_;
    data::ConfigHolder config_;
    data::DirectoryFile directory_;
    data::SendReportFile sendReport_;
    data::CXMLTree countries_;
    data::ProviderSettings provider_;
    bool configUnreadable_ = false;
    contacts::VcardAddressBook addressBook_;
    contacts::AutomationHost* automation_ = contacts::SystemAutomationHost() != nullptr
                                                ? contacts::SystemAutomationHost()
                                                : &addressBook_;
    RecipientNotices notices_;
};

}  // namespace ondapost::app
