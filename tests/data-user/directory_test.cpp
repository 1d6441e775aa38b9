/*
 * Exercises DirectoryFile on the directory file: a 72-byte header, then 196-byte slots, where an
 * id of -1 marks a free slot and a trailing piece shorter than one slot is ignored. Each test
 * writes an image built by hand with the fixture's Bytes. It then drives a handle through open,
 * walk, search, append, update, delete and counter calls, and compares the whole file byte for
 * byte with an expected image. Version 1.0 files with 152-byte slots are upgraded on open and
 * backed up first. The mobile numbers of their live entries go through the normalizer set before
 * the open.
 */
#include "data/userdata/directory.h"

#include <cstring>

#include "data/userdata/directory_numbers.h"
#include "data/xml/xml_tree.h"
#include "fixture.h"

using namespace ondapost::data;

namespace {

using fixture::Bytes;
using fixture::ReadBytes;
namespace fs = std::filesystem;

class DirectoryTest : public fixture::UserDataTest {};

// One 196-byte directory slot, laid out by hand.
Bytes Slot(int id, const char* lastName, const char* firstName, const char* mobile) {
    // Slot layout: id at 0, last name 21 bytes at 4, first name 21 at 25, mobile 17 at 46. Every
    // other byte stays zero, and those zeros also end each text.
    Bytes slot(196);
    slot.I32(0, id).Text(4, 21, lastName).Text(25, 21, firstName).Text(46, 17, mobile);
    return slot;
}

// Entry 1 live, slot 2 free, entry 3 live, then a partial slot.
Bytes ThreeSlotDirectory() {
    Bytes first = Slot(1, "Dupont", "Jean", "+33612345678");
    // The rest of entry 1 shows where each DirectoryEntry field sits. E-mail is 51 bytes at 63,
    // fax 17 at 114, and the byte at 140 is the tenth of the reserved block starting at 131. The
    // sent and accepted counters are at 172 and 174, and the first and fifth integers of the
    // reserved block are at 176 and 192.
    first.Text(63, 51, "jean@example.fr")
        .Text(114, 17, "+33140000000")
        .U8(140, 0x42)
        .I16(172, 4)
        .I16(174, 3)
        .I32(176, 77)
        .I32(192, -5);
    // 100 bytes is less than one 196-byte slot, so the id 4 written here must never surface as an
    // entry.
    Bytes partial(100);
    partial.I32(0, 4);
    // A version 1.1 header, then slots numbered 1, 2 and 3 by position; slot 2 has id -1 and is
    // free.
    return Bytes::Header(1, 1, "ONDAPOSTDIRECTORY")
        .Append(first)
        .Append(Slot(-1, "Ghost", "", "+33600000000"))
        .Append(Slot(3, "\xC9tienne", "L\xE9on", "+33698765432"))
        .Append(partial);
}

TEST_F(DirectoryTest, WalkSkipsFreeSlotsAndThePartialTail) {
    MakeDataDir();
    ThreeSlotDirectory().WriteTo(Data("_Directory.sms"));
    DirectoryFile directory;
    EXPECT_EQ(directory.ReadEntry(1), 0);  // not open
    ASSERT_TRUE(directory.OpenDirectory("_Directory.sms"));
    // A handle that is already open refuses a second open instead of switching files.
    EXPECT_FALSE(directory.OpenDirectory("_Directory.sms"));

    // Entry numbers are 1-based slot positions, and ReadEntry returns the number of the entry it
    // made current.
    ASSERT_EQ(directory.ReadEntry(1), 1);
    const DirectoryEntry& e = directory.Current();
    EXPECT_STREQ(e.lastName, "Dupont");
    EXPECT_STREQ(e.firstName, "Jean");
    EXPECT_STREQ(e.mobileNumber, "+33612345678");
    EXPECT_STREQ(e.email, "jean@example.fr");
    EXPECT_STREQ(e.faxNumber, "+33140000000");
    EXPECT_EQ(e.reserved131[9], 0x42);
    EXPECT_EQ(e.sentCount, 4);
    EXPECT_EQ(e.acceptedCount, 3);
    EXPECT_EQ(e.reserved176[0], 77);
    EXPECT_EQ(e.reserved176[4], -5);
    // NextEntry steps over free slot 2 to reach 3. After 3 only the 100-byte tail is left, which
    // is not a whole slot, so the walk then ends with 0.
    EXPECT_EQ(directory.NextEntry(), 3);
    EXPECT_STREQ(directory.Current().lastName, "\xC9tienne");
    EXPECT_EQ(directory.NextEntry(), 0);

    // Asking ReadEntry for free slot 2 moves on to the next live entry, 3. Number 0, and number 4,
    // which lies in the partial tail, find nothing.
    EXPECT_EQ(directory.ReadEntry(2), 3);
    EXPECT_EQ(directory.ReadEntry(0), 0);
    EXPECT_EQ(directory.ReadEntry(4), 0);
    // A walk that found nothing leaves entry 3 current: an update cannot land past the end.
    EXPECT_EQ(directory.CurrentNumber(), 3);
    EXPECT_STREQ(directory.Current().lastName, "\xC9tienne");
    // Writing entry 3 back unchanged and closing must reproduce the original image exactly,
    // reserved bytes and partial tail included.
    ASSERT_TRUE(directory.UpdateEntry());
    directory.CloseDirectory();
    EXPECT_EQ(ReadBytes(Data("_Directory.sms")), ThreeSlotDirectory().data());
}

TEST_F(DirectoryTest, SearchesByNameWithoutCaseAndByExactMobile) {
    MakeDataDir();
    ThreeSlotDirectory().WriteTo(Data("_Directory.sms"));
    DirectoryFile directory;
    ASSERT_TRUE(directory.OpenDirectory("_Directory.sms"));
    // The name search ignores case, so the capitals find entry 1's mixed-case name.
    EXPECT_EQ(directory.FindEntryByName("DUPONT"), 1);
    EXPECT_EQ(directory.FindEntryByName("\xE9TIENNE"), 3);  // accented capitals fold too
    EXPECT_EQ(directory.FindEntryByName("Ghost"), 0);       // free slots never match
    // The whole last name must match; a prefix finds nothing.
    EXPECT_EQ(directory.FindEntryByName("Dupon"), 0);
    // The mobile search compares the stored text as is, so the national form of entry 3's number
    // does not match.
    EXPECT_EQ(directory.FindEntryByMobile("+33698765432"), 3);
    EXPECT_EQ(directory.FindEntryByMobile("0698765432"), 0);

    // The search goes on with NextEntry; ReadEntry ends it.
    std::strcpy(directory.Current().lastName, "dupont");
    // The current entry is still entry 3 from the mobile search, now with a new last name.
    // AppendEntry writes this copy into free slot 2 rather than past the partial tail.
    ASSERT_TRUE(directory.AppendEntry());
    EXPECT_EQ(directory.CurrentNumber(), 2);
    EXPECT_EQ(directory.FindEntryByName("Dupont"), 1);
    // The name search is still active, so NextEntry yields the next match, the copy in slot 2. It
    // then returns 0, because entry 3's name differs.
    EXPECT_EQ(directory.NextEntry(), 2);
    EXPECT_EQ(directory.NextEntry(), 0);
    // A ReadEntry ends the search, and NextEntry falls back to walking every live slot.
    EXPECT_EQ(directory.ReadEntry(1), 1);
    EXPECT_EQ(directory.NextEntry(), 2);
    EXPECT_EQ(directory.NextEntry(), 3);
}

TEST_F(DirectoryTest, AppendReusesFreedSlotsAndWritesTheLayout) {
    DirectoryFile directory;
    // Nothing made the data folder in this test, so creating the file also makes the folder; the
    // new file is a header with no slots.
    ASSERT_TRUE(directory.CreateDirectoryFile("_Directory.sms"));
    EXPECT_FALSE(directory.UpdateEntry());  // no current entry yet
    EXPECT_FALSE(directory.DeleteEntry());
    const char* names[] = {"Alpha", "Bravo", "Charlie"};
    for (int i = 0; i < 3; ++i) {
        // Current is reset before each append so that no field of the previous entry leaks into
        // the next slot.
        directory.Current() = DirectoryEntry{};
        std::strcpy(directory.Current().lastName, names[i]);
        std::strcpy(directory.Current().mobileNumber, "+33611111111");
        directory.Current().sentCount = static_cast<std::int16_t>(i);
        ASSERT_TRUE(directory.AppendEntry());
        // With no free slot, each append goes to the end: 1, then 2, then 3.
        EXPECT_EQ(directory.CurrentNumber(), i + 1);
    }
    ASSERT_EQ(directory.ReadEntry(2), 2);
    // Deleting entry 2 frees its slot for reuse.
    ASSERT_TRUE(directory.DeleteEntry());
    directory.Current() = DirectoryEntry{};
    std::strcpy(directory.Current().lastName, "Delta");
    ASSERT_TRUE(directory.AppendEntry());
    // The freed slot 2 is filled before the file grows.
    EXPECT_EQ(directory.CurrentNumber(), 2);
    // Delta is still current and no slot is free, so this append adds slot 4. The same data can
    // sit in two slots.
    ASSERT_TRUE(directory.AppendEntry());
    EXPECT_EQ(directory.CurrentNumber(), 4);
    ASSERT_EQ(directory.ReadEntry(1), 1);
    // Only acceptedCount changes, and UpdateEntry rewrites slot 1 in place.
    directory.Current().acceptedCount = 9;
    ASSERT_TRUE(directory.UpdateEntry());
    directory.CloseDirectory();

    // In every expected slot the id equals its position. Alpha keeps sentCount 0 from the loop and
    // gains acceptedCount 9, and Charlie has sentCount 2. The Delta slots have no mobile because
    // Current was reset before it was named.
    Bytes alpha = Slot(1, "Alpha", "", "+33611111111");
    alpha.I16(174, 9);
    Bytes charlie = Slot(3, "Charlie", "", "+33611111111");
    charlie.I16(172, 2);
    Bytes expected = Bytes::Header(1, 1, "ONDAPOSTDIRECTORY")
                         .Append(alpha)
                         .Append(Slot(2, "Delta", "", ""))
                         .Append(charlie)
                         .Append(Slot(4, "Delta", "", ""));
    EXPECT_EQ(ReadBytes(Data("_Directory.sms")), expected.data());
}

TEST_F(DirectoryTest, TwoHandlesNeverAppendIntoTheSameSlot) {
    DirectoryFile first;
    DirectoryFile second;
    ASSERT_TRUE(first.CreateDirectoryFile("_Directory.sms"));
    ASSERT_TRUE(second.OpenDirectory("_Directory.sms"));
    std::strcpy(first.Current().lastName, "One");
    ASSERT_TRUE(first.AppendEntry());
    std::strcpy(second.Current().lastName, "Two");
    ASSERT_TRUE(second.AppendEntry());
    // first appended at 1 and second at 2, yet first's next append lands at 3. The free position
    // is therefore taken from the file as it stands at append time, not from what first saw
    // earlier.
    ASSERT_TRUE(first.AppendEntry());
    EXPECT_EQ(second.CurrentNumber(), 2);
    EXPECT_EQ(first.CurrentNumber(), 3);
    // Slot 2 still holds second's entry, so first did not write over it.
    ASSERT_EQ(second.ReadEntry(2), 2);
    EXPECT_STREQ(second.Current().lastName, "Two");
}

// A send run's statistics added in one go: the counters as another handle left them grow,
// a free slot and numbers past the end are left alone, every other byte stays.
TEST_F(DirectoryTest, CountersAddedTogetherKeepWhatOthersWrote) {
    MakeDataDir();
    ThreeSlotDirectory().WriteTo(Data("_Directory.sms"));
    DirectoryFile run;
    DirectoryFile other;
    ASSERT_TRUE(run.OpenDirectory("_Directory.sms"));
    ASSERT_TRUE(other.OpenDirectory("_Directory.sms"));
    ASSERT_EQ(run.ReadEntry(1), 1);  // the run's handle has read the slots before
    ASSERT_EQ(other.ReadEntry(3), 3);
    // Another handle raises entry 3's sentCount to 10 on disk after run has read the file; run's
    // additions must build on that 10.
    other.Current().sentCount = 10;
    ASSERT_TRUE(other.UpdateEntry());

    // Each triple is an entry number, a sent count to add and an accepted count to add. Entry 3
    // appears twice and both additions apply. Free slot 2, number 9 past the last slot and number
    // 0 are skipped, and the call still succeeds.
    EXPECT_TRUE(
        run.AddToCounters({{3, 1, 1}, {1, 1, 0}, {2, 1, 1}, {3, 1, 0}, {9, 1, 1}, {0, 1, 1}}));
    // The counter update does not move the handle's current entry.
    EXPECT_EQ(run.CurrentNumber(), 1);
    EXPECT_STREQ(run.Current().lastName, "Dupont");
    run.CloseDirectory();

    Bytes expected = ThreeSlotDirectory();
    // Slot k starts at 72 + (k - 1) * 196. Entry 1 becomes 4 + 1 = 5 sent and 3 + 0 = 3 accepted.
    expected.I16(72 + 172, 5).I16(72 + 174, 3);                       // entry 1: 4 sent, 3 accepted
    // Entry 3 starts at 72 + 2 * 196 = 464: sent 10 + 1 + 1 = 12, accepted 0 + 1 + 0 = 1.
    expected.I16(72 + 2 * 196 + 172, 12).I16(72 + 2 * 196 + 174, 1);  // entry 3: 10, 0
    EXPECT_EQ(ReadBytes(Data("_Directory.sms")), expected.data());
}

TEST_F(DirectoryTest, Version10IsConvertedOnceWithNormalisedNumbers) {
    MakeDataDir();
    // Old 152-byte slots: id, last name (20), first name (20), mobile (16), e-mail (50),
    // fax (16), counters (4), two integers at 130 and 134, two dropped bytes at 138, three
    // integers at 140, 144, 148.
    Bytes old1(152);
    // The last name fills all 20 old bytes with no terminator; the 21-byte new field gives it one.
    old1.I32(0, 1)
        .Text(4, 20, "ABCDEFGHIJKLMNOPQRST")
        .Text(24, 20, "Anne")
        .Text(44, 16, "0612345678")
        .Text(60, 50, "anne@example.fr")
        .Text(110, 16, "0140000000")
        .I16(126, 5)
        .I16(128, 4)
        .I32(130, 11)
        .I32(134, 12)
        .Raw(138, {0xEE, 0xEE})
        .I32(140, 13)
        .I32(144, 14)
        .I32(148, 15);
    Bytes old2(152);
    // A free old slot: its mobile is copied as is and the normalizer is not called for it.
    old2.I32(0, -1).Text(4, 20, "Free").Text(44, 16, "0600000000");
    Bytes old3(152);
    old3.I32(0, 3).Text(4, 20, "Brun").Text(44, 16, "12");  // not a valid number: kept
    // Minor version 0 marks the old 152-byte layout.
    Bytes file = Bytes::Header(1, 0, "ONDAPOSTDIRECTORY").Append(old1).Append(old2).Append(old3);
    // Writing one byte 30 past the end grows the image by 31 bytes, fewer than one old slot.
    file.U8(file.size() + 30, 0x01);  // a partial old slot is ignored
    file.WriteTo(Data("_Directory.sms"));

    int calls = 0;
    DirectoryFile directory;
    // The test normalizer rewrites a leading 0 as +33 and counts its calls; returning false leaves
    // the number as it was.
    directory.SetNumberNormalizer([&calls](char* number, std::size_t size) {
        ++calls;
        // The new text is strlen + 2 characters plus a NUL. For example "0612345678" has 10
        // characters and becomes 12, which fits the 17-byte field.
        if (number[0] != '0' || std::strlen(number) + 2 >= size) {
            return false;
        }
        std::string international = std::string("+33") + (number + 1);
        std::strcpy(number, international.c_str());
        return true;
    });
    // Opening performs the upgrade, and closing right away leaves the converted file on disk.
    ASSERT_TRUE(directory.OpenDirectory("_Directory.sms"));
    directory.CloseDirectory();

    // Old fields move to their new offsets: the integers at 130 and 134 go to 176 and 180, and
    // those at 140, 144 and 148 go to 184, 188 and 192. The two bytes at 138 are dropped, and the
    // fax is not normalised.
    Bytes new1 = Slot(1, "ABCDEFGHIJKLMNOPQRST", "Anne", "+33612345678");
    new1.Text(63, 51, "anne@example.fr")
        .Text(114, 17, "0140000000")
        .I16(172, 5)
        .I16(174, 4)
        .I32(176, 11)
        .I32(180, 12)
        .I32(184, 13)
        .I32(188, 14)
        .I32(192, 15);
    Bytes new2 = Slot(-1, "Free", "", "0600000000");
    Bytes expected = Bytes::Header(1, 1, "ONDAPOSTDIRECTORY")
                         .Append(new1)
                         .Append(new2)
                         .Append(Slot(3, "Brun", "", "12"));
    EXPECT_EQ(ReadBytes(Data("_Directory.sms")), expected.data());
    // The original bytes, partial tail included, are kept under a backup name.
    EXPECT_EQ(ReadBytes(Data("_Directory.sms-backup v1.0")), file.data());
    EXPECT_EQ(calls, 2);  // live entries only

    // The file is now version 1.1, so reopening converts nothing: the folder still holds only the
    // file and its one backup.
    ASSERT_TRUE(directory.OpenDirectory("_Directory.sms"));
    EXPECT_EQ(Names(DataDir()).size(), 2u);
}

TEST_F(DirectoryTest, UpgradeUsesTheCountryRules) {
    MakeDataDir();
    Bytes file = Bytes::Header(1, 0, "ONDAPOSTDIRECTORY");
    // A national French mobile written with spaces, a French fixed line, a number already in +
    // form, and a Belgian mobile in national form.
    const char* numbers[] = {"06 12 34 56 78", "0140000000", "+32470123456", "0470123456"};
    for (int i = 0; i < 4; ++i) {
        Bytes old(152);
        old.I32(0, i + 1).Text(4, 20, "Nom").Text(44, 16, numbers[i]);
        file.Append(old);
    }
    file.WriteTo(Data("_Directory.sms"));
    CXMLTree countries;
    ASSERT_TRUE(countries.LoadText(
        "<NETWORKFILE>\n"
        "<COUNTRY>France\n<PREFIX>33</PREFIX>\n<DOMESTICPREFIX>0</DOMESTICPREFIX>\n"
        "<MOBILEPREFIX>6</MOBILEPREFIX>\n<MINSIZE>9</MINSIZE>\n<MAXSIZE>9</MAXSIZE>\n</COUNTRY>\n"
        "<COUNTRY>Belgique\n<PREFIX>32</PREFIX>\n<DOMESTICPREFIX>0</DOMESTICPREFIX>\n"
        "<MOBILEPREFIX>4</MOBILEPREFIX>\n<MINSIZE>9</MINSIZE>\n<MAXSIZE>9</MAXSIZE>\n</COUNTRY>\n"
        "</NETWORKFILE>\n"));
    DirectoryFile directory;
    // Numbers in national form are taken to belong to the country whose prefix is 33.
    directory.SetNumberNormalizer(CountryNumberNormalizer(&countries, "33"));
    ASSERT_TRUE(directory.OpenDirectory("_Directory.sms"));
    const char* expected[] = {
        "+33612345678",  // national French mobile
        "0140000000",    // not a mobile number: kept as it was
        "+32470123456",  // already international
        "0470123456",    // a Belgian mobile written nationally is not French: kept
    };
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(directory.ReadEntry(i + 1), i + 1);
        EXPECT_STREQ(directory.Current().mobileNumber, expected[i]) << i;
    }
}

TEST_F(DirectoryTest, ForeignAndNewerFilesAreRefusedUntouched) {
    MakeDataDir();
    struct Case {
        Bytes file;
        OpenFailure failure;
    };
    // Version 1.2 is newer than the reader knows, a group keyword marks another kind of file, and
    // 71 bytes cannot hold the 72-byte header.
    const Case cases[] = {
        {Bytes::Header(1, 2, "ONDAPOSTDIRECTORY").Append(Slot(1, "A", "", "")),
         OpenFailure::UnknownVersion},
        {Bytes::Header(1, 1, "ONDAPOSTGROUP").Append(Slot(1, "A", "", "")), OpenFailure::Damaged},
        {Bytes(71), OpenFailure::Damaged},
    };
    for (const Case& c : cases) {
        c.file.WriteTo(Data("_Directory.sms"));
        DirectoryFile directory;
        OpenOutcome outcome;
        // The outcome gets the reason. The file must stay byte for byte as it was, with no backup
        // written beside it.
        EXPECT_FALSE(directory.OpenDirectory("_Directory.sms", FileAccess::ReadWrite, &outcome));
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_EQ(ReadBytes(Data("_Directory.sms")), c.file.data());
        EXPECT_EQ(Names(DataDir()).size(), 1u);
    }
}

}  // namespace
