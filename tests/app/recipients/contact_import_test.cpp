// Importing and exporting the directory against real files in a temporary data folder: the
// plan (added, duplicates, refused and why), nothing added on cancel, the files written.
#include "app/recipients/contact_import.h"

#include <QSignalSpy>
#include <fstream>

#include "app/recipients/contact_export.h"
#include "app/recipients/contact_files_flow.h"
#include "app/recipients/recipients_fixture.h"
#include "app/strings.h"
#include "app/support/scripted_file_chooser.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

// Stands in for the import preview. Each plan it is asked to confirm is kept in `shown`, and it
// gives back the answer fixed at construction, so a test can check both that the preview was
// reached and what the plan held.
class ScriptedPreview : public ImportPreview {
  public:
    explicit ScriptedPreview(bool confirm) : confirm_(confirm) {}
    // The plan is stored before the answer is returned, so a refusing preview still records what
    // it was shown.
    bool Confirm(const ImportPlan& plan) override {
        shown.push_back(plan);
        return confirm_;
    }
    std::vector<ImportPlan> shown;

  private:
    bool confirm_;
};

// Cards covering each verdict, in file order.
constexpr char kCards[] =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dupont;Jean\r\nTEL;TYPE=CELL:06 12 34 56 78\r\n"
    "EMAIL:jean@dupont.fr\r\nTEL;TYPE=FAX:01 44 55 66 77\r\nEND:VCARD\r\n"
    // 2: the number of the entry already in the directory, written nationally.
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Martin;Paul\r\nTEL;TYPE=CELL:06.99.88.77.66\r\nEND:VCARD\r\n"
    // 3: the number of card 1 again.
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dupont;Jeanne\r\nTEL:+33612345678\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:X;Yves\r\nTEL;TYPE=CELL:0611111111\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:\xC5\x81ukasz;Anna\r\nTEL;TYPE=CELL:0622222222\r\nEND:"
    "VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Abcdefghijklmnopqrstu;Anna\r\nTEL;TYPE=CELL:0633333333\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Roux;Anna\r\nTEL;TYPE=CELL:0144556677\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Roux;Lise\r\nTEL;TYPE=CELL:0644444444\r\n"
    "EMAIL:pas-une-adresse\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Roux;Marc\r\nTEL;TYPE=HOME:0155555555\r\n"
    "TEL;TYPE=WORK:0166666666\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Roux;Zo\xC3\xA9\r\nTEL;TYPE=CELL:06 77 77 77 77\r\n";

class ContactImportTest : public RecipientsFixture {
  protected:
    // Writes the bytes in binary mode, so "\r\n" and non-UTF-8 octets reach the disk unchanged.
    // The stream is a temporary, so the file is complete by the time the path is returned for the
    // chooser.
    std::string WriteFile(const char* name, std::string_view bytes) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
};

// The directory already holds Paul Martin's number, so card 2 must be a duplicate of the
// directory. Card 3 repeats card 1, so it is a duplicate within the same file. Only card 1 is new.
TEST_F(ContactImportTest, PlanSortsEachContactAndConfirmationAddsOnlyTheNewOnes) {
    // The first entry takes slot 1, so the imported contact later lands in slot 2.
    ASSERT_EQ(AddEntry("Martin", "Paul", "+33699887766"), 1);
    ImportPlan plan;
    QString error;
    // Guess leaves it to the planner to tell vCard from CSV by the bytes. On failure the error
    // text is printed with the assertion.
    ASSERT_TRUE(
        PlanContactImportBytes(program_->Files(), kCards, ContactFileKind::Guess, &plan, &error))
        << error.toStdString();
    struct Expected {
        ImportVerdict verdict;
        std::size_t line;
        QString reason;  // the start of it
    };
    // In file order, the refusals are: a one-letter last name, a character outside the supported
    // set, a 21-character last name, a fixed-line number typed as a cell, a malformed email, two
    // numbers with no cell one, and a last card that has no END.
    const std::vector<Expected> expected = {
        {ImportVerdict::Add, 1, {}},
        {ImportVerdict::Duplicate, 8, QStringLiteral("Ce numéro est déjà dans l'annuaire.")},
        {ImportVerdict::Duplicate, 13, QStringLiteral("Ce numéro est déjà plus haut")},
        {ImportVerdict::Refused, 18, Text(ids::kBadLastName)},
        {ImportVerdict::Refused, 23, QStringLiteral("Le caractère « Ł »")},
        {ImportVerdict::Refused, 28,
         Text(ids::kBadLastName) + QStringLiteral("\n\nLe texte compte 21")},
        {ImportVerdict::Refused, 33, Text(ids::kBadMobile)},  // a fixed-line number
        {ImportVerdict::Refused, 38, Text(ids::kBadEmail)},
        {ImportVerdict::Refused, 44, QStringLiteral("Plusieurs numéros")},
        {ImportVerdict::Refused, 50, QStringLiteral("La fiche n'est pas terminée")},
    };
    ASSERT_EQ(plan.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ImportItem& item = plan.items[i];
        EXPECT_EQ(item.verdict, expected[i].verdict) << i;
        EXPECT_EQ(item.line, expected[i].line) << i;
        // Only the opening of each reason is pinned. An empty expected reason matches any text,
        // including none.
        EXPECT_TRUE(item.reason.startsWith(expected[i].reason))
            << i << ": " << item.reason.toStdString();
    }
    // "06 12 34 56 78" is kept as "+33612345678". That is the same text card 3 carries, which is
    // why card 3 counts as a duplicate.
    EXPECT_EQ(plan.items[0].mobile, QStringLiteral("+33612345678"));
    // A refused card still carries its name as read, with the UTF-8 letter decoded.
    EXPECT_EQ(plan.items[4].lastName, QStringLiteral("Łukasz"));

    QSignalSpy changed(&program_->Files().Notices(), &RecipientNotices::directoryChanged);
    std::size_t added = 0;
    std::size_t skipped = 0;
    // Only the Add item is written. Duplicates and refusals count neither as added nor as skipped.
    ASSERT_TRUE(ApplyContactImport(program_->Files(), plan, &added, &skipped, &error));
    EXPECT_EQ(added, 1u);
    EXPECT_EQ(skipped, 0u);
    // One directoryChanged for the whole import, not one per entry.
    EXPECT_EQ(changed.count(), 1);
    const DirectoryEntry entry = Entry(2);
    EXPECT_STREQ(entry.lastName, "Dupont");
    EXPECT_STREQ(entry.firstName, "Jean");
    EXPECT_STREQ(entry.mobileNumber, "+33612345678");
    EXPECT_STREQ(entry.email, "jean@dupont.fr");
    // The FAX number of card 1 becomes the entry's fax, in the same +33 form as the mobile.
    EXPECT_STREQ(entry.faxNumber, "+33144556677");
    EXPECT_EQ(entry.sentCount, 0);
    // Slot 3 stays empty: nothing beyond the one Add item was written.
    EXPECT_EQ(Entry(3).id, 0);

    // The same plan again: the number is there now and is passed over.
    ASSERT_TRUE(ApplyContactImport(program_->Files(), plan, &added, &skipped, &error));
    // The plan is not rebuilt, so its Add item is checked again at apply time. The number is now
    // in the directory, so it counts as skipped.
    EXPECT_EQ(added, 0u);
    EXPECT_EQ(skipped, 1u);
}

TEST_F(ContactImportTest, FlowAddsOnConfirmationOnlyAndTellsWhatFailed) {
    // A semicolon-separated file in Windows-1252 octets, with a header row that names the columns.
    const std::string path = WriteFile("contacts.csv",
                                       "Pr\xE9nom;Nom;Portable\r\n"
                                       "\xC9lodie;Lef\xE8vre;06 12 34 56 78\r\n"
                                       "Paul;Martin;06 99 88 77 66\r\n");
    ScriptedFileChooser chooser;
    ContactFilesFlow flow(program_->Records(), chooser);

    // An empty answer stands for a cancelled file dialog. No plan is built, so the preview is
    // never asked.
    chooser.Answer("");  // the file dialog cancelled
    ScriptedPreview cancelling(false);
    EXPECT_FALSE(flow.Import(cancelling));
    EXPECT_TRUE(cancelling.shown.empty());

    chooser.Answer(path);
    // This time the plan is shown, but the preview refuses, so Import returns false and writes
    // nothing.
    EXPECT_FALSE(flow.Import(cancelling));
    ASSERT_EQ(cancelling.shown.size(), 1u);
    // Both rows are Add, since the directory is empty.
    EXPECT_EQ(cancelling.shown[0].Count(ImportVerdict::Add), 2u);
    EXPECT_EQ(Entry(1).id, 0);  // nothing added on cancel

    chooser.Answer(path);
    ScriptedPreview confirming(true);
    person_.Expect(0);  // the count of added entries
    EXPECT_TRUE(flow.Import(confirming));
    // The closing box reports the number of added entries, here 2.
    EXPECT_TRUE(person_.boxes.back().text.contains(QStringLiteral(" : 2.")));
    EXPECT_STREQ(Entry(1).firstName, "\xC9lodie");  // Windows-1252 in the file
    // The second row lands in slot 2, in file order, with its spaced number stored as
    // "+33699887766".
    EXPECT_STREQ(Entry(2).mobileNumber, "+33699887766");

    // Files that are no contact files, or none at all: told, nothing changes.
    for (const std::string& bad :
         {WriteFile("notes.vcf", "no card here\n"), WriteFile("table.csv", "Colour;Size\nred;4\n"),
          WriteFile("open.csv", "Nom;Portable\n\"Dupont;0612345678\n"),
          (folder_ / "missing.vcf").string(), folder_.string()}) {
        chooser.Answer(bad);
        person_.Expect(0);
        EXPECT_FALSE(flow.Import(confirming)) << bad;
        // Each failure is a warning box, and Import returns false before any preview.
        EXPECT_EQ(person_.boxes.back().icon, BoxIcon::Warning) << bad;
    }
    // The confirming preview saw only the plan of the successful import above.
    EXPECT_EQ(confirming.shown.size(), 1u);
    EXPECT_EQ(Entry(3).id, 0);
}

TEST_F(ContactImportTest, ExportsWriteTheDirectoryAsVcardAndCsv) {
    // The last two arguments come out as "4/5" in the CSV: accepted over sent, as in the directory
    // lines.
    AddEntry("Lef\xE8vre", "\xC9lodie", "+33612345678", 5, 4);
    // Slot 2 is freed below, so the exports must pass over it and write two contacts, not three.
    const std::int32_t freed = AddEntry("Gone", "Away", "+33600000000");
    // The semicolon in the first name tests escaping: a backslash in vCard, quotes in CSV.
    AddEntry("Martin", "Paul; Jr", "+33699887766");
    FreeEntry(freed);
    {
        // Writes email and fax straight into slot 1. The block ends this DirectoryFile's life
        // before the flow reads the directory.
        DirectoryFile directory;
        ASSERT_TRUE(directory.OpenDirectory(kDirectoryFileName));
        ASSERT_EQ(directory.ReadEntry(1), 1);
        // `Current()` is the entry read from slot 1, and UpdateEntry writes it back. Both values
        // fit the fixed fields.
        std::strcpy(directory.Current().email, "elodie@example.fr");
        std::strcpy(directory.Current().faxNumber, "+33144556677");
        ASSERT_TRUE(directory.UpdateEntry());
    }
    ScriptedFileChooser chooser;
    ContactFilesFlow flow(program_->Records(), chooser);
    const std::string vcf = (folder_ / "out.vcf").string();
    const std::string csv = (folder_ / "out").string();  // no extension: the filter says CSV
    chooser.Answer(vcf);
    // The second export's path has no extension, so the chosen filter decides the format. The file
    // is written at exactly that path, with no extension added.
    chooser.Answer(csv, QStringLiteral("Fichiers CSV (*.csv)"));
    // One box is expected for each of the two exports.
    person_.Expect(0);
    person_.Expect(0);
    ASSERT_TRUE(flow.ExportDirectory());
    ASSERT_TRUE(flow.ExportDirectory());
    // vCard 4.0 with CRLF lines. FN puts the first name before the last, and N is "last;first;;;".
    // Each card lists the cell number, then the fax, then the email; an empty fax or email gives
    // no line. The stored Windows-1252 names come out as UTF-8. The freed slot gives no card.
    EXPECT_EQ(FileBytes(vcf),
              "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:\xC3\x89lodie Lef\xC3\xA8vre\r\n"
              "N:Lef\xC3\xA8vre;\xC3\x89lodie;;;\r\nTEL;TYPE=cell:+33612345678\r\n"
              "TEL;TYPE=fax:+33144556677\r\nEMAIL:elodie@example.fr\r\nEND:VCARD\r\n"
              "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Paul\\; Jr Martin\r\nN:Martin;Paul\\; Jr;;;\r\n"
              "TEL;TYPE=cell:+33699887766\r\nEND:VCARD\r\n");
    // The CSV starts with a UTF-8 byte order mark and uses ";" and CRLF. Empty email and fax
    // fields stay empty, "Paul; Jr" is quoted, and the last column is accepted/sent.
    EXPECT_EQ(FileBytes(csv),
              "\xEF\xBB\xBFNom;Pr\xC3\xA9nom;N\xC2\xB0 de portable;Adresse email;"
              "Num\xC3\xA9ro de fax;SMS envoy\xC3\xA9s\r\n"
              "Lef\xC3\xA8vre;\xC3\x89lodie;+33612345678;elodie@example.fr;+33144556677;4/5\r\n"
              "Martin;\"Paul; Jr\";+33699887766;;;0/0\r\n");
    // No "<path>.part" is left next to the vCard once the export has succeeded.
    EXPECT_FALSE(std::filesystem::exists(vcf + ".part"));

    // Read back, every entry is already there.
    ImportPlan plan;
    QString error;
    // The round trip: both files read back into plans in which every contact is a duplicate of the
    // entry it came from.
    for (const std::string& path : {vcf, csv}) {
        ASSERT_TRUE(
            PlanContactImport(program_->Files(), path, ContactFileKind::Guess, &plan, &error));
        ASSERT_EQ(plan.items.size(), 2u) << path;
        EXPECT_EQ(plan.Count(ImportVerdict::Duplicate), 2u) << path;
    }

    // A folder that cannot be written: told, no file left behind.
    chooser.Answer((folder_ / "no-such-folder" / "out.vcf").string());
    person_.Expect(0);
    // The write fails, so ExportDirectory returns false and a warning box says so.
    EXPECT_FALSE(flow.ExportDirectory());
    EXPECT_EQ(person_.boxes.back().icon, BoxIcon::Warning);
}

}  // namespace
}  // namespace ondapost::app
