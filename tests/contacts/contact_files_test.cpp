// The vCard and CSV readers over files written by hand the way address books write them, and
// the writers against text written by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contacts/contact_writers.h"
#include "contacts/csv_reader.h"
#include "contacts/vcard_reader.h"

namespace ondapost::contacts {
namespace {

std::string Fixture(const char* name) {
    std::ifstream in(std::string(CONTACT_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collapses ChooseMobile's outcome to one string: the chosen number, or "-" for any other
// MobileChoice. Expectations can then compare a single value for cards with a mobile, with no
// number or with several numbers.
std::string Mobile(const ContactCard& card) {
    std::string number;
    return ChooseMobile(card, &number) == MobileChoice::Chosen ? number : std::string("-");
}

// Wraps ReadVcards for fixtures that must parse. A failure is reported with the fixture name, but
// the cards read so far are still returned, so the size assertion that follows also catches it.
std::vector<ContactCard> Vcards(const char* name) {
    std::vector<ContactCard> cards;
    ContactFileProblem problem;
    EXPECT_TRUE(ReadVcards(Fixture(name), &cards, &problem)) << name;
    return cards;
}

TEST(VcardReader, Version3UnfoldsUnescapesAndPrefersTheCellNumber) {
    const std::vector<ContactCard> cards = Vcards("cards_3_0.vcf");
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].lastName, "Dupont");
    EXPECT_EQ(cards[0].firstName, "Jean");
    EXPECT_EQ(cards[0].company, "Dupont, Fils & Cie");
    EXPECT_EQ(Mobile(cards[0]), "06 12 34 56 78");  // TYPE=CELL, folded over two lines
    EXPECT_EQ(cards[0].email, "jean@dupont.fr");
    EXPECT_EQ(cards[0].line, 1u);

    // Names come back as UTF-8 whatever the file held, here the pairs C3 A8 and C3 89.
    EXPECT_EQ(cards[1].lastName, "Lef\xc3\xa8vre");
    EXPECT_EQ(cards[1].firstName, "\xc3\x89lodie");
    EXPECT_EQ(Mobile(cards[1]), "+33 6 98 76 54 32");  // grouped, TYPE=cell,voice
    EXPECT_EQ(FaxNumberOf(cards[1]), "+33 1 22 33 44 55");
    EXPECT_EQ(cards[1].line, 11u);

    // Two numbers, none a mobile: no choice is made for the person.
    std::string number;
    // With two telephones and none typed as a cell, ChooseMobile picks none and reports
    // SeveralTelephones. NamesOf still gives the names of such a card.
    EXPECT_EQ(ChooseMobile(cards[2], &number), MobileChoice::SeveralTelephones);
    std::string last;
    std::string first;
    NamesOf(cards[2], &last, &first);
    EXPECT_EQ(last, "Central");
    EXPECT_EQ(first, "Bureau");
}

TEST(VcardReader, Version4QuotedTypesTelUrisAndTheOnlyNumber) {
    const std::vector<ContactCard> cards = Vcards("cards_4_0.vcf");
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].lastName, "Curie");
    EXPECT_EQ(cards[0].firstName, "Marie");
    EXPECT_EQ(Mobile(cards[0]), "+33-6-11-22-33-44");
    EXPECT_EQ(cards[0].email, "marie@example.org");
    // A card with exactly one TEL gives that number as the mobile. A card with no TEL at all gives
    // NoTelephone.
    EXPECT_EQ(Mobile(cards[1]), "0611223355");  // the only number, whatever its type
    std::string number;
    EXPECT_EQ(ChooseMobile(cards[2], &number), MobileChoice::NoTelephone);
}

TEST(VcardReader, Version21QuotedPrintableAndCharsets) {
    const std::vector<ContactCard> cards = Vcards("cards_2_1.vcf");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].lastName, "Girard");
    // A 2.1 quoted-printable value with a Latin-1 charset: the single byte E9 ends up as the UTF-8
    // pair C3 A9.
    EXPECT_EQ(cards[0].firstName, "Andr\xc3\xa9");        // Latin-1 byte E9
    EXPECT_EQ(cards[0].fullName, "Andr\xc3\xa9 Girard");  // soft line break joined
    EXPECT_EQ(Mobile(cards[0]), "0677889900");            // bare CELL
}

TEST(VcardReader, BadInputGivesAReasonOrAnIncompleteCard) {
    std::vector<ContactCard> cards;
    ContactFileProblem problem;
    // Semicolon-separated text without BEGIN:VCARD is refused as NotVcard, and empty input fails
    // too.
    EXPECT_FALSE(ReadVcards("Nom;Pr\xc3\xa9nom\r\nDupont;Jean\r\n", &cards, &problem));
    EXPECT_EQ(problem.error, ContactFileError::NotVcard);
    EXPECT_FALSE(ReadVcards("", &cards, &problem));

    ASSERT_TRUE(
        ReadVcards("BEGIN:VCARD\r\nN:A;B\r\nEND:VCARD\r\nBEGIN:VCARD\r\nN:Cut;Off\r\nTEL:06",
                   &cards, &problem));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_TRUE(cards[0].complete);
    EXPECT_FALSE(cards[1].complete);
    EXPECT_EQ(cards[1].line, 4u);

    // A card inside a card (2.1 AGENT) adds nothing of its own; a lone escape at the end, lines
    // without a colon and a Windows-1252 name without a charset are read without harm.
    ASSERT_TRUE(
        ReadVcards("BEGIN:VCARD\nN:Outer;One\nAGENT:\nBEGIN:VCARD\nN:Inner;Two\n"
                   "END:VCARD\nTEL:0611111111\\\nno colon here\nEND:VCARD\n"
                   "BEGIN:VCARD\nN:L\xe9on;Z\xf6\nEND:VCARD\n",
                   &cards, &problem));
    // Only two cards come back because the nested AGENT card is not one of them. The unlabelled
    // bytes E9 and F6 are read as Windows-1252 and converted to UTF-8.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].lastName, "Outer");
    EXPECT_EQ(cards[1].lastName, "L\xc3\xa9on");
}

TEST(CsvReader, FrenchOutlookExportInWindows1252) {
    std::vector<ContactCard> cards;
    ContactFileProblem problem;
    ASSERT_TRUE(ReadCsvContacts(Fixture("contacts_fr.csv"), &cards, &problem));
    ASSERT_EQ(cards.size(), 2u);  // the empty line adds nothing
    EXPECT_EQ(cards[0].firstName, "Fran\xc3\xa7ois");
    EXPECT_EQ(cards[0].lastName, "M\xc3\xbcller");
    // The semicolon inside the company field is quoted in the file, so it does not split the
    // field.
    EXPECT_EQ(cards[0].company, "Caf\xc3\xa9; Th\xc3\xa9 & Co");
    EXPECT_EQ(Mobile(cards[0]), "06 12 34 56 78");
    EXPECT_EQ(cards[0].email, "francois@example.fr");
    EXPECT_EQ(cards[0].line, 2u);
    std::string number;
    EXPECT_EQ(ChooseMobile(cards[1], &number), MobileChoice::NoTelephone);
}

TEST(CsvReader, GoogleExportWithQuotedLineBreaksAndTypedPhones) {
    std::vector<ContactCard> cards;
    ContactFileProblem problem;
    ASSERT_TRUE(ReadCsvContacts(Fixture("contacts_google.csv"), &cards, &problem));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].lastName, "Dubois");
    EXPECT_EQ(Mobile(cards[0]), "+33 6 22 22 22 22");
    EXPECT_EQ(cards[1].line, 4u);  // the quoted note spans lines 2 and 3
    std::string number;
    EXPECT_EQ(ChooseMobile(cards[1], &number), MobileChoice::SeveralTelephones);
}

TEST(CsvReader, SeparatorsAndQuotes) {
    struct Case {
        const char* header;
        char separator;
    };
    // "a,b;c;d" has two semicolons against one comma, so ';' wins. The ';' inside quotes in
    // "\"a;b\",c" is not counted, leaving ','. A header with no separator at all gives ','.
    for (const Case& c : {Case{"a,b;c;d", ';'}, Case{"a\tb\tc", '\t'}, Case{"\"a;b\",c", ','},
                          Case{"single", ','}}) {
        EXPECT_EQ(DetectCsvSeparator(c.header), c.separator) << c.header;
    }
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> lines;
    ContactFileProblem problem;
    ASSERT_TRUE(
        SplitCsvRecords("a;\"b;\"\"c\"\"\r\nd\";e\r\n\r\nf", ';', &records, &lines, &problem));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"a", "b;\"c\"\r\nd", "e"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{"f"}));
    EXPECT_EQ(lines, (std::vector<std::size_t>{1, 4}));

    // An unclosed quote fails with UnclosedQuote and the line where the quoted field opened, here
    // 2.
    EXPECT_FALSE(
        SplitCsvRecords("a;b\r\nc;\"never closed\r\nmore", ';', &records, &lines, &problem));
    EXPECT_EQ(problem.error, ContactFileError::UnclosedQuote);
    EXPECT_EQ(problem.line, 2u);

    std::vector<ContactCard> cards;
    // A byte order mark alone leaves no header row (NoHeader). A header with no recognised column
    // name gives NoKnownColumn.
    EXPECT_FALSE(ReadCsvContacts("\xef\xbb\xbf", &cards, &problem));
    EXPECT_EQ(problem.error, ContactFileError::NoHeader);
    EXPECT_FALSE(ReadCsvContacts("Colour,Size\nred,4\n", &cards, &problem));
    EXPECT_EQ(problem.error, ContactFileError::NoKnownColumn);
}

TEST(ContactWriters, VcardOfOneEntry) {
    ContactCard card;
    card.lastName = "Dupont; Durand";
    card.firstName = "Jean,\xc3\x89lodie";
    // The expected output shows the flags: the second flag true writes TYPE=cell, the third true
    // writes TYPE=fax.
    card.telephones = {{"+33612345678", true, false}, {"+33144556677", false, true}};
    card.email = "jean@dupont.fr";
    // Version 4.0 with CRLF line ends and backslash-escaped commas and semicolons. FN is the first
    // name then the last name, and N has five components.
    EXPECT_EQ(VcardText(card),
              "BEGIN:VCARD\r\n"
              "VERSION:4.0\r\n"
              "FN:Jean\\,\xc3\x89lodie Dupont\\; Durand\r\n"
              "N:Dupont\\; Durand;Jean\\,\xc3\x89lodie;;;\r\n"
              "TEL;TYPE=cell:+33612345678\r\n"
              "TEL;TYPE=fax:+33144556677\r\n"
              "EMAIL:jean@dupont.fr\r\n"
              "END:VCARD\r\n");
}

TEST(ContactWriters, LongVcardLinesFoldWithoutCuttingACharacter) {
    ContactCard card;
    // Traced: "N:" plus 70 'a' is 72 bytes, and each é is two bytes. After the first é the line
    // holds 74 bytes, and a second é would pass vCard's 75-byte limit, so the fold comes between
    // pairs and the continuation starts with a space.
    card.lastName = std::string(70, 'a') + "\xc3\xa9\xc3\xa9\xc3\xa9";  // "N:" + 70 = 72 bytes
    const std::string text = VcardText(card);
    EXPECT_NE(text.find("N:" + std::string(70, 'a') + "\xc3\xa9\r\n \xc3\xa9\xc3\xa9;;;;\r\n"),
              std::string::npos)
        << text;
    // The card reads back as it was written.
    std::vector<ContactCard> cards;
    ContactFileProblem problem;
    ASSERT_TRUE(ReadVcards(text, &cards, &problem));
    EXPECT_EQ(cards.at(0).lastName, card.lastName);
}

TEST(ContactWriters, CsvLinesQuoteAndGuardFormulas) {
    // Fields holding the separator, a quote, a line break or a leading blank are quoted, with
    // inner quotes doubled. An empty field stays bare.
    EXPECT_EQ(CsvLine({"Dupont", "Jean; Paul", "dit \"JP\"", "", " blanc"}, ';'),
              "Dupont;\"Jean; Paul\";\"dit \"\"JP\"\"\";;\" blanc\"\r\n");
    EXPECT_EQ(CsvLine({"a,b", "deux\nlignes"}, ','), "\"a,b\",\"deux\nlignes\"\r\n");
    // A leading = or @ gets an apostrophe, and so does "-x". A leading + or - followed by digits,
    // as in the phone number and -12, is left alone.
    EXPECT_EQ(CsvLine({"+33612345678", "=SUM(A1)", "@cmd", "-x", "-12"}, ';'),
              "+33612345678;'=SUM(A1);'@cmd;'-x;-12\r\n");
    // The reader takes the guard off again.
    std::vector<ContactCard> cards;
    ContactFileProblem problem;
    // Round trip: "Nom" is a known column, and the apostrophe written before =HACK() is taken off
    // on reading.
    ASSERT_TRUE(ReadCsvContacts("Nom;Portable\r\n" + CsvLine({"=HACK()", "+33612345678"}, ';'),
                                &cards, &problem));
    EXPECT_EQ(cards.at(0).lastName, "=HACK()");
}

}  // namespace
}  // namespace ondapost::contacts
