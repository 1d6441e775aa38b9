// The group editor, the group commands and the "Groupes..." menu against real group files.
#include <QSignalSpy>
#include <fstream>

#include "app/recipients/group_commands.h"
#include "app/recipients/group_editor_flow.h"
#include "app/recipients/group_menu.h"
#include "app/recipients/group_names.h"
#include "app/recipients/recipients_fixture.h"
#include "app/recipients/scripted_forms.h"
#include "app/strings.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

class GroupsTest : public RecipientsFixture {
  protected:
    void SetUp() override {
        RecipientsFixture::SetUp();
        // The three entries take slots 1 to 3. Their numbers are kept so the tests can name them.
        martin_ = AddEntry("Martin", "Paul", "+33611111111");
        dupont_ = AddEntry("Dupont", "Jean", "+33612345678");
        durand_ = AddEntry("Durand", "Marie", "+33622222222");
    }

    // Selects the lines of these entries in "Liste des destinataires" and adds them.
    static void Add(GroupEditorFlow& editor, ScriptedGroupForm& form,
                    std::initializer_list<std::int32_t> numbers) {
        form.selectedRecipients.clear();
        for (const std::int32_t n : numbers)
            form.selectedRecipients.push_back(ScriptedGroupForm::RowOf(form.recipients, n));
        editor.OnSelectionChanged();
        editor.OnAdd();
    }

    std::int32_t martin_ = 0;
    std::int32_t dupont_ = 0;
    std::int32_t durand_ = 0;
};

TEST_F(GroupsTest, NewGroupWritesMembersInListOrder) {
    QSignalSpy changed(&program_->Notices(), &RecipientNotices::groupsChanged);
    ScriptedGroupRunner runner(*program_, [&](GroupEditorFlow& editor, ScriptedGroupForm& form) {
        EXPECT_EQ(form.recipients.size(), 3u);
        // The recipient list is sorted by its "last first" text, so Dupont comes first.
        EXPECT_EQ(form.recipients[0].name, "Dupont Jean");  // sorted by text
        EXPECT_EQ(form.recipients[0].mobile, "+33612345678");
        // With no name and no members, all three controls are off. The third one is "OK", which
        // turns on once the group has a name and a member.
        EXPECT_EQ(form.controls, (GroupEditorControls{false, false, false}));
        form.name = "Amis ";  // a trailing blank would hide the group from the send page
        editor.OnNameChanged();
        Add(editor, form, {martin_, durand_});
        EXPECT_EQ(form.members.size(), 2u);
        EXPECT_EQ(form.recipients.size(), 1u);
        EXPECT_EQ(form.controls, (GroupEditorControls{false, false, true}));
        editor.OnOk();
    });
    GroupCommands commands(*program_, runner);
    // NewGroup returns the name without its trailing blank.
    EXPECT_EQ(commands.NewGroup(), QString("Amis"));
    // The file lists the members in the editor's list order, Durand before Martin, not in the
    // order they were added.
    EXPECT_EQ(GroupFileMembers("Amis"), (std::vector<std::int32_t>{durand_, martin_}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(GroupNames(), QStringList{"Amis"});
}

TEST_F(GroupsTest, NameRefusals) {
    struct Case {
        const char* name;
        int message;
    };
    // One character, a leading digit, "..", a slash and 20 characters are bad names. Characters
    // outside the supported set get their own message.
    const Case cases[] = {
        {"A", ids::kBadGroupName},
        {"1Amis", ids::kBadGroupName},
        {"..", ids::kBadGroupName},
        {"Amis/Bureau", ids::kBadGroupName},
        {"Abcdefghijklmnopqrst", ids::kBadGroupName},  // 20 characters, 19 at most
        {"\xe2\x82\xac\xe2\x9c\x93", ids::kUnsupportedCharacter}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedGroupForm form;
        GroupEditorFlow editor(*program_, form, QString());
        editor.Initialise();
        form.name = QString::fromUtf8(c.name);
        Add(editor, form, {martin_});
        person_.Expect(c.message);
        EXPECT_FALSE(editor.OnOk());
        // After each refusal, focus goes back to the name field and the form stays open.
        EXPECT_EQ(form.focus, GroupEditorField::Name);
        EXPECT_FALSE(form.closed.has_value());
    }
    EXPECT_TRUE(GroupNames().isEmpty());
    // The name ".." did not become a file.
    EXPECT_FALSE(std::filesystem::exists(data_ / "groups" / "...sms"));
}

TEST_F(GroupsTest, EmptyGroupCannotBeSaved) {
    WriteGroupFile("Amis", {martin_});
    ScriptedGroupForm form;
    GroupEditorFlow editor(*program_, form, "Amis");
    editor.Initialise();
    ASSERT_EQ(form.members.size(), 1u);
    form.selectedMembers = {0};
    editor.OnSelectionChanged();
    // With a member selected, the last two controls are on.
    EXPECT_EQ(form.controls, (GroupEditorControls{false, true, true}));
    editor.OnRemove();
    // Removing the only member turns "OK" off.
    EXPECT_FALSE(form.controls.ok);
    // Pressed all the same (by a shortcut): refused, nothing written.
    person_.Expect(ids::kEmptyGroup);
    EXPECT_FALSE(editor.OnOk());
    // An empty group sends focus to the recipient list, and the file keeps its one member.
    EXPECT_EQ(form.focus, GroupEditorField::Recipients);
    EXPECT_EQ(GroupFileMembers("Amis"), (std::vector<std::int32_t>{martin_}));
}

TEST_F(GroupsTest, CreationOverExistingGroupIsRefused) {
    WriteGroupFile("Amis", {martin_});
    const std::string before = FileBytes(GroupPath("Amis"));
    // The existing-name check ignores case, so "AMIS" is refused like "Amis".
    for (const char* name : {"Amis", "AMIS"}) {
        ScriptedGroupForm form;
        GroupEditorFlow editor(*program_, form, QString());
        editor.Initialise();
        form.name = name;
        Add(editor, form, {dupont_});
        person_.Expect(ids::kGroupExists);
        EXPECT_FALSE(editor.OnOk()) << name;
        EXPECT_FALSE(form.closed.has_value());
    }
    EXPECT_EQ(FileBytes(GroupPath("Amis")), before);
    EXPECT_EQ(GroupNames(), QStringList{"Amis"});
}

TEST_F(GroupsTest, RenameOntoAnotherGroupLeavesBothFiles) {
    WriteGroupFile("Amis", {martin_});
    WriteGroupFile("Bureau", {dupont_, durand_});
    const std::string amis = FileBytes(GroupPath("Amis"));
    const std::string bureau = FileBytes(GroupPath("Bureau"));
    // Renaming onto another group's name, in any case, is refused, and both files keep their
    // bytes.
    for (const char* name : {"Bureau", "bureau"}) {
        ScriptedGroupForm form;
        GroupEditorFlow editor(*program_, form, "Amis");
        editor.Initialise();
        form.name = name;
        person_.Expect(ids::kCannotRenameGroup);
        EXPECT_FALSE(editor.OnOk()) << name;
        EXPECT_FALSE(form.closed.has_value());
    }
    EXPECT_EQ(FileBytes(GroupPath("Amis")), amis);
    EXPECT_EQ(FileBytes(GroupPath("Bureau")), bureau);

    // A free name: renamed, then written anew.
    QSignalSpy changed(&program_->Notices(), &RecipientNotices::groupsChanged);
    ScriptedGroupForm form;
    GroupEditorFlow editor(*program_, form, "Amis");
    editor.Initialise();
    form.name = "Copains";
    Add(editor, form, {durand_});
    ASSERT_TRUE(editor.OnOk());
    EXPECT_EQ(editor.name(), "Copains");
    // The rename removes the old file. The new one holds the old member plus the added one, in
    // list order.
    EXPECT_FALSE(std::filesystem::exists(GroupPath("Amis")));
    EXPECT_EQ(GroupFileMembers("Copains"), (std::vector<std::int32_t>{durand_, martin_}));
    EXPECT_GE(changed.count(), 1);
}

TEST_F(GroupsTest, StaleMemberOpensWithoutItAndIsDroppedOnSave) {
    // Slot 2 is freed: ReadEntry(2) would give slot 3, which must not appear in its place.
    FreeEntry(dupont_);
    // 99 and 0 name no entry, -1 is an empty place, and `dupont_` is a freed slot. Only `martin_`
    // opens as a member.
    WriteGroupFile("Amis", {dupont_, 99, -1, martin_, 0});
    ScriptedGroupForm form;
    GroupEditorFlow editor(*program_, form, "Amis");
    editor.Initialise();
    ASSERT_EQ(form.members.size(), 1u);
    EXPECT_EQ(form.members[0].number, martin_);
    EXPECT_EQ(form.recipients.size(), 1u);
    // The freed entry is not offered as a recipient either. Only Durand is left to add.
    EXPECT_EQ(form.recipients[0].number, durand_);
    ASSERT_TRUE(editor.OnOk());
    // Saving drops every stale number and keeps only the live member.
    EXPECT_EQ(GroupFileMembers("Amis"), (std::vector<std::int32_t>{martin_}));
}

TEST_F(GroupsTest, UnreadableGroupOpensEmptyAndSaysSoAndIsNotReplaced) {
    std::filesystem::create_directories(data_ / "groups");
    // A file with the group's name whose content is not a group.
    std::ofstream(GroupPath("Amis")) << "not a group";
    ScriptedGroupForm form;
    GroupEditorFlow editor(*program_, form, "Amis");
    person_.Expect(ids::kCannotOpenGroup);
    editor.Initialise();
    EXPECT_TRUE(form.members.empty());
    // The editor opens with no members and offers all three recipients, with "OK" off.
    EXPECT_EQ(form.recipients.size(), 3u);
    EXPECT_FALSE(form.controls.ok);
    // Members added all the same: saving would replace the members the file holds.
    Add(editor, form, {martin_});
    person_.Expect(0);
    // The save is refused with a box naming the file's path, and the file keeps its content.
    EXPECT_FALSE(editor.OnOk());
    EXPECT_TRUE(
        person_.boxes.back().text.contains(QString::fromStdString(GroupPath("Amis").string())));
    EXPECT_FALSE(form.closed.has_value());
    EXPECT_EQ(FileBytes(GroupPath("Amis")), "not a group");
}

TEST_F(GroupsTest, GroupFileThatCannotBeReadHidesNoGroupAndKeepsItsName) {
    WriteGroupFile("Amis", {martin_});
    WriteGroupFile("Club", {dupont_});
    // "Bureau" in a later version: listed in between, it is passed over.
    WriteGroupFile("Bureau", {durand_});
    std::string bureau = FileBytes(GroupPath("Bureau"));
    // This byte makes the file announce version 1.1. The list leaves the group out, but its name
    // stays taken.
    bureau[1] = 1;
    std::ofstream(GroupPath("Bureau"), std::ios::binary) << bureau;
    EXPECT_EQ(GroupNames(), (QStringList{"Amis", "Club"}));

    // Neither a new group nor a rename takes its name.
    struct Case {
        const char* start;
        const char* name;
        int message;
    };
    const Case cases[] = {{"", "Bureau", ids::kGroupExists},
                          {"", "BUREAU", ids::kGroupExists},
                          {"Amis", "bureau", ids::kCannotRenameGroup}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedGroupForm form;
        GroupEditorFlow editor(*program_, form, c.start);
        editor.Initialise();
        form.name = c.name;
        Add(editor, form, {durand_});
        person_.Expect(c.message);
        EXPECT_FALSE(editor.OnOk());
        // Each refusal names the unreadable file's path and the version it announced.
        const QString told = person_.boxes.back().text;
        EXPECT_TRUE(told.contains(QString::fromStdString(GroupPath("Bureau").string())))
            << told.toStdString();
        EXPECT_TRUE(told.contains("en version 1.1")) << told.toStdString();
        EXPECT_FALSE(form.closed.has_value());
    }
    EXPECT_EQ(FileBytes(GroupPath("Bureau")), bureau);
    EXPECT_EQ(GroupFileMembers("Amis"), (std::vector<std::int32_t>{martin_}));
}

TEST_F(GroupsTest, DirectoryThatCannotBeReadRewritesNoGroup) {
    WriteGroupFile("Amis", {martin_, durand_});
    const std::string group = FileBytes(GroupPath("Amis"));
    std::string directory = FileBytes(data_ / "_Directory.sms");
    // Changing this byte makes the directory unreadable.
    directory[2] = 'X';  // another keyword
    std::ofstream(data_ / "_Directory.sms", std::ios::binary) << directory;

    ScriptedGroupForm form;
    GroupEditorFlow editor(*program_, form, "Amis");
    person_.Expect(0);
    // Opening a group then shows a box that names the directory's path, and the editor starts with
    // no members.
    editor.Initialise();
    const QString told = person_.boxes.back().text;
    EXPECT_TRUE(told.contains(QString::fromStdString((data_ / "_Directory.sms").string())));
    EXPECT_TRUE(form.members.empty());
    form.name = "Copains";
    person_.Expect(0);
    // Saving, even under a new name, repeats that message. The group file, the directory and the
    // new name's file all stay as they were.
    EXPECT_FALSE(editor.OnOk());
    EXPECT_EQ(person_.boxes.back().text, told);
    EXPECT_EQ(FileBytes(GroupPath("Amis")), group);
    EXPECT_FALSE(std::filesystem::exists(GroupPath("Copains")));
    EXPECT_EQ(FileBytes(data_ / "_Directory.sms"), directory);
}

TEST_F(GroupsTest, OctetNamedGroupsOfAnOlderInstallationListChangeAndDeleteNewOnesAreUtf8) {
    // "Collègues" as an older installation named its file: Windows-1252 octets, by hand.
    WriteGroupFile("Coll\xE8gues", {martin_, dupont_});
    const std::filesystem::path octets = data_ / "groups" / "Coll\xE8gues.sms";
    ASSERT_TRUE(std::filesystem::exists(octets));
    // The list decodes the octet file name as Windows-1252.
    EXPECT_EQ(GroupNames(), QStringList{QStringLiteral("Collègues")});

    ScriptedGroupRunner rename(*program_, [&](GroupEditorFlow& editor, ScriptedGroupForm& form) {
        EXPECT_EQ(form.members.size(), 2u);
        form.name = QStringLiteral("Équipe");
        editor.OnOk();
    });
    GroupCommands renaming(*program_, rename);
    // The old name is found in any case. The rename returns the new name and removes the
    // octet-named file.
    EXPECT_EQ(renaming.ChangeGroup(QStringLiteral("COLLÈGUES")), QStringLiteral("Équipe"));
    EXPECT_FALSE(std::filesystem::exists(octets));
    // The renamed group is written under a UTF-8 file name, with its members in list order.
    EXPECT_EQ(GroupFileMembers("\xC3\x89quipe"), (std::vector<std::int32_t>{dupont_, martin_}));

    ScriptedGroupRunner create(*program_, [&](GroupEditorFlow& editor, ScriptedGroupForm& form) {
        form.name = QStringLiteral("Été");
        Add(editor, form, {durand_});
        editor.OnOk();
    });
    GroupCommands creating(*program_, create);
    EXPECT_EQ(creating.NewGroup(), QStringLiteral("Été"));
    EXPECT_EQ(GroupFileMembers("\xC3\x89t\xC3\xA9"), (std::vector<std::int32_t>{durand_}));
    // The new group is also named in UTF-8, and both names are listed.
    EXPECT_EQ(GroupNames(), (QStringList{QStringLiteral("Équipe"), QStringLiteral("Été")}));

    WriteGroupFile("Coll\xE8gues", {durand_});
    person_.Expect(ids::kDeleteGroupQuestion, BoxAnswer::Yes);
    // Deleting by name finds an octet-named file again and removes it.
    EXPECT_TRUE(renaming.DeleteGroup(QStringLiteral("Collègues")));
    EXPECT_FALSE(std::filesystem::exists(octets));
}

TEST_F(GroupsTest, MenuEnablingAndCommands) {
    const QString all = "TOUS LES DESTINATAIRES";
    // With no group, or with the all-recipients entry only, only the first command is on. A field
    // that names a real group, even after "TOUS LES DESTINATAIRES, ", turns on all three.
    EXPECT_EQ(GroupMenuState(""), (GroupMenuEnabling{true, false, false}));
    EXPECT_EQ(GroupMenuState(all), (GroupMenuEnabling{true, false, false}));
    EXPECT_EQ(GroupMenuState("Amis"), (GroupMenuEnabling{true, true, true}));
    EXPECT_EQ(GroupMenuState("TOUS LES DESTINATAIRES, Amis"),
              (GroupMenuEnabling{true, true, true}));

    WriteGroupFile("Amis", {martin_});
    WriteGroupFile("Bureau", {dupont_});
    ScriptedGroupRunner runner(*program_, [&](GroupEditorFlow& editor, ScriptedGroupForm& form) {
        if (form.name.isEmpty())
            form.name = "Voisins";
        Add(editor, form, {durand_});
        editor.OnOk();
    });
    // The field typed in capitals still names the group.
    EXPECT_EQ(RunGroupMenuCommand(*program_, runner, GroupMenuCommand::ChangeGroup, "AMIS"),
              QString("Amis"));
    EXPECT_EQ(runner.starts.back(), "Amis");
    EXPECT_EQ(GroupFileMembers("Amis"), (std::vector<std::int32_t>{durand_, martin_}));
    // A new group starts with an empty name, which the runner fills in as "Voisins".
    EXPECT_EQ(RunGroupMenuCommand(*program_, runner, GroupMenuCommand::NewGroup, all),
              QString("Voisins"));
    EXPECT_EQ(runner.starts.back(), "");
    // Disabled commands do nothing.
    EXPECT_EQ(RunGroupMenuCommand(*program_, runner, GroupMenuCommand::DeleteGroup, all),
              std::nullopt);
    person_.Expect(ids::kNoSuchGroup);
    // A name that matches no group shows a box and returns nothing.
    EXPECT_EQ(RunGroupMenuCommand(*program_, runner, GroupMenuCommand::ChangeGroup, "Inconnu"),
              std::nullopt);

    QSignalSpy changed(&program_->Notices(), &RecipientNotices::groupsChanged);
    person_.Expect(ids::kDeleteGroupQuestion, BoxAnswer::No);
    // Answering No keeps the file.
    RunGroupMenuCommand(*program_, runner, GroupMenuCommand::DeleteGroup, "Bureau");
    EXPECT_TRUE(std::filesystem::exists(GroupPath("Bureau")));
    person_.Expect(ids::kDeleteGroupQuestion, BoxAnswer::Yes);
    // A completed delete also returns nullopt. The file is gone, and one groupsChanged is sent for
    // the delete only.
    EXPECT_EQ(RunGroupMenuCommand(*program_, runner, GroupMenuCommand::DeleteGroup, "Bureau"),
              std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(GroupPath("Bureau")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(GroupNames(), (QStringList{"Amis", "Voisins"}));
}

}  // namespace
}  // namespace ondapost::app
