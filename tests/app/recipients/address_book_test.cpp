// The desktop's vCard address book in the program: its folder kept in the settings store, and
// "Afficher les données MS Outlook" listing its contacts on Linux.
#include <QSignalSpy>
#include <cstdlib>
#include <optional>
#include <utility>

#include "app/address_book_folder.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/outlook_display.h"
#include "app/recipients/recipients_fixture.h"

namespace ondapost::app {
namespace {

// The fixture folder of vCards used as the chosen address book.
const std::string kBook = std::string(CONTACT_FIXTURES) + "/address_book";

class AddressBookTest : public RecipientsFixture {
  protected:
    // Each test starts with the address book as the automation source, no folder chosen and one
    // stored directory entry.
    void SetUp() override {
        RecipientsFixture::SetUp();
        ProgramFiles& files = program_->Files();
        files.SetAutomation(&files.AddressBook());
        files.AddressBook().SetFolder({});
        AddEntry("Martin", "Paul", "+33611111111");
    }
};

TEST_F(AddressBookTest, TheChosenFolderIsKeptAndItsContactsAreListed) {
    ProgramFiles& files = program_->Files();
    files.Config().showOutlook = 1;
    // Showing is asked for, but with no folder the book is unreachable, so a nothing-to-show text
    // is given and the folder text reads Aucun dossier.
    EXPECT_FALSE(OutlookReachable(files));
    EXPECT_FALSE(NothingToShowText(files).isEmpty());
    EXPECT_EQ(AddressBookFolderText(files), QStringLiteral("Aucun dossier"));

    QSignalSpy changed(&files.Notices(), &RecipientNotices::outlookDisplayChanged);
    // Choosing a folder signals the display change exactly once and stores the folder.
    ASSERT_TRUE(SetAddressBookFolder(files, kBook));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(AddressBookFolder(), kBook);
    EXPECT_TRUE(OutlookShown(files));
    EXPECT_TRUE(NothingToShowText(files).isEmpty());

    std::vector<DirectoryLine> lines;
    ASSERT_TRUE(ReadDirectoryLines(program_->Records(), true, &lines));
    // After the stored entry come the cards, with negative numbers, " *" after the first name and
    // "-" in the sent column.
    ASSERT_EQ(lines.size(), 4u);  // the entry, then the three cards with a mobile number
    EXPECT_EQ(lines[0].lastName, QStringLiteral("Martin"));
    EXPECT_EQ(lines[1].lastName, QStringLiteral("Dupont"));
    EXPECT_EQ(lines[1].firstName, QStringLiteral("Jean *"));
    EXPECT_EQ(lines[1].sent, QStringLiteral("-"));
    EXPECT_EQ(lines[1].number, -1);
    EXPECT_EQ(lines[3].lastName, QStringLiteral("Lefèvre"));
    EXPECT_EQ(lines[3].number, -4);

    // A later run reads the same folder; "Aucun" is kept too.
    EXPECT_EQ(ProgramFiles().AddressBook().Folder(), kBook);
    ASSERT_TRUE(SetAddressBookFolder(files, {}));
    EXPECT_EQ(ProgramFiles().AddressBook().Folder(), "");
    EXPECT_FALSE(OutlookShown(files));

    // A folder that went away says so.
    ASSERT_TRUE(SetAddressBookFolder(files, kBook + "/gone"));
    // A stored folder that no longer exists is still shown, marked absent, and is not reachable.
    EXPECT_TRUE(AddressBookFolderText(files).endsWith(QStringLiteral("(dossier absent)")));
    EXPECT_FALSE(OutlookReachable(files));
}

TEST_F(AddressBookTest, WithoutAStoredValueTheDesktopsUsualFolderIsRead) {
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> dataHome = saved("XDG_DATA_HOME");
    const std::optional<std::string> home = saved("HOME");
    ::setenv("XDG_DATA_HOME", (folder_ / "share").c_str(), 1);
    // When XDG_DATA_HOME is set, its contacts folder is used.
    EXPECT_EQ(AddressBookFolder(), (folder_ / "share" / "contacts").string());
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", folder_.c_str(), 1);
    // Without XDG_DATA_HOME the folder falls back to .local/share/contacts under HOME.
    EXPECT_EQ(DefaultAddressBookFolder(), (folder_ / ".local/share/contacts").string());
    // The saved values are put back and unset ones unset again, so later tests see the first
    // environment; the checks above use EXPECT, so this runs even when one fails.
    for (const auto& [name, value] :
         {std::pair{"XDG_DATA_HOME", dataHome}, std::pair{"HOME", home}}) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

}  // namespace
}  // namespace ondapost::app
