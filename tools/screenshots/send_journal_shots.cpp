// The send and journal pages: the main window with an account, a journal of a few sends and a
// message being written; each page and dialog saved as "<name>-<code>.png".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cstdio>

#include "app/program.h"
#include "app/send/send_options_form.h"
#include "app/send/send_run.h"
#include "data/userdata/user_data_path.h"
#include "shots.h"
#include "ui/journal/batch_detail_dialog.h"
#include "ui/journal/journal_page.h"
#include "ui/main_frame.h"
#include "ui/navigation_tree.h"
#include "ui/send/send_options_dialog.h"
#include "ui/send/send_page.h"
#include "ui/send/send_sheet.h"
#include "ui/widget_person.h"
#include "ui_batch_detail_dialog.h"
#include "ui_journal_page.h"
#include "ui_send_options_dialog.h"

namespace {

using namespace ondapost;
using namespace ondapost::data;
using namespace ondapost::transport;

// QTest::qWait keeps processing events while it waits, so layouts, repaints and queued calls have
// time to finish.
void Settle(int milliseconds = 300) {
    QTest::qWait(milliseconds);
}

bool Save(QWidget* widget, const QString& folder, const char* name, const QString& code) {
    Settle();
    return shots::SaveWidget(widget, folder, QLatin1String(name), code);
}

// Appends one journal row. The journal number comes from ReserveSlot, and the message reference is
// 1000 plus that number; the third row, for example, gets 1003. Only states 1 and 2 get a final
// time, one minute after the send time, and the kReportFinal flag. State 2 alone gets detail 51
// and cost 0; every other state gets detail 1 and cost 1.
void AddEntry(SendReportFile& report, std::int32_t batch, std::uint8_t state, const char* label,
              const char* number, const char* text, int minute) {
    SendReportEntry& entry = report.Current();
    entry = SendReportEntry{};
    entry.journalNumber = report.ReserveSlot();
    entry.batchNumber = batch;
    entry.messageRef = 1000 + entry.journalNumber;
    LocalDateTime when{2026, 12, 13, 10, minute, 12, 0};
    entry.sentTime = FileTimeFromLocal(when);
    if (state == 1 || state == 2) {
        when.minute += 1;
        entry.finalTime = FileTimeFromLocal(when);
        entry.flags = kReportFinal;
    }
    entry.state = state;
    entry.detail = static_cast<std::int16_t>(state == 2 ? 51 : 1);
    entry.cost = static_cast<std::int16_t>(state == 2 ? 0 : 1);
    // Each snprintf copy is cut off to fit its field and always ends in a terminator.
    std::snprintf(entry.recipientLabel, sizeof entry.recipientLabel, "%s", label);
    std::snprintf(entry.recipientNumber, sizeof entry.recipientNumber, "%s", number);
    std::snprintf(entry.messageText, sizeof entry.messageText, "%s", text);
    report.AppendReport();
}

// Writes seven rows. Batch 0 holds two rows that stand alone, batch 1 holds three rows, and batch
// 2 holds two. If the report file cannot be created, the function returns without writing and the
// journal stays empty.
void WriteJournal() {
    SendReportFile report;
    if (!report.CreateSendReport(kSendReportFileName))
        return;
    AddEntry(report, 0, 1, "Dupont Jean", "+33611223344", "Rendez-vous demain 8h30.", 2);
    // The literal is split after the hex escape. Otherwise the following "e" would be read as a
    // further hex digit of that escape.
    AddEntry(report, 1, 1, "AMIS (Durand Marie)", "+33622334455",
             "Soir\xE9"
             "e samedi ?",
             5);
    AddEntry(report, 1, 2, "AMIS (Leroy Paul)", "+33612340000",
             "Soir\xE9"
             "e samedi ?",
             5);
    AddEntry(report, 1, 1, "AMIS (Martin Luc)", "+33644556677",
             "Soir\xE9"
             "e samedi ?",
             5);
    AddEntry(report, 0, 18, "", "+33655667788", "Bien arriv\xE9.", 9);
    AddEntry(report, 2, 1, "TOUS LES DESTINATAIRES (Dupont Jean)", "+33611223344",
             "***********CONFIDENTIEL***********", 14);
    AddEntry(report, 2, 12, "TOUS LES DESTINATAIRES (Durand Marie)", "+33622334455",
             "***********CONFIDENTIEL***********", 14);
}

}  // namespace

namespace ondapost::shots {

int ShootSendAndJournal(const QString& folder, const QString& code) {
    ui::WidgetPerson person;
    // Every message box is answered Ok at once, so no dialog stops the run.
    person.SetAnswerer(
        [](const QString&, app::BoxIcon, app::BoxButtons) { return app::BoxAnswer::Ok; });
    app::Program program(person);
    if (!program.Create())
        return 1;
    // The data folder must exist before the configuration and the journal are written into it.
    CreateDataFolder();
    program.Configuration().ResetConfig(0);
    AppConfig& config = program.Config();
    std::snprintf(config.userId, sizeof config.userId, "jdupont");
    std::snprintf(config.password, sizeof config.password, "abc123");
    std::snprintf(config.signature, sizeof config.signature, "Jean D.");
    std::snprintf(config.email, sizeof config.email, "jean.dupont@example.fr");
    config.transport = 1;
    program.SaveConfig();
    WriteJournal();

    app::SendService send(program);
    ui::SendPageHooks hooks;
    ui::CMainFrame frame(program, [&](ui::PageIndex index, QWidget* parent) {
        return ui::MakeSendPages(index, parent, program, send, hooks, {});
    });
    person.SetWindow(&frame);
    frame.show();
    // Gives up with 1 if the window is never exposed. The later grabs would have nothing to draw.
    if (!QTest::qWaitForWindowExposed(&frame))
        return 1;
    Settle(800);

    auto* sheet = qobject_cast<ui::SendSheet*>(frame.page(ui::PageIndex::Send));
    ui::SendUniquePage* single = sheet->uniquePage();
    // The number is typed key by key, which QTest can do because it is ASCII.
    QTest::keyClicks(qobject_cast<QLineEdit*>(single->recipientEdit()),
                     QStringLiteral("+33 6 12 34 56 78"));
    // Typed as text: QTest's key clicks know only ASCII.
    single->messageEdit()->insertPlainText(
        QString::fromUtf8("Bonjour, la réunion est avancée à 14 h [salle B]."));
    // A click toggles the check box from its state after the reset.
    single->signatureCheck()->click();
    // Each later save runs before it is combined with ok, so one failure does not skip the
    // remaining pictures.
    bool ok = Save(&frame, folder, "send-single", code);

    // Tab index 1 holds the group page.
    sheet->tabs()->setCurrentIndex(1);
    ui::SendGroupPage* group = sheet->groupPage();
    group->recipientCombo()->setEditText(QStringLiteral("AMIS; 06 11 22 33 44, DUPONT"));
    group->messageEdit()->insertPlainText(QString::fromUtf8("Soirée samedi ?"));
    ok = Save(&frame, folder, "send-group", code) && ok;

    {
        SendOptions options = app::FreshSendOptions(std::time(nullptr));
        ui::SendOptionsDialog dialog(program, options, &frame);
        dialog.show();
        dialog.form().deferredCheck->click();
        dialog.form().successCheck->click();
        ok = Save(&dialog, folder, "send-options", code) && ok;
    }

    frame.navigationTree()->Select(static_cast<int>(ui::PageIndex::Journal));
    auto* journal = qobject_cast<ui::JournalPage*>(frame.page(ui::PageIndex::Journal));
    // Reloads the journal so it reads the rows that WriteJournal wrote. Row 2 is then selected and
    // shown.
    journal->Reload();
    journal->form().journalList->selectRow(2);
    journal->ShowSelection();
    ok = Save(&frame, folder, "journal", code) && ok;

    {
        // Batch 1 is the batch with three rows, and row 1 of its list is the second of those.
        ui::BatchDetailDialog dialog(program, 1, &frame);
        dialog.show();
        dialog.form().batchList->selectRow(1);
        dialog.ShowSelection();
        ok = Save(&dialog, folder, "batch-detail", code) && ok;
    }
    // The frame is hidden and person forgets it before the frame, declared after person, is
    // destroyed.
    frame.hide();
    person.SetWindow(nullptr);
    return ok ? 0 : 1;
}

}  // namespace ondapost::shots
