/*
 * Tests GroupFile and the free functions around it, which keep each recipient group as a .sms file
 * in the groups folder. Each file is a 72-byte header followed by 4-byte member numbers; -1 marks
 * a removed member, and a trailing piece shorter than 4 bytes is ignored. Every change reaches the
 * file at once, so the tests read it back after each call. Group names are single-byte text: new
 * files get UTF-8 names, while files already named in those single bytes are still listed, read,
 * rewritten, renamed and deleted. Enumeration, renaming and deleting are refused while the object
 * has a group open.
 */
#include "data/userdata/groups.h"

#include "fixture.h"

using namespace ondapost::data;

namespace {

using fixture::Bytes;
using fixture::ReadBytes;
namespace fs = std::filesystem;

class GroupsTest : public fixture::UserDataTest {
  protected:
    // For a plain ASCII name the UTF-8 and single-byte file names are the same, so this one path
    // serves both.
    fs::path GroupPath(const std::string& name) const {
        return DataDir() / "groups" / (name + ".sms");
    }

    // A group file of version 1.0 with the given member values.
    Bytes GroupImage(std::initializer_list<int> members, int minor = 0,
                     const char* keyword = "ONDAPOSTGROUP") const {
        // Member values follow the header as 4-byte little-endian integers from offset 72.
        Bytes image = Bytes::Header(1, minor, keyword);
        std::size_t at = 72;
        for (int member : members) {
            image.I32(at, member);
            at += 4;
        }
        return image;
    }
    void WriteGroup(const std::string& name, const Bytes& image) const {
        fs::create_directories(DataDir() / "groups");
        image.WriteTo(GroupPath(name));
    }
};

TEST_F(GroupsTest, MembersReuseRemovedPositions) {
    WriteGroup("Amis", GroupImage({3, -1, 7}));
    GroupFile group;
    ASSERT_TRUE(group.OpenGroup("Amis", false));
    // Passing false opens the existing group without emptying it, and a second open on the same
    // object is refused.
    EXPECT_FALSE(group.OpenGroup("Amis", false));
    // 5 fills the first -1 position before the file grows; 9 then has no free position and is
    // appended.
    ASSERT_TRUE(group.AddMember(5));
    EXPECT_EQ(ReadBytes(GroupPath("Amis")), GroupImage({3, 5, 7}).data());
    ASSERT_TRUE(group.AddMember(9));
    EXPECT_EQ(ReadBytes(GroupPath("Amis")), GroupImage({3, 5, 7, 9}).data());
    // 0 is refused; FirstMember and NextMember return it to mark the end.
    EXPECT_FALSE(group.AddMember(0));

    std::vector<int> members;
    for (int n = group.FirstMember(); n != 0; n = group.NextMember()) {
        members.push_back(n);
    }
    EXPECT_EQ(members, (std::vector<int>{3, 5, 7, 9}));
    group.CloseGroup();

    RecipientGroup whole;
    // After CloseGroup, ReadRecipientGroup reads the whole group by name.
    ASSERT_TRUE(ReadRecipientGroup("Amis", &whole));
    EXPECT_EQ(whole.name, "Amis");
    EXPECT_EQ(whole.members, (std::vector<std::int32_t>{3, 5, 7, 9}));
}

TEST_F(GroupsTest, RemoveTakesOnlyTheFirstOccurrence) {
    // A partial member value at the end is ignored, then overwritten by the next addition.
    Bytes image = GroupImage({4, 9, 4});
    // Two bytes at 84, right after the three members, form a partial fourth value.
    image.Raw(84, {0x07, 0x00});
    WriteGroup("Bureau", image);
    GroupFile group;
    ASSERT_TRUE(group.OpenGroup("Bureau", false));
    // Only the first 4, at offset 72, becomes -1, and the later 4 stays. A value that is not a
    // member returns false.
    ASSERT_TRUE(group.RemoveMember(4));
    EXPECT_FALSE(group.RemoveMember(8));
    Bytes expected = GroupImage({-1, 9, 4});
    expected.Raw(84, {0x07, 0x00});
    EXPECT_EQ(ReadBytes(GroupPath("Bureau")), expected.data());
    // The walk skips the -1 position and ignores the partial bytes.
    EXPECT_EQ(group.FirstMember(), 9);
    EXPECT_EQ(group.NextMember(), 4);
    EXPECT_EQ(group.NextMember(), 0);
    // 6 fills the freed first position. 2 is written at 84 over the two partial bytes and
    // completes a fourth member.
    ASSERT_TRUE(group.AddMember(6));
    ASSERT_TRUE(group.AddMember(2));
    EXPECT_EQ(ReadBytes(GroupPath("Bureau")), GroupImage({6, 9, 4, 2}).data());
}

TEST_F(GroupsTest, CreateWritesAnEmptyGroupInItsFolder) {
    GroupFile group;
    // Passing true creates the groups folder and the file, though neither existed.
    ASSERT_TRUE(group.OpenGroup("Famille", true));
    EXPECT_TRUE(group.AddMember(12));
    group.CloseGroup();
    EXPECT_EQ(ReadBytes(GroupPath("Famille")), GroupImage({12}).data());
    ASSERT_TRUE(group.OpenGroup("Famille", true));  // created anew: emptied
    EXPECT_EQ(group.FirstMember(), 0);
    // Creating over an existing file truncates it back to the bare header.
    EXPECT_EQ(ReadBytes(GroupPath("Famille")), GroupImage({}).data());
}

TEST_F(GroupsTest, EnumerationPassesOverFilesThatAreNotGroups) {
    WriteGroup("Amis", GroupImage({1}));
    WriteGroup("Bureau", GroupImage({}));
    WriteGroup("Club", GroupImage({1}, 1));  // version 1.1
    WriteGroup("Dégâts", Bytes(10));         // cut short
    WriteGroup("Zoo", GroupImage({2}));
    fixture::WriteText(DataDir() / "groups/notes.txt", "not a group");

    GroupFile groups;
    std::string name;
    std::vector<std::string> names;
    // Only files that open as version 1.0 groups are listed. The 1.1 file, the short file and the
    // .txt file are passed over, and the names come back sorted.
    for (bool more = groups.FirstGroup(&name); more; more = groups.NextGroup(&name)) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Amis", "Bureau", "Zoo"}));
    // Once the list is spent, NextGroup keeps returning false.
    EXPECT_FALSE(groups.NextGroup(&name));
    groups.EndGroupSearch();
    // Every file of a group's name holds its place, readable or not.
    EXPECT_EQ(GroupFileNames(),
              (std::vector<std::string>{"Amis", "Bureau", "Club", "D\xE9g\xE2ts", "Zoo"}));
    // A file that cannot be read as a group still makes its name exist.
    EXPECT_TRUE(GroupFileExists("D\xE9g\xE2ts"));
    EXPECT_FALSE(GroupFileExists("Absent"));

    struct Case {
        Bytes image;
        OpenFailure failure;
    };
    // Each case overwrites Club with a newer minor version, a foreign keyword, or a file shorter
    // than the header.
    const Case cases[] = {
        {GroupImage({1}, 1), OpenFailure::UnknownVersion},
        {GroupImage({1}, 0, "ONDAPOSTDIRECTORY"), OpenFailure::Damaged},
        {Bytes(71), OpenFailure::Damaged},
    };
    for (const Case& c : cases) {
        WriteGroup("Club", c.image);
        OpenOutcome outcome;
        EXPECT_FALSE(groups.OpenGroup("Club", false, &outcome));
        EXPECT_EQ(outcome.failure, c.failure);
        // A refused open leaves the file as it was.
        EXPECT_EQ(ReadBytes(GroupPath("Club")), c.image.data());
    }
    OpenOutcome outcome;
    EXPECT_FALSE(groups.OpenGroup("Absent", false, &outcome));
    // A name with no file at all gives Missing rather than Damaged.
    EXPECT_EQ(outcome.failure, OpenFailure::Missing);

    // Not while a group is open.
    ASSERT_TRUE(groups.OpenGroup("Zoo", false));
    // FirstGroup is refused while this object has a group open.
    EXPECT_FALSE(groups.FirstGroup(&name));
}

TEST_F(GroupsTest, NewFilesAreNamedInUtf8AndOlderOctetNamesStillServe) {
    // "Collègues" in Windows-1252, the text of this layer, and the names on disk by hand.
    const std::string colleagues = "Coll\xE8gues";
    // The same name on disk in two forms: UTF-8 bytes, and the single bytes of this layer's text.
    const fs::path utf8File = DataDir() / "groups" / "Coll\xC3\xA8gues.sms";
    const fs::path octetFile = DataDir() / "groups" / "Coll\xE8gues.sms";
    GroupFile group;
    // A newly created group is written under the UTF-8 name only.
    ASSERT_TRUE(group.OpenGroup(colleagues, true));
    ASSERT_TRUE(group.AddMember(4));
    group.CloseGroup();
    EXPECT_EQ(ReadBytes(utf8File), GroupImage({4}).data());
    EXPECT_FALSE(fs::exists(octetFile));
    ASSERT_TRUE(group.DeleteGroup(colleagues));
    EXPECT_FALSE(fs::exists(utf8File));

    // An older installation's file, named in octets: listed, read, rewritten in place.
    GroupImage({7, 8}).WriteTo(octetFile);
    fixture::WriteText(DataDir() / "groups" / "\xD0\x9A\xD0\xBB\xD1\x83\xD0\xB1.sms",
                       "no 1252 name");  // Cyrillic: no group name can hold it
    std::string name;
    // The single-byte file is listed under its group name. The Cyrillic-named file is skipped,
    // leaving one name in all.
    ASSERT_TRUE(group.FirstGroup(&name));
    EXPECT_EQ(name, colleagues);
    EXPECT_FALSE(group.NextGroup(&name));
    RecipientGroup whole;
    ASSERT_TRUE(ReadRecipientGroup(colleagues, &whole));
    EXPECT_EQ(whole.members, (std::vector<std::int32_t>{7, 8}));
    // Opening with create empties the single-byte file and writes there, and no UTF-8 twin
    // appears.
    ASSERT_TRUE(group.OpenGroup(colleagues, true));
    ASSERT_TRUE(group.AddMember(9));
    group.CloseGroup();
    EXPECT_EQ(ReadBytes(octetFile), GroupImage({9}).data());
    EXPECT_FALSE(fs::exists(utf8File));

    // Renamed, it takes a UTF-8 name; deleted, it is gone.
    ASSERT_TRUE(group.RenameGroup(colleagues, "\xC9quipe"));
    EXPECT_FALSE(fs::exists(octetFile));
    const fs::path team = DataDir() / "groups" / "\xC3\x89quipe.sms";
    EXPECT_EQ(ReadBytes(team), GroupImage({9}).data());
    // A single-byte file under the old name is recreated, so renaming back onto that name must
    // fail and leave the target untouched.
    GroupImage({1}).WriteTo(octetFile);
    EXPECT_FALSE(group.RenameGroup("\xC9quipe", colleagues)) << "an octet-named file is there";
    EXPECT_EQ(ReadBytes(team), GroupImage({9}).data());
    // Deleting by name removes the single-byte file and leaves the renamed group alone.
    ASSERT_TRUE(group.DeleteGroup(colleagues));
    EXPECT_FALSE(fs::exists(octetFile));
    EXPECT_TRUE(fs::exists(team));
}

TEST_F(GroupsTest, RenameAndDelete) {
    WriteGroup("Amis", GroupImage({1, 2}));
    WriteGroup("Bureau", GroupImage({3}));
    GroupFile groups;
    // Renaming onto an existing group is refused, and both files keep their contents.
    EXPECT_FALSE(groups.RenameGroup("Amis", "Bureau"));
    EXPECT_EQ(ReadBytes(GroupPath("Amis")), GroupImage({1, 2}).data());
    EXPECT_EQ(ReadBytes(GroupPath("Bureau")), GroupImage({3}).data());

    ASSERT_TRUE(groups.RenameGroup("Amis", "Copains"));
    EXPECT_FALSE(fs::exists(GroupPath("Amis")));
    EXPECT_EQ(ReadBytes(GroupPath("Copains")), GroupImage({1, 2}).data());
    // A source name with no file makes the rename fail.
    EXPECT_FALSE(groups.RenameGroup("Absent", "Autre"));

    ASSERT_TRUE(groups.OpenGroup("Bureau", false));
    // With any group open, deleting or renaming another group is refused.
    EXPECT_FALSE(groups.DeleteGroup("Copains"));
    EXPECT_FALSE(groups.RenameGroup("Copains", "Autre"));
    groups.CloseGroup();
    ASSERT_TRUE(groups.DeleteGroup("Copains"));
    EXPECT_FALSE(fs::exists(GroupPath("Copains")));
    // Deleting a group that no longer exists reports failure.
    EXPECT_FALSE(groups.DeleteGroup("Copains"));
}

TEST_F(GroupsTest, NamesReachingOutsideTheGroupsFolderAreRefused) {
    WriteGroup("Amis", GroupImage({1}));
    fixture::WriteText(DataDir() / "outside.sms", "keep");
    GroupFile groups;
    // Empty names, dot names and any name with a forward slash or backslash are refused by every
    // entry point.
    for (const char* bad : {"", ".", "..", "../outside", "a/b", "..\\outside", "sub\\x"}) {
        EXPECT_FALSE(IsUsableGroupName(bad)) << bad;
        EXPECT_FALSE(groups.OpenGroup(bad, true)) << bad;
        EXPECT_FALSE(groups.OpenGroup(bad, false)) << bad;
        EXPECT_FALSE(groups.RenameGroup("Amis", bad)) << bad;
        EXPECT_FALSE(groups.DeleteGroup(bad)) << bad;
    }
    // 251 characters are allowed and 252 are not; adding ".sms" to 251 gives a 255-byte file name.
    EXPECT_FALSE(IsUsableGroupName(std::string(252, 'x')));
    EXPECT_TRUE(IsUsableGroupName(std::string(251, 'x')));
    // Spaces, an apostrophe, digits and single-byte accented letters are accepted.
    EXPECT_TRUE(IsUsableGroupName("Club d'\xE9t\xE9 2004"));
    EXPECT_EQ(fixture::ReadBytes(DataDir() / "outside.sms").size(), 4u);
    EXPECT_EQ(ReadBytes(GroupPath("Amis")), GroupImage({1}).data());
    // None of the refused calls created a file or folder beside the groups folder.
    EXPECT_EQ(Names(DataDir()), (std::vector<std::string>{"groups", "outside.sms"}));
}

}  // namespace
