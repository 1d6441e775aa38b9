// A settings form driven by a test: the fields as a map, the identification dialog answered
// from a script.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/settings/settings_form.h"

namespace ondapost::app {

// The form keeps its whole state in the public fields below. A test sets what the flow will read
// and checks afterwards what the flow wrote, with no widget involved.
class ScriptedSettingsForm : public SettingsForm {
  public:
    // A field that was never written reads back as an empty QString. Using find rather than
    // operator[] keeps the const read from adding an entry to the map.
    QString Field(SettingsField field) const override {
        const auto found = fields.find(field);
        return found != fields.end() ? found->second : QString();
    }
    void SetField(SettingsField field, const QString& text) override { fields[field] = text; }
    void SetCountryEntries(const QStringList& list) override { entries = list; }
    int CountryIndex() const override { return index; }
    void SetCountryIndex(int value) override { index = value; }
    void SetModems(const QStringList& list) override { modems = list; }
    QString ModemName() const override { return modem; }
    void SetModemName(const QString& name) override {
        // A name is kept only if it is in the list given to SetModems, or if no list was given.
        // Otherwise the first listed modem is taken: with {"A", "B"}, asking for "C" gives "A".
        modem = modems.contains(name) || modems.isEmpty() ? name : modems.front();
    }
    int Transport() const override { return transport; }
    void SetTransport(int value) override { transport = value; }
    bool ProxyMode() const override { return proxy; }
    void SetProxyMode(bool on) override { proxy = on; }
    bool MobileUnlocked() const override { return unlocked; }
    void SetMobileUnlocked(bool on) override { unlocked = on; }
    bool OutlookShown() const override { return outlook; }
    void SetOutlookShown(bool on) override { outlook = on; }
    void ShowCredits(const QString& text) override { credits = text; }
    void EnableControls(const SettingsControls& value) override { controls = value; }
    void Focus(SettingsField field) override { focus = field; }
    // Each call records the account and password it was prefilled with, in call order, then
    // returns the scripted answer. An empty optional here stands for a cancelled dialog.
    std::optional<Identification> RunIdentification(const QString& account,
                                                    const QString& password) override {
        identifications.emplace_back(account, password);
        return identification;
    }

    std::map<SettingsField, QString> fields;
    QStringList entries;
    // Stays -1 until the flow calls SetCountryIndex.
    int index = -1;
    QStringList modems;
    QString modem;
    int transport = 1;
    bool proxy = false;
    bool unlocked = false;
    bool outlook = false;
    QString credits;
    SettingsControls controls;
    // Empty until Focus is called, so a test can tell that no focus was asked for.
    std::optional<SettingsField> focus;
    // What the identification dialog answers (nothing: cancelled), and how it was prefilled.
    std::optional<Identification> identification;
    std::vector<std::pair<QString, QString>> identifications;
};

}  // namespace ondapost::app
