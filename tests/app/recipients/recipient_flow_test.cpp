// The recipient dialog's "OK": its checks in order, each refusal with its message and focus,
// and what a new entry stores.
#include "app/recipients/recipient_flow.h"

#include <cstring>
#include <fstream>

#include "app/recipients/recipients_fixture.h"
#include "app/recipients/scripted_forms.h"
#include "app/strings.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

using F = RecipientField;

// SetUp runs before every test, so each one starts with its own data folder and program, and no
// directory state carries over.
class RecipientDialogTest : public RecipientsFixture {};

// Each case fills all five fields and checks both outcomes. A refusal shows exactly the expected
// message, leaves the form open, moves focus to the named field and stores nothing. Message 0
// closes the form as accepted and stores the entry in slot 1.
TEST_F(RecipientDialogTest, ChecksInOrderWithTheirMessages) {
    struct Case {
        const char* lastName;
        const char* firstName;
        const char* mobile;
        const char* email;
        const char* fax;
        int message;  // 0: stored
        // Read only for refusals; the stored cases carry LastName just to fill the slot.
        F focus;
    };
    // Every field after the one under test is kept valid, so each refusal is pinned to a single
    // check; the last two rows show a spaced mobile number, and filled-in email and fax, being
    // accepted.
    const Case cases[] = {
        // Last name first: one letter, a leading digit, too long for its 20 characters.
        {"D", "Jean", "0612345678", "", "", ids::kBadLastName, F::LastName},
        {"2Pac", "Jean", "0612345678", "", "", ids::kBadLastName, F::LastName},
        {"Abcdefghijklmnopqrstu", "Jean", "0612345678", "", "", ids::kBadLastName, F::LastName},
        // A bad last name is reported before a bad number.
        {"D", "Jean", "12", "x", "y", ids::kBadLastName, F::LastName},
        {"Dupont", "J", "0612345678", "", "", ids::kBadFirstNames, F::FirstName},
        {"Dupont", "Jean", "+99912345678", "", "", ids::kUnknownCountry, F::Mobile},
        {"Dupont", "Jean", "0612", "", "", ids::kBadMobile, F::Mobile},
        {"Dupont", "Jean", "0145678901", "", "", ids::kBadMobile,
         F::Mobile},  // not a mobile number
        {"Dupont", "Jean", "06/12/34/56/78", "", "", ids::kBadMobile, F::Mobile},
        {"Dupont", "Jean", "-0612345678", "", "", ids::kBadMobile, F::Mobile},
        {"Dupont", "Jean", "0612345678", "jean.dupont", "", ids::kBadEmail, F::Email},
        {"Dupont", "Jean", "0612345678", "", "01-45", ids::kBadFax, F::Fax},
        {"Dupont", "Jean", "0612345678", "", "+999145678901", ids::kUnknownCountry, F::Fax},
        // A character Windows-1252 cannot hold is refused, not dropped.
        {"\xc5\x81ukasz", "Jean", "0612345678", "", "", ids::kUnsupportedCharacter, F::LastName},
        {"Dupont", "Jean", "06 12 34 56 78", "", "", 0, F::LastName},
        {"Dupont", "Jean", "0612345678", "jean@dupont.fr", "0145678901", 0, F::LastName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lastName) + " / " + c.mobile + " / " + c.fax);
        // Removing the directory file between cases frees slot 1 again, so Entry(1).id is 1 only
        // when this case stored something and 0 otherwise.
        std::filesystem::remove(data_ / "_Directory.sms");
        ScriptedRecipientForm form;
        RecipientFlow dialog(*program_, form, RecipientData{});
        // Initialise runs before the fields are filled, so anything it writes into the form is
        // replaced by the case's own text.
        dialog.Initialise();
        form.fields[F::LastName] = QString::fromUtf8(c.lastName);
        form.fields[F::FirstName] = QString::fromUtf8(c.firstName);
        form.fields[F::Mobile] = QString::fromUtf8(c.mobile);
        form.fields[F::Email] = QString::fromUtf8(c.email);
        form.fields[F::Fax] = QString::fromUtf8(c.fax);
        if (c.message != 0) {
            // Only refusals queue an expected message; AllAnswered afterwards checks that the
            // queued message was the one shown.
            person_.Expect(c.message);
        }
        // OnOk's result must match the case: true exactly when the entry is stored.
        EXPECT_EQ(dialog.OnOk(), c.message == 0);
        EXPECT_TRUE(person_.AllAnswered());
        if (c.message != 0) {
            EXPECT_FALSE(form.closed.has_value());
            EXPECT_EQ(form.focus, c.focus);
            EXPECT_EQ(Entry(1).id, 0);
        } else {
            EXPECT_EQ(form.closed, true);
            EXPECT_EQ(Entry(1).id, 1);
        }
    }
}

// Surrounding blanks are trimmed from the names and the email, and "06 12 34 56 78" loses its
// spaces and its leading 0 under the +33 prefix, giving "+33612345678".
TEST_F(RecipientDialogTest, NewEntryStoresInternationalNumbersAndZeroCounters) {
    ScriptedRecipientForm form;
    RecipientFlow dialog(*program_, form, RecipientData{});
    dialog.Initialise();
    form.fields = {{F::LastName, "  Dupont  "},
                   {F::FirstName, QString::fromUtf8("\xc3\x89lodie")},
                   {F::Mobile, "06 12 34 56 78"},
                   {F::Email, " elodie@dupont.fr"},
                   {F::Fax, ""}};
    ASSERT_TRUE(dialog.OnOk());
    const DirectoryEntry entry = Entry(1);
    EXPECT_STREQ(entry.lastName, "Dupont");
    // The UTF-8 pair C3 89 typed in the form is stored as its single Windows-1252 byte 0xC9.
    EXPECT_STREQ(entry.firstName, "\xC9lodie");
    EXPECT_STREQ(entry.mobileNumber, "+33612345678");
    EXPECT_STREQ(entry.email, "elodie@dupont.fr");
    EXPECT_STREQ(entry.faxNumber, "");
    EXPECT_EQ(entry.sentCount, 0);
    EXPECT_EQ(entry.acceptedCount, 0);
}

// Spaces, dots and dashes between the digits are removed, and the whole number is kept, in both
// the mobile and the fax field.
TEST_F(RecipientDialogTest, NumbersWrittenWithSpacesDotsOrDashesAreStoredWhole) {
    const struct {
        const char* mobile;
        const char* fax;
    } cases[] = {
        {"+33 6 12 34 56 78", "+33 1 45 67 89 01"},
        {"06.12.34.56.78", "01.45.67.89.01"},
        {"06-12-34-56-78", "01-45-67-89-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mobile);
        std::filesystem::remove(data_ / "_Directory.sms");
        ScriptedRecipientForm form;
        RecipientFlow dialog(*program_, form, RecipientData{});
        form.fields = {{F::LastName, "Dupont"},
                       {F::FirstName, "Jean"},
                       {F::Mobile, c.mobile},
                       {F::Fax, c.fax}};
        ASSERT_TRUE(dialog.OnOk());
        EXPECT_STREQ(Entry(1).mobileNumber, "+33612345678");
        EXPECT_STREQ(Entry(1).faxNumber, "+33145678901");
    }
}

// The fax's national form gets +33 even though the mobile is Belgian (+32), so the fax's country
// is not taken from the mobile.
TEST_F(RecipientDialogTest, NationalFaxStoredInInternationalFormBesideValidMobile) {
    ScriptedRecipientForm form;
    RecipientFlow dialog(*program_, form, RecipientData{});
    form.fields = {{F::LastName, "Dupont"},
                   {F::FirstName, "Jean"},
                   {F::Mobile, "+32470123456"},
                   {F::Fax, "01 45 67 89 01"}};
    ASSERT_TRUE(dialog.OnOk());
    EXPECT_STREQ(Entry(1).mobileNumber, "+32470123456");
    EXPECT_STREQ(Entry(1).faxNumber, "+33145678901");
}

// When the directory file cannot be read, OnOk refuses with a message naming the file and the
// reason, and leaves the file's bytes untouched.
TEST_F(RecipientDialogTest, UnreadableDirectoryIsNeverReplacedByAnEmptyOne) {
    AddEntry("Martin", "Paul", "+33611111111");
    // Another program's file under the directory's name: a foreign header.
    std::string bytes = FileBytes(data_ / "_Directory.sms");
    // Changing one header byte keeps the file on disk but makes it unreadable as a directory.
    bytes[5] = 'X';
    std::ofstream(data_ / "_Directory.sms", std::ios::binary) << bytes;

    ScriptedRecipientForm form;
    RecipientFlow dialog(*program_, form, RecipientData{});
    form.fields = {{F::LastName, "Dupont"}, {F::FirstName, "Jean"}, {F::Mobile, "0612345678"}};
    person_.Expect(0);
    EXPECT_FALSE(dialog.OnOk());
    // Which file, and why.
    EXPECT_TRUE(person_.boxes.back().text.contains(
        QString::fromStdString((data_ / "_Directory.sms").string())));
    EXPECT_TRUE(person_.boxes.back().text.contains("en-tête est absent ou endommagé"));
    EXPECT_FALSE(form.closed.has_value());
    // Byte-for-byte equality shows that nothing was written over the file, not even a fresh empty
    // directory.
    EXPECT_EQ(FileBytes(data_ / "_Directory.sms"), bytes);
}

// The dialog is opened to change slot 1, and the slot is freed before OK is pressed. OnOk then
// refuses, slot 1 stays free, and the entry in the other slot keeps its last name.
TEST_F(RecipientDialogTest, ChangingAnEntryThatLeftTheDirectoryWritesNoOtherSlot) {
    AddEntry("Martin", "Paul", "+33611111111");
    const std::int32_t second = AddEntry("Durand", "Marie", "+33622222222");
    RecipientData start;
    start.number = 1;
    ScriptedRecipientForm form;
    RecipientFlow dialog(*program_, form, start);
    form.fields = {{F::LastName, "Dupont"}, {F::FirstName, "Jean"}, {F::Mobile, "0612345678"}};
    // FreeEntry opens its own DirectoryFile, so the slot disappears behind the dialog's back,
    // between its opening and OK.
    FreeEntry(1);  // meanwhile, elsewhere
    person_.Expect(0);
    EXPECT_FALSE(dialog.OnOk());
    EXPECT_STREQ(Entry(second).lastName, "Durand");
    EXPECT_EQ(Entry(1).id, 0);
}

}  // namespace
}  // namespace ondapost::app
