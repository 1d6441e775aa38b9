// The account dialog's controls: enabling by mode, during an exchange, and the text guard.
#include "ui/account_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace ondapost::ui {
namespace {

using namespace account_controls;

// The controls that creation mode enables and activation mode disables, checked together by the
// first test.
constexpr int kCreationControls[] = {kUserId,      kLastName,    kFirstNames,    kEmail, kMobile,
                                     kCountryList, kCountryCode, kPromotionCode, kCreate};

// The dialog opens in creation mode. ApplyMode then swaps which controls work, and the exchange
// flag overrides both modes while it is set.
TEST(AccountDialogTest, ModesEnableTheirControls) {
    AccountDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(dialog.mode(), AccountDialog::kCreationMode);
    for (int id : kCreationControls) {
        EXPECT_TRUE(dialog.Control(id)->isEnabled()) << id;
    }
    EXPECT_FALSE(dialog.Control(kPassword)->isEnabled());
    EXPECT_FALSE(dialog.Control(kActivate)->isEnabled());
    EXPECT_TRUE(dialog.Control(kCancel)->isEnabled());
    // The resend-password button is hidden in creation mode, not merely disabled.
    EXPECT_TRUE(dialog.Control(kResendPassword)->isHidden());

    dialog.ApplyMode(AccountDialog::kActivationMode);
    for (int id : kCreationControls) {
        EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(dialog.Control(kPassword)->isEnabled());
    // The focus can only be checked on a shown, exposed dialog, which is why this test shows it
    // first.
    EXPECT_TRUE(dialog.Control(kPassword)->hasFocus());
    EXPECT_FALSE(dialog.Control(kActivate)->isEnabled()) << "no password typed yet";
    EXPECT_TRUE(dialog.Control(kCancel)->isEnabled());

    // Activate follows the password text. "k7" enables it, and two backspaces empty the field and
    // disable it again.
    QTest::keyClicks(dialog.Control(kPassword), QStringLiteral("k7"));
    EXPECT_TRUE(dialog.Control(kActivate)->isEnabled());
    QTest::keyClick(dialog.Control(kPassword), Qt::Key_Backspace);
    QTest::keyClick(dialog.Control(kPassword), Qt::Key_Backspace);
    EXPECT_FALSE(dialog.Control(kActivate)->isEnabled());

    // A non-empty password is set before the exchange starts. Activate then comes back enabled
    // once the exchange ends, which shows that the text rule is applied again afterwards.
    dialog.SetFieldText(kPassword, QStringLiteral("secret"));
    dialog.SetExchangeRunning(true);
    for (int id : {kPassword, kActivate, kResendPassword, kUserId, kCreate}) {
        EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(dialog.Control(kCancel)->isEnabled()) << "the person can always hang up";
    dialog.SetExchangeRunning(false);
    EXPECT_TRUE(dialog.Control(kActivate)->isEnabled());
}

// Each line edit has a maxLength of its own; for example, the country code takes at most 4
// characters.
TEST(AccountDialogTest, FieldsKeepTheirLengthLimits) {
    AccountDialog dialog(nullptr);
    const std::pair<int, int> limits[] = {{kUserId, 20},        {kLastName, 20}, {kFirstNames, 20},
                                          {kEmail, 50},         {kMobile, 16},   {kCountryCode, 4},
                                          {kPromotionCode, 20}, {kPassword, 10}};
    for (const auto& [id, limit] : limits) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.Control(id));
        ASSERT_NE(edit, nullptr) << id;
        EXPECT_EQ(edit->maxLength(), limit) << id;
    }
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(kPassword))->echoMode(), QLineEdit::Password);
}

// Three countries are set so that indices 1 and 2 both exist.
TEST(AccountDialogTest, EditsReportThePersonsChangesOnly) {
    AccountDialog dialog(nullptr);
    dialog.SetCountries({QStringLiteral("<Autre pays>"), QStringLiteral("France [33]"),
                         QStringLiteral("Belgique [32]")});
    int mobileEdits = 0;
    int codeEdits = 0;
    // A value of -1 means countryChosen was never emitted.
    int chosen = -1;
    QObject::connect(&dialog, &AccountDialog::mobileEdited, [&] { ++mobileEdits; });
    QObject::connect(&dialog, &AccountDialog::countryCodeEdited, [&] { ++codeEdits; });
    QObject::connect(&dialog, &AccountDialog::countryChosen, [&](int index) { chosen = index; });

    // SetFieldText and SelectCountryQuietly are writes by the program. They must emit none of the
    // three signals; only typed keys and the combo's activated signal count as a person's changes.
    dialog.SetFieldText(kMobile, QStringLiteral("+33612345678"));
    dialog.SetFieldText(kCountryCode, QStringLiteral("33"));
    dialog.SelectCountryQuietly(1);
    EXPECT_EQ(mobileEdits + codeEdits, 0) << "the program's own writes are not edits";
    EXPECT_EQ(chosen, -1);
    EXPECT_EQ(dialog.FieldText(kCountryList), QStringLiteral("France [33]"));

    QTest::keyClicks(dialog.Control(kMobile), QStringLiteral("9"));
    QTest::keyClicks(dialog.Control(kCountryCode), QStringLiteral("2"));
    EXPECT_EQ(mobileEdits, 1);
    EXPECT_EQ(codeEdits, 1);
    auto* combo = qobject_cast<QComboBox*>(dialog.Control(kCountryList));
    // Emitting activated(2) stands for a person picking the third entry, and countryChosen passes
    // that index on unchanged.
    emit combo->activated(2);
    EXPECT_EQ(chosen, 2);
}

// Each character is sent as its own key event with Key_unknown and the character as its text, so
// the guard sees it as typed. insert() then checks that a pasted character goes through the same
// guard.
TEST(AccountDialogTest, RefusesCharactersThatCannotBeSent) {
    AccountDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* name = qobject_cast<QLineEdit*>(dialog.Control(kLastName));
    for (const QString& typed : {QStringLiteral("Z"), QStringLiteral("o"), QStringLiteral("ë"),
                                 QStringLiteral("Ł"), QStringLiteral("€")}) {
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, typed, Qt::NoModifier);
    }
    name->insert(QStringLiteral("\u0142"));  // pasted
    EXPECT_EQ(name->text(), QStringLiteral("Zoë€")) << "Ł and ł have no Windows-1252 form";
}

// The Cancel button and Escape each emit cancelClicked exactly once. Escape does not reject the
// dialog by itself, so 2 signals are expected and the dialog stays visible.
TEST(AccountDialogTest, CancelAndEscapeAskTheFlow) {
    AccountDialog dialog(nullptr);
    dialog.show();
    int cancels = 0;
    QObject::connect(&dialog, &AccountDialog::cancelClicked, [&] { ++cancels; });
    QTest::mouseClick(dialog.Control(kCancel), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(cancels, 2);
    EXPECT_TRUE(dialog.isVisible()) << "the flow decides whether the dialog ends";
}

}  // namespace
}  // namespace ondapost::ui
