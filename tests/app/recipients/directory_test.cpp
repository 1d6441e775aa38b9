// The directory commands and lines against real files in a temporary data folder, with the
// MS Outlook in memory.
#include <QSignalSpy>
#include <fstream>

#include "app/recipients/directory_commands.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/outlook_display.h"
#include "app/recipients/recipients_fixture.h"
#include "app/recipients/scripted_forms.h"
#include "app/strings.h"
#include "contacts/outlook_members.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

using F = RecipientField;
using contacts::MemoryFailure;
using contacts::MemoryItem;

class DirectoryTest : public RecipientsFixture {
  protected:
    // A runner that types these fields over the start and presses "OK".
    ScriptedRecipientRunner Typing(QString last, QString first, QString mobile) {
        // The lambda captures the three texts by value, so the runner can outlive this call.
        // Returning true stands for pressing "OK". The runner also records each form start in
        // `starts`.
        return ScriptedRecipientRunner(*program_, [=](ScriptedRecipientForm& form) {
            form.fields[F::LastName] = last;
            form.fields[F::FirstName] = first;
            form.fields[F::Mobile] = mobile;
            return true;
        });
    }

    // A failed read only fails the expectation. The lines read so far are still returned.
    std::vector<DirectoryLine> Lines(bool withOutlook) {
        std::vector<DirectoryLine> lines;
        EXPECT_TRUE(ReadDirectoryLines(*program_, withOutlook, &lines));
        return lines;
    }
};

TEST_F(DirectoryTest, CreateChangeDeleteKeepCountersUntilRecreated) {
    QSignalSpy changed(&program_->Notices(), &RecipientNotices::directoryChanged);
    ScriptedRecipientRunner create = Typing("Dupont", "Jean", "0612345678");
    DirectoryCommands creating(*program_, create);
    ASSERT_TRUE(creating.NewRecipient());
    // A new recipient opens the form with number 0, meaning no slot yet.
    EXPECT_EQ(create.starts.at(0).number, 0);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(Entry(1).id, 1);

    // The send run counted three messages, two accepted.
    {
        DirectoryFile directory;
        // The counters are set on the file directly, with no notice sent, so the count of notices
        // below comes only from the commands.
        ASSERT_TRUE(directory.OpenDirectory("_Directory.sms"));
        ASSERT_EQ(directory.ReadEntry(1), 1);
        directory.Current().sentCount = 3;
        directory.Current().acceptedCount = 2;
        ASSERT_TRUE(directory.UpdateEntry());
    }
    ScriptedRecipientRunner change = Typing("Dupond", "Jeanne", "+33699999999");
    DirectoryCommands changing(*program_, change);
    ASSERT_TRUE(changing.ChangeRecipient(1));
    // The form opens with the stored values: the mobile in its +33 form, not as it was typed.
    EXPECT_EQ(change.starts.at(0).lastName, "Dupont");
    EXPECT_EQ(change.starts.at(0).mobile, "+33612345678");
    EXPECT_STREQ(Entry(1).lastName, "Dupond");
    // Changing the names and the number keeps both counters.
    EXPECT_EQ(Entry(1).sentCount, 3);
    EXPECT_EQ(Entry(1).acceptedCount, 2);
    // The sent column reads accepted over sent.
    EXPECT_EQ(Lines(false).at(0).sent, "2/3");

    person_.Expect(ids::kDeleteRecipientQuestion, BoxAnswer::Yes);
    ASSERT_TRUE(changing.DeleteRecipient(1));
    EXPECT_EQ(Entry(1).id, 0);
    // The new entry reuses the freed slot 1 but starts with fresh counters.
    ASSERT_TRUE(creating.NewRecipient());
    EXPECT_EQ(Entry(1).sentCount, 0);
    EXPECT_EQ(Lines(false).at(0).sent, "0/0");
    // Four notices: create, change, delete and create. The direct write sent none.
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(DirectoryTest, EachButtonRunsItsCommandOnTheSelectedLine) {
    ScriptedRecipientRunner typing = Typing("Dupont", "Jean", "0612345678");
    DirectoryCommands commands(*program_, typing);
    // No line selected: "Modifier..." and "Supprimer" neither open nor ask.
    EXPECT_FALSE(commands.Run(DirectoryCommand::Change, 0));
    EXPECT_FALSE(commands.Run(DirectoryCommand::Delete, 0));
    EXPECT_TRUE(typing.starts.empty());
    EXPECT_TRUE(person_.boxes.empty());

    ASSERT_TRUE(commands.Run(DirectoryCommand::New, 0));
    ASSERT_TRUE(commands.Run(DirectoryCommand::Change, 1));
    ASSERT_EQ(typing.starts.size(), 2u);
    EXPECT_EQ(typing.starts[0].number, 0);
    // Change opens the form on the selected line's number, with that entry's stored values.
    EXPECT_EQ(typing.starts[1].number, 1);
    EXPECT_EQ(typing.starts[1].lastName, "Dupont");
    person_.Expect(ids::kDeleteRecipientQuestion, BoxAnswer::Yes);
    ASSERT_TRUE(commands.Run(DirectoryCommand::Delete, 1));
    EXPECT_EQ(Entry(1).id, 0);
}

TEST_F(DirectoryTest, DeletedEntryLeavesEveryGroupSoItsSlotJoinsNone) {
    AddEntry("Martin", "Paul", "+33611111111");
    const std::int32_t dupont = AddEntry("Dupont", "Jean", "+33612345678");
    AddEntry("Durand", "Marie", "+33622222222");
    // -1 is an empty place in a group file. "Bureau" holds the same entry twice.
    WriteGroupFile("Amis", {1, dupont, 3});
    WriteGroupFile("Bureau", {dupont, -1, dupont});
    WriteGroupFile("Famille", {3});
    WriteGroupFile("Collègues", {dupont});  // a file name in UTF-8

    ScriptedRecipientRunner create = Typing("Nouveau", "Venu", "0633333333");
    DirectoryCommands commands(*program_, create);
    person_.Expect(ids::kDeleteRecipientQuestion, BoxAnswer::No);
    // Answering No leaves both the entry and every group file untouched.
    EXPECT_FALSE(commands.DeleteRecipient(dupont));
    EXPECT_EQ(GroupFileMembers("Amis"), (std::vector<std::int32_t>{1, dupont, 3}));

    person_.Expect(ids::kDeleteRecipientQuestion, BoxAnswer::Yes);
    ASSERT_TRUE(commands.DeleteRecipient(dupont));
    // Each place holding the deleted number becomes -1 where it stands. Order and length stay the
    // same, duplicates included, and a group without the entry is left as it was.
    EXPECT_EQ(GroupFileMembers("Amis"), (std::vector<std::int32_t>{1, -1, 3}));
    EXPECT_EQ(GroupFileMembers("Bureau"), (std::vector<std::int32_t>{-1, -1, -1}));
    EXPECT_EQ(GroupFileMembers("Famille"), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(GroupFileMembers("Collègues"), (std::vector<std::int32_t>{-1}));
    // The next entry takes the freed slot and belongs to no group.
    ASSERT_TRUE(commands.NewRecipient());
    EXPECT_STREQ(Entry(dupont).lastName, "Nouveau");
    EXPECT_EQ(GroupFileMembers("Amis"), (std::vector<std::int32_t>{1, -1, 3}));
}

TEST_F(DirectoryTest, DirectoryThatCannotBeReadIsSaidAndTouchesNoGroup) {
    AddEntry("Martin", "Paul", "+33611111111");
    WriteGroupFile("Amis", {1});
    // A version this program does not know, in the header's minor byte.
    std::string bytes = FileBytes(data_ / "_Directory.sms");
    // Changing this byte makes the header announce version 1.7, which the read refuses.
    bytes[1] = 7;
    std::ofstream(data_ / "_Directory.sms", std::ios::binary) << bytes;
    const std::string group = FileBytes(GroupPath("Amis"));

    // The vector is seeded with one line so the test can see whether a failed read leaves it
    // alone.
    std::vector<DirectoryLine> lines{{"Reste", "", "", "", 9}};
    QString unreadable;
    // The read returns false, and the message names the file's full path and the version found.
    EXPECT_FALSE(ReadDirectoryLines(*program_, false, &lines, &unreadable));
    EXPECT_TRUE(unreadable.contains(QString::fromStdString((data_ / "_Directory.sms").string())));
    EXPECT_TRUE(unreadable.contains("en version 1.7")) << unreadable.toStdString();

    ScriptedRecipientRunner none(*program_, [](ScriptedRecipientForm&) { return false; });
    DirectoryCommands commands(*program_, none);
    person_.Expect(ids::kDeleteRecipientQuestion, BoxAnswer::Yes);
    person_.Expect(0);
    // After the Yes, the delete shows the same message as the read and returns false. The
    // directory bytes and the group file stay as they were.
    EXPECT_FALSE(commands.DeleteRecipient(1));
    EXPECT_EQ(person_.boxes.back().text, unreadable);
    EXPECT_EQ(FileBytes(data_ / "_Directory.sms"), bytes);
    EXPECT_EQ(FileBytes(GroupPath("Amis")), group);

    // A missing directory is no fault: nothing to say, the caller keeps its lines.
    std::filesystem::remove(data_ / "_Directory.sms");
    // With no directory file the read also returns false, but the message is empty and the seeded
    // line is kept.
    EXPECT_FALSE(ReadDirectoryLines(*program_, false, &lines, &unreadable));
    EXPECT_TRUE(unreadable.isEmpty());
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(DirectoryTest, StaleLineDeletesNoOtherEntry) {
    AddEntry("Martin", "Paul", "+33611111111");
    AddEntry("Dupont", "Jean", "+33612345678");
    FreeEntry(1);  // the list still shows line 1
    ScriptedRecipientRunner none(*program_, [](ScriptedRecipientForm&) { return false; });
    DirectoryCommands commands(*program_, none);
    person_.Expect(ids::kDeleteRecipientQuestion, BoxAnswer::Yes);
    // Even after a Yes, deleting the freed slot fails, and the live entry in slot 2 is untouched.
    EXPECT_FALSE(commands.DeleteRecipient(1));
    EXPECT_EQ(Entry(2).id, 2);
    // Changing it opens nothing either.
    EXPECT_FALSE(commands.ChangeRecipient(1));
    EXPECT_TRUE(none.starts.empty());
}

TEST_F(DirectoryTest, LinesListOutlookContactsWithMobileNumbersAfterTheEntries) {
    AddEntry("Martin", "Paul", "+33611111111", 5, 4);
    // The contact without a mobile number and the distribution list are both left out of the
    // lines.
    outlook_.items = {MemoryItem::Contact("Durand", "Marie", "+33622222222"),
                      MemoryItem::Contact("Sans", "Portable", ""),
                      MemoryItem::List("Famille", {"Marie Durand"}),
                      MemoryItem::Contact("Zola", "\xc3\x89mile", "+33633333333")};
    const std::vector<DirectoryLine> lines = Lines(true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].lastName, "Martin");
    EXPECT_EQ(lines[0].firstName, "Paul");
    EXPECT_EQ(lines[0].sent, "4/5");
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[1].lastName, "Durand");
    // An MS Outlook line has " *" after its first name, "-" as sent count, and a negative number:
    // minus its 1-based position among the items. For example, Zola is the fourth item, so its
    // number is -4.
    EXPECT_EQ(lines[1].firstName, "Marie *");
    EXPECT_EQ(lines[1].mobile, "+33622222222");
    EXPECT_EQ(lines[1].sent, "-");
    EXPECT_EQ(lines[1].number, -1);
    EXPECT_EQ(lines[2].firstName, QString::fromUtf8("\xc3\x89mile *"));
    EXPECT_EQ(lines[2].number, -4);
    // Without the flag, only the directory entries are read.
    EXPECT_EQ(Lines(false).size(), 1u);

    // MS Outlook that cannot be read: said once, the entries stay listed.
    outlook_.FailMember(contacts::members::kCount, MemoryFailure::Throw);
    person_.Expect(ids::kOutlookUnreadable);
    EXPECT_EQ(Lines(true).size(), 1u);
}

TEST_F(DirectoryTest, LinesSortByNameWithoutRegardToCaseOrAccents) {
    std::vector<DirectoryLine> lines = {{"martin", "", "", "", 1},
                                        {QString::fromUtf8("\xc3\x89mile"), "", "", "", 2},
                                        {"Durand", "", "", "", 3},
                                        {"MARTIN", "", "", "", 4},
                                        {"Zola", "", "", "", 5}};
    // The sort ignores case and accents, so "Émile" falls between "Durand" and "martin". "martin"
    // and "MARTIN" compare equal and end up in the order they were given, 1 then 4.
    SortDirectoryLines(lines);
    std::vector<std::int32_t> order;
    for (const DirectoryLine& line : lines)
        order.push_back(line.number);
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 2, 1, 4, 5}));
}

TEST_F(DirectoryTest, OutlookContactsChangeAndDelete) {
    outlook_.items = {MemoryItem::Contact("Durand", "Marie", "+33622222222", "marie@durand.fr", "",
                                          "Durand SARL"),
                      MemoryItem::List("Famille", {})};
    ScriptedRecipientRunner change(*program_, [](ScriptedRecipientForm& form) {
        form.fields[F::Mobile] = "0699999999";
        return true;
    });
    DirectoryCommands commands(*program_, change);
    // -1 names the first MS Outlook item. The form opens with its company. Only the mobile is
    // changed and stored in the +33 form, and the company is kept. The contact is saved once.
    ASSERT_TRUE(commands.ChangeRecipient(-1));
    EXPECT_EQ(change.starts.at(0).company, "Durand SARL");
    EXPECT_EQ(outlook_.items[0].mobileNumber, "+33699999999");
    EXPECT_EQ(outlook_.items[0].companyName, "Durand SARL");
    EXPECT_EQ(outlook_.items[0].saves, 1);

    // A contact that MS Outlook will not save: the dialog says so and stays open.
    outlook_.FailMember(contacts::members::kSave);
    person_.Expect(ids::kOutlookChangeError);
    // The failed save shows the change error and returns false. Heal then clears the failure for
    // the next steps.
    EXPECT_FALSE(commands.ChangeRecipient(-1));
    outlook_.Heal();
    // The distribution list is no contact to change.
    person_.Expect(ids::kOutlookUnreadable);
    // -2 is the distribution list, which cannot be changed, so the unreadable box appears.
    EXPECT_FALSE(commands.ChangeRecipient(-2));

    outlook_.FailMember(contacts::members::kDelete, MemoryFailure::Throw);
    person_.Expect(ids::kDeleteRecipientQuestion, BoxAnswer::Yes);
    person_.Expect(ids::kOutlookDeleteError);
    // A throwing delete comes after the question has been answered Yes, and is reported with the
    // delete error.
    EXPECT_FALSE(commands.DeleteRecipient(-1));
    outlook_.Heal();
    person_.Expect(ids::kDeleteRecipientQuestion, BoxAnswer::Yes);
    ASSERT_TRUE(commands.DeleteRecipient(-1));
    // After a successful delete, only the list remains.
    EXPECT_EQ(outlook_.items.size(), 1u);

    // MS Outlook not installed: every command that needs it says so.
    outlook_.registered = false;
    person_.Expect(ids::kOutlookUnreadable);
    // With MS Outlook not registered, Change says unreadable at once. Delete still asks its
    // question first.
    EXPECT_FALSE(commands.ChangeRecipient(-1));
    person_.Expect(ids::kDeleteRecipientQuestion, BoxAnswer::Yes);
    person_.Expect(ids::kOutlookUnreadable);
    EXPECT_FALSE(commands.DeleteRecipient(-1));
}

TEST_F(DirectoryTest, OutlookDisplayNeedsTheFlagAndOutlook) {
    QSignalSpy spy(&program_->Notices(), &RecipientNotices::outlookDisplayChanged);
    // MS Outlook is reachable, but its contacts are not shown until the flag is set.
    EXPECT_TRUE(OutlookReachable(*program_));
    EXPECT_FALSE(OutlookShown(*program_));
    ASSERT_TRUE(SetOutlookShown(*program_, true));
    EXPECT_TRUE(OutlookShown(*program_));
    // Setting the flag sends outlookDisplayChanged once.
    EXPECT_EQ(spy.count(), 1);
    // Saved with the configuration.
    ConfigHolder saved;
    // A fresh holder reads the saved configuration back from disk.
    ASSERT_TRUE(saved.LoadConfig());
    EXPECT_EQ(saved.Config().showOutlook, 1);
    outlook_.registered = false;
    // The flag stays set, but OutlookShown also needs MS Outlook to be reachable.
    EXPECT_FALSE(OutlookShown(*program_));
}

}  // namespace
}  // namespace ondapost::app
