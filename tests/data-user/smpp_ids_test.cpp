// The SMSC message ids beside the journal: lines written by hand, read as untrusted, appended
// to and rewritten.
#include "data/userdata/smpp_ids.h"

#include <sys/stat.h>

#include <string>

#include "fixture.h"

using namespace ondapost::data;

namespace {

namespace fs = std::filesystem;

// Every test starts with the data directory made and path_ pointing at the ids file inside it.
// Text returns the file's raw bytes as a string, so tests can compare it exactly.
class SmppIdsTest : public fixture::UserDataTest {
  protected:
    void SetUp() override {
        UserDataTest::SetUp();
        MakeDataDir();
        path_ = Data(kSmppIdsFileName);
    }
    std::string Text() const {
        const std::vector<std::uint8_t> bytes = fixture::ReadBytes(path_);
        return {bytes.begin(), bytes.end()};
    }
    fs::path path_;
};

// A record is keyed by journal number and sent time; both must match for Find to return it.
SmppIdRecord Record(std::int32_t journal, FileTime sent, std::vector<SmppPart> parts) {
    return {{journal, sent}, std::move(parts)};
}

TEST_F(SmppIdsTest, ReadsHandWrittenLinesAndSkipsBadOnes) {
    // Each record line holds journal number, sent time and part count, then one id-state-detail
    // triple per part. Fields are escaped as %XX, and a bare - stands for an empty field.
    fixture::WriteText(path_,
                       "ONDAPOST-SMPP-IDS 1\n"
                       "3 133497000000000000 1 4f2a9c01 DELIVRD 000\n"
                       "# a comment\n"
                       "\n"
                       "7 133497000000000001 2 id%20with%25blank PENDING - 12345 UNDELIV 0x0B\r\n"
                       "8 1 1 abc SENT -\n"         // a state we do not know
                       "9 1 2 abc PENDING -\n"      // fewer triples than parts
                       "0 1 1 abc PENDING -\n"      // no journal number 0
                       "10 1 1 abc PENDING %4\n"    // a cut escape
                       "11 1 1 a\x01z PENDING -\n"  // an octet that needed escaping
                       "12 01 1 abc PENDING -\n"    // a leading zero
                       "13 1 1  PENDING -\n"        // an empty field
                       "3 133497000000000000 1 4f2a9c01 DELIVRD 000 extra\n"
                       "14 1 1 " +
                           std::string(65, 'x') +  // an id past 64 octets
                           " PENDING -\n"
                           "15 1 1 %2D LOST -\n"
                           "16 1 1 torn PEND");  // a last line cut short
    SmppIdFile file;
    ASSERT_EQ(file.Load(path_), SmppIdsLoad::Ok);
    // Each commented line and the line with an extra field count as bad, ten in all; the comment
    // and the empty line are not counted.
    EXPECT_EQ(file.badLines(), 10U);
    // Only keys 3, 7 and 15 are kept, and the bad copy of key 3 does not replace the good one.
    ASSERT_EQ(file.Records().size(), 3U);

    const SmppIdRecord* one = file.Find({3, 133497000000000000ULL});
    ASSERT_NE(one, nullptr);
    // Detail 000 is kept as text, leading zeros included.
    EXPECT_EQ(one->parts, (std::vector<SmppPart>{{"4f2a9c01", SmppPartState::Delivered, "000"}}));

    const SmppIdRecord* two = file.Find({7, 133497000000000001ULL});
    ASSERT_NE(two, nullptr);
    // %20 and %25 decode to a blank and a percent sign, - reads as an empty detail, and the CRLF
    // ending leaves no carriage return in 0x0B.
    EXPECT_EQ(two->parts, (std::vector<SmppPart>{{"id with%blank", SmppPartState::Pending, ""},
                                                 {"12345", SmppPartState::Undeliverable, "0x0B"}}));
    EXPECT_EQ(file.Find({7, 133497000000000002ULL}), nullptr) << "a slot used again is no match";

    const SmppIdRecord* dash = file.Find({15, 1});
    ASSERT_NE(dash, nullptr);
    // An escaped %2D is a literal dash as an id, unlike a bare -.
    EXPECT_EQ(dash->parts[0].messageId, "-");

    SmppEntryKey key;
    // 9 is a value the call must overwrite.
    std::size_t part = 9;
    ASSERT_TRUE(file.FindMessageId("12345", &key, &part));
    EXPECT_EQ(key, (SmppEntryKey{7, 133497000000000001ULL}));
    // 12345 is the second part of entry 7, so its index is 1.
    EXPECT_EQ(part, 1U);
    EXPECT_FALSE(file.FindMessageId("", &key, &part));
    EXPECT_FALSE(file.FindMessageId("nope", &key, &part));
}

TEST_F(SmppIdsTest, AppendsWholeLinesAndTheLastRecordWins) {
    // A file whose last line was cut by a crash: the next record starts a line of its own.
    fixture::WriteText(path_, "ONDAPOST-SMPP-IDS 1\n4 5 1 a1 PENDING -\n4 5 1 a1 DELI");
    SmppIdFile file;
    ASSERT_EQ(file.Load(path_), SmppIdsLoad::Ok);
    // Only the torn line is bad.
    EXPECT_EQ(file.badLines(), 1U);
    ASSERT_TRUE(file.Put(Record(4, 5, {{"a1", SmppPartState::Expired, "27"}})));
    ASSERT_TRUE(file.Put(
        Record(6, 7, {{"b 1", SmppPartState::Pending, ""}, {"", SmppPartState::Lost, ""}})));
    // Put first ends the torn line and then appends; the blank in "b 1" goes out as %20 and the
    // empty second id as a bare -.
    EXPECT_EQ(Text(),
              "ONDAPOST-SMPP-IDS 1\n4 5 1 a1 PENDING -\n4 5 1 a1 DELI\n"
              "4 5 1 a1 EXPIRED 27\n"
              "6 7 2 b%201 PENDING - - LOST -\n");

    SmppIdFile again;
    ASSERT_EQ(again.Load(path_), SmppIdsLoad::Ok);
    EXPECT_EQ(again.badLines(), 1U);
    ASSERT_NE(again.Find({4, 5}), nullptr);
    // Key 4,5 has two good lines, and the later one, EXPIRED, wins on load.
    EXPECT_EQ(again.Find({4, 5})->parts[0].state, SmppPartState::Expired);
    // The bare - reads back as the empty id it was written from.
    EXPECT_EQ(*again.Find({6, 7}),
              Record(6, 7, {{"b 1", SmppPartState::Pending, ""}, {"", SmppPartState::Lost, ""}}));

    // Nothing that cannot be read back is written.
    EXPECT_FALSE(file.Put(Record(8, 1, {})));
    EXPECT_FALSE(file.Put(Record(8, 1, {{std::string(65, 'x'), SmppPartState::Pending, ""}})));
    EXPECT_FALSE(file.Put(Record(0, 1, {{"z", SmppPartState::Pending, ""}})));
    // None of the three refused records reached the file.
    EXPECT_EQ(Text().find("8 1"), std::string::npos);
}

TEST_F(SmppIdsTest, NewFileStartsWithItsHeaderAndIsPrivate) {
    SmppIdFile file;
    ASSERT_EQ(file.Load(path_), SmppIdsLoad::Ok) << "a missing file is an empty one";
    ASSERT_TRUE(file.Put(Record(1, 2, {{"x", SmppPartState::Pending, ""}})));
    // A new file gets its header line before its first record.
    EXPECT_EQ(Text(), "ONDAPOST-SMPP-IDS 1\n1 2 1 x PENDING -\n");
    struct stat status {};
    ASSERT_EQ(::stat(path_.c_str(), &status), 0);
    // Only the owner may read or write the new file.
    EXPECT_EQ(status.st_mode & 0777, 0600U);
}

TEST_F(SmppIdsTest, RewriteKeepsOneLineAnEntryAndDropsThoseWhoseSlotIsGone) {
    fixture::WriteText(path_,
                       "ONDAPOST-SMPP-IDS 1\n"
                       "1 10 1 a PENDING -\n"
                       "2 20 1 b PENDING -\n"
                       "junk\n"
                       "1 10 1 a DELIVRD 000\n");
    SmppIdFile file;
    ASSERT_EQ(file.Load(path_), SmppIdsLoad::Ok);
    // The callback keeps every entry except journal 2.
    ASSERT_TRUE(file.Rewrite([](const SmppEntryKey& key) { return key.journalNumber != 2; }));
    // One line per kept entry remains, its latest; the junk line and key 2 are gone.
    EXPECT_EQ(Text(), "ONDAPOST-SMPP-IDS 1\n1 10 1 a DELIVRD 000\n");
    SmppEntryKey key;
    std::size_t part = 0;
    // The records in memory follow the rewrite too.
    EXPECT_FALSE(file.FindMessageId("b", &key, &part));
    EXPECT_TRUE(file.FindMessageId("a", &key, &part));
}

TEST_F(SmppIdsTest, AnotherVersionOrAFolderIsLeftAlone) {
    const std::string newer = "ONDAPOST-SMPP-IDS 2\n1 10 1 a PENDING - more\n";
    fixture::WriteText(path_, newer);
    SmppIdFile file;
    // A version 2 header is not read, and neither Put nor Rewrite touches the file.
    EXPECT_EQ(file.Load(path_), SmppIdsLoad::NewerFormat);
    EXPECT_FALSE(file.Put(Record(1, 2, {{"x", SmppPartState::Pending, ""}})));
    EXPECT_FALSE(file.Rewrite([](const SmppEntryKey&) { return true; }));
    EXPECT_EQ(Text(), newer);

    // Even without its end of line: an append would complete it into that version's header.
    for (const char* unterminated : {"ONDAPOST-SMPP-IDS 0", "ONDAPOST-SMPP-IDS 2\r"}) {
        fixture::WriteText(path_, unterminated);
        // Version 0 is refused like 2, and a trailing carriage return does not hide the version.
        EXPECT_EQ(file.Load(path_), SmppIdsLoad::NewerFormat) << unterminated;
        EXPECT_FALSE(file.Put(Record(1, 2, {{"x", SmppPartState::Pending, ""}})));
        EXPECT_EQ(Text(), unterminated);
    }

    // A first line cut short, or one that names no version, is only a bad line.
    for (const char* damaged : {"ONDAPOST-SMPP-IDS ONDA1", "ONDAPOST-SMPP-I"}) {
        fixture::WriteText(path_, damaged);
        // These first lines load as one bad line, and Put appends after them.
        ASSERT_EQ(file.Load(path_), SmppIdsLoad::Ok) << damaged;
        ASSERT_TRUE(file.Put(Record(1, 2, {{"x", SmppPartState::Pending, ""}}))) << damaged;
        SmppIdFile again;
        ASSERT_EQ(again.Load(path_), SmppIdsLoad::Ok) << damaged;
        EXPECT_EQ(again.badLines(), 1U) << damaged;
        EXPECT_NE(again.Find({1, 2}), nullptr) << damaged;
    }

    fs::remove(path_);
    fs::create_directory(path_);
    // A directory at the path cannot be read as the file.
    EXPECT_EQ(file.Load(path_), SmppIdsLoad::Unreadable);
}

}  // namespace
