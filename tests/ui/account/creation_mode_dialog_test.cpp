// The creation mode dialog: Teletel only with a modem; modem and prefix only for Teletel.
#include "ui/account/creation_mode_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace ondapost::ui {
namespace {

// With an empty modem list the test asks for kTeletel through SetChoice and expects the choice to
// stay kInternet. The Teletel radio, the modem combo and the prefix edit are all disabled, and
// modem() gives an empty string.
TEST(CreationModeDialogTest, WithoutAModemOnlyInternetIsOffered) {
    CreationModeDialog dialog({}, nullptr);
    dialog.SetChoice(CreationModeDialog::kTeletel);
    EXPECT_EQ(dialog.choice(), CreationModeDialog::kInternet);
    EXPECT_FALSE(dialog.findChild<QRadioButton*>(QStringLiteral("teletelRadio"))->isEnabled());
    EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("modemCombo"))->isEnabled());
    EXPECT_FALSE(dialog.findChild<QLineEdit*>(QStringLiteral("prefixEdit"))->isEnabled());
    EXPECT_TRUE(dialog.modem().isEmpty());
}

// The dialog is shown and exposed before any clicks or typed keys are sent to its widgets.
TEST(CreationModeDialogTest, TeletelEnablesTheModemAndPrefix) {
    CreationModeDialog dialog({QStringLiteral("Modem A"), QStringLiteral("Modem B")}, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* modems = dialog.findChild<QComboBox*>(QStringLiteral("modemCombo"));
    auto* prefix = dialog.findChild<QLineEdit*>(QStringLiteral("prefixEdit"));
    EXPECT_FALSE(modems->isEnabled()) << "Internet is chosen first";
    // modem() already gives the first entry of the list while the combo is still disabled under
    // Internet.
    EXPECT_EQ(dialog.modem(), QStringLiteral("Modem A"));

    // The radio is clicked rather than set with SetChoice, so the enabling goes through the same
    // path a person's click takes.
    dialog.findChild<QRadioButton*>(QStringLiteral("teletelRadio"))->click();
    EXPECT_EQ(dialog.choice(), CreationModeDialog::kTeletel);
    EXPECT_TRUE(modems->isEnabled());
    EXPECT_TRUE(prefix->isEnabled());
    QTest::keyClicks(prefix, QStringLiteral("0"));
    EXPECT_EQ(dialog.prefix(), QStringLiteral("0"));

    // Going back to Internet disables the combo and the prefix again, while they keep their
    // contents.
    dialog.findChild<QRadioButton*>(QStringLiteral("internetRadio"))->click();
    EXPECT_FALSE(modems->isEnabled());
    EXPECT_FALSE(prefix->isEnabled());
}

// The three radios act as one group: each click unchecks the other two. Provider leaves the modem
// combo disabled, and SetChoice(kProvider) is accepted once a modem exists.
TEST(CreationModeDialogTest, TheProviderChoiceExcludesTheOperatorsWays) {
    CreationModeDialog dialog({QStringLiteral("Modem A")}, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* internet = dialog.findChild<QRadioButton*>(QStringLiteral("internetRadio"));
    auto* provider = dialog.findChild<QRadioButton*>(QStringLiteral("providerRadio"));
    provider->click();
    EXPECT_EQ(dialog.choice(), CreationModeDialog::kProvider);
    EXPECT_FALSE(internet->isChecked());
    EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("modemCombo"))->isEnabled());
    dialog.findChild<QRadioButton*>(QStringLiteral("teletelRadio"))->click();
    EXPECT_FALSE(provider->isChecked());
    EXPECT_EQ(dialog.choice(), CreationModeDialog::kTeletel);
    dialog.SetChoice(CreationModeDialog::kProvider);
    EXPECT_EQ(dialog.choice(), CreationModeDialog::kProvider);
}

}  // namespace
}  // namespace ondapost::ui
