// The account fields the account dialog and the settings page share, on their own: the country
// and number pair writes only under its owner's flag and gives the flag back as it found it,
// and the settings page's own fields are the ones read, refused and focused.
#include "app/account/personal_fields.h"

#include <gtest/gtest.h>

#include <map>

#include "app/account/country_number.h"
#include "app/support/flow_fixture.h"
#include "app/support/scripted_settings_form.h"

namespace ondapost::app {
namespace {

// A form whose widgets report every write as an edit: each one made while the owner's flag is
// down would be taken for the person's.
class WatchedForm : public PersonalFieldsForm {
  public:
    // The flag is held by reference, so each write checks the owner's flag as it stands at that
    // moment. The `bool` passed in must outlive the form.
    explicit WatchedForm(const bool& filling) : filling_(filling) {}
    // An unset field reads as an empty string without adding a map entry, so reads alone never
    // grow `fields`.
    QString Field(PersonalField field) const override {
        const auto found = fields.find(field);
        return found != fields.end() ? found->second : QString();
    }
    // Each write goes through Count before it is stored, and is charged as an edit whenever the
    // flag is down.
    void SetField(PersonalField field, const QString& text) override {
        Count();
        fields[field] = text;
    }
    int CountryIndex() const override { return index; }
    // A change of list index is counted like a text write, since a list widget would report it as
    // the person's choice too.
    void SetCountryIndex(int value) override {
        Count();
        index = value;
    }
    void Focus(PersonalField) override {}

    // Public so the test can seed text and read results directly. Seeding the map bypasses Count,
    // so it is never charged.
    std::map<PersonalField, QString> fields;
    int index = 0;
    // `writes` counts every write. `writesTakenForEdits` counts only those made while `filling_`
    // was false, so a pair that raises the flag around its writes leaves it at zero.
    int writes = 0;
    int writesTakenForEdits = 0;

  private:
    void Count() {
        ++writes;
        if (!filling_)
            ++writesTakenForEdits;
    }
    const bool& filling_;
};

using PersonalFieldsTest = FlowTest;

TEST_F(PersonalFieldsTest, CountryNumberPairWritesUnderTheOwnersFlagAndGivesItBack) {
    bool filling = false;
    WatchedForm form(filling);
    // The pair is given the same `filling` the form watches, so the flag it raises is the one
    // Count reads.
    CountryNumberPair pair(program_->Files(), form, &filling);
    const QStringList entries = program_->Files().CountryEntries();

    // Seeded straight into the map, so the pair learns of it only through MobileChanged, as it
    // would from a widget's signal.
    form.fields[PersonalField::Mobile] = QStringLiteral("+32 470-12.34.56");
    // Trace: "+32 470-12.34.56" yields the code 32, the list entry for that code, and the mobile
    // rewritten without blanks, dots or dashes as "+32470123456".
    pair.MobileChanged();
    EXPECT_EQ(form.fields[PersonalField::CountryCode], QStringLiteral("32"));
    EXPECT_EQ(entries.value(form.index), QStringLiteral("Belgique [32]"));
    EXPECT_EQ(form.fields[PersonalField::Mobile], QStringLiteral("+32470123456"));
    form.fields[PersonalField::CountryCode] = QStringLiteral("33");
    pair.CountryCodeChanged();
    EXPECT_EQ(entries.value(form.index), QStringLiteral("France [33]"));
    // The index is set directly. CountrySelected reads it back and writes the matching code, 41.
    form.index = static_cast<int>(entries.indexOf(QStringLiteral("Suisse [41]")));
    ASSERT_GT(form.index, 0);
    pair.CountrySelected();
    EXPECT_EQ(form.fields[PersonalField::CountryCode], QStringLiteral("41"));
    pair.ShowCountry(QStringLiteral("32"));
    EXPECT_EQ(entries.value(form.index), QStringLiteral("Belgique [32]"));
    // The four calls made more than six writes, none of them while the flag was down, and the flag
    // is false again afterwards.
    EXPECT_GT(form.writes, 6);
    EXPECT_EQ(form.writesTakenForEdits, 0);
    EXPECT_FALSE(filling) << "the person's next edit counts";

    // Inside the owner's own fill (a restore), the flag stays raised for the rest of it.
    filling = true;
    // With the flag already up, ShowCountry still writes both the list index and the code field,
    // here France [33] and 33, and leaves the flag as it found it.
    pair.ShowCountry(QStringLiteral("33"));
    EXPECT_TRUE(filling);
    EXPECT_EQ(entries.value(form.index), QStringLiteral("France [33]"));
    EXPECT_EQ(form.fields[PersonalField::CountryCode], QStringLiteral("33"));
}

TEST_F(PersonalFieldsTest, TheSettingsPageIsReadRefusedAndFocusedInItsOwnFields) {
    ScriptedSettingsForm form;
    // PersonalFieldsOf carries the generic PersonalField calls to the settings form's own
    // SettingsField widgets.
    PersonalFieldsOf<SettingsForm, SettingsField> fields(form);
    const std::pair<PersonalField, SettingsField> same[] = {
        {PersonalField::UserId, SettingsField::UserId},
        {PersonalField::LastName, SettingsField::LastName},
        {PersonalField::FirstNames, SettingsField::FirstNames},
        {PersonalField::Email, SettingsField::Email},
        {PersonalField::Mobile, SettingsField::Mobile},
        {PersonalField::CountryList, SettingsField::CountryList},
        {PersonalField::CountryCode, SettingsField::CountryCode},
    };
    for (const auto& [personal, settings] : same) {
        // Clearing before each write makes a size of 1 prove that the write touched only its own
        // field.
        form.fields.clear();
        fields.SetField(personal, QStringLiteral("x"));
        EXPECT_EQ(form.fields.size(), 1u);
        EXPECT_EQ(form.fields[settings], QStringLiteral("x"));
        fields.Focus(personal);
        EXPECT_EQ(form.focus, settings);
    }

    // The email has a doubled "@", which ReadPersonalFields refuses. No country code field is
    // filled.
    form.fields = {{SettingsField::UserId, QStringLiteral("rdupre")},
                   {SettingsField::LastName, QStringLiteral("Dupr\u00e9")},
                   {SettingsField::FirstNames, QStringLiteral("Ren\u00e9")},
                   {SettingsField::Email, QStringLiteral("rene@@example.fr")},
                   {SettingsField::Mobile, QStringLiteral("06 11 22 33 44")}};
    PersonalFields read;
    // The scripted person expects exactly the bad-email box. The refusal also moves focus to the
    // settings page's email field.
    person_.Expect(ids::kBadEmail);
    EXPECT_FALSE(ReadPersonalFields(fields, person_, program_->Files().Countries(), &read));
    EXPECT_EQ(form.focus, SettingsField::Email);

    form.fields[SettingsField::Email] = QStringLiteral("rene@example.fr");
    // The mobile "06 11 22 33 44" comes back as "+33611223344" with the code "33", though no code
    // field was filled.
    ASSERT_TRUE(ReadPersonalFields(fields, person_, program_->Files().Countries(), &read));
    EXPECT_EQ(read.userId, "rdupre");
    // The result holds Windows-1252 bytes, so "é" becomes the single byte 0xE9.
    EXPECT_EQ(read.lastName, "Dupr\xE9");
    EXPECT_EQ(read.mobile, "+33611223344");
    EXPECT_EQ(read.countryCode, "33");
    // Writing back shows the normalized mobile in the settings page's own field.
    ShowPersonalFields(fields, read);
    EXPECT_EQ(form.fields[SettingsField::Mobile], QStringLiteral("+33611223344"));
}

}  // namespace
}  // namespace ondapost::app
