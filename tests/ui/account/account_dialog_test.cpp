// The account dialog with its flow: enabling by mode, the country and number synchronisation
// as the person types, the text guard, and "Annuler".
#include "ui/account/account_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "app/account/account_flow.h"
#include "app/language.h"
#include "app/program.h"
#include "app/support/qstring_printer.h"
#include "ui/support/source_runtime_files.h"
#include "ui/widget_person.h"

namespace ondapost::ui {
namespace {

using app::AccountField;
using app::AccountMode;

// These fields are enabled in creation mode and disabled in activation mode.
constexpr AccountField kIdentityFields[] = {AccountField::UserId,      AccountField::LastName,
                                            AccountField::FirstNames,  AccountField::Email,
                                            AccountField::Mobile,      AccountField::CountryList,
                                            AccountField::CountryCode, AccountField::PromotionCode};

class AccountDialogTest : public ::testing::Test {
  protected:
    AccountDialogTest() {
        // The language is reset so that a language chosen by an earlier test does not change the
        // French texts compared below.
        app::ResetLanguageForTesting();
        // Each box's text is recorded and answered Ok, so no box waits for a person. Tests count
        // the boxes and check their texts.
        person.SetAnswerer([this](const QString& text, app::BoxIcon, app::BoxButtons) {
            boxes.push_back(text);
            return app::BoxAnswer::Ok;
        });
        // The program must be created before Open uses its exchange and its files.
        EXPECT_TRUE(program.Create());
    }

    // Opens the dialog in `mode` with its flow, as the main window does, without a modal loop.
    void Open(AccountMode mode) {
        flow = std::make_unique<app::AccountFlow>(program.Exchange(), form, mode);
        ConnectAccountFlow(form, *flow);
        flow->Initialise();
        form.show();
        // The window must be exposed before the focus checks and key events, which need a shown
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QLineEdit* Edit(AccountField field) const {
        return qobject_cast<QLineEdit*>(form.Control(field));
    }
    QComboBox* Countries() const {
        return qobject_cast<QComboBox*>(form.Control(AccountField::CountryList));
    }
    // Replaces a field's text as the person does: select all, type.
    void Type(AccountField field, const QString& text) {
        QLineEdit* edit = Edit(field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Each character is sent as a key press, so the dialog reacts to every one of them, as it
        // does to typing.
        QTest::keyClicks(edit, text);
    }

    WidgetPerson person;
    // It is declared after person, which it is given, so person already exists when it is built.
    app::Program program{person, SourceRuntimeFiles()};
    AccountDialog form{nullptr};
    // It is declared after form, which it was built on, so it is destroyed before form.
    std::unique_ptr<app::AccountFlow> flow;
    std::vector<QString> boxes;
};

TEST_F(AccountDialogTest, CreationModeEnablesTheIdentityFields) {
    Open(AccountMode::Creation);
    for (AccountField field : kIdentityFields) {
        EXPECT_TRUE(form.Control(field)->isEnabled()) << static_cast<int>(field);
    }
    EXPECT_TRUE(form.createButton()->isEnabled());
    EXPECT_TRUE(form.providerButton()->isEnabled());
    EXPECT_FALSE(form.Control(AccountField::Password)->isEnabled());
    EXPECT_FALSE(form.activateButton()->isEnabled());
    EXPECT_TRUE(form.cancelButton()->isEnabled());
    EXPECT_TRUE(form.resendButton()->isHidden());
    // The dialog opens on France with code 33, and entry 0 of the list is "<Autre pays>".
    EXPECT_EQ(Edit(AccountField::CountryCode)->text(), QStringLiteral("33"));
    EXPECT_EQ(Countries()->currentText(), QStringLiteral("France [33]"));
    EXPECT_EQ(Countries()->itemText(0), QStringLiteral("<Autre pays>"));
}

TEST_F(AccountDialogTest, ActivationModeWaitsForThePassword) {
    // The configuration is written before Open, so activation mode shows these values in the
    // disabled fields.
    std::strcpy(program.Files().Config().userId, "jdupont");
    std::strcpy(program.Files().Config().lastName, "Dupont");
    Open(AccountMode::Activation);
    for (AccountField field : kIdentityFields) {
        EXPECT_FALSE(form.Control(field)->isEnabled()) << static_cast<int>(field);
    }
    EXPECT_FALSE(form.createButton()->isEnabled());
    EXPECT_FALSE(form.providerButton()->isEnabled()) << "an operator's account is activated";
    EXPECT_EQ(Edit(AccountField::UserId)->text(), QStringLiteral("jdupont")) << "prefilled";
    EXPECT_EQ(Edit(AccountField::LastName)->text(), QStringLiteral("Dupont"));
    QLineEdit* password = Edit(AccountField::Password);
    EXPECT_TRUE(password->isEnabled());
    // Activation mode puts the focus on the password field.
    EXPECT_TRUE(password->hasFocus());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(form.activateButton()->isEnabled()) << "no password typed yet";

    QTest::keyClicks(password, QStringLiteral("k7x"));
    EXPECT_EQ(password->text(), QStringLiteral("k7x")) << "each key adds to what is typed";
    EXPECT_TRUE(form.activateButton()->isEnabled());
    QTest::keyClick(password, Qt::Key_Backspace);
    QTest::keyClick(password, Qt::Key_Backspace);
    QTest::keyClick(password, Qt::Key_Backspace);
    // Three backspaces empty the three typed characters, which disables activation again.
    EXPECT_FALSE(form.activateButton()->isEnabled());
}

TEST_F(AccountDialogTest, CountryAndNumberFollowEachOther) {
    Open(AccountMode::Creation);
    struct Step {
        const char* what;
        AccountField typedIn;  // CountryList: choose the entry `typed` in the list
        QString typed;
        QString mobile;
        QString code;
        QString country;
    };
    // The steps run in order, each starting from the state the previous one left. For example,
    // "0612345678" loses its leading 0 and gains +33, giving "+33612345678". The Belgian choice
    // then puts +32 before the same digits, 612345678.
    const Step steps[] = {
        {"a national French number is put in international form", AccountField::Mobile,
         QStringLiteral("0612345678"), QStringLiteral("+33612345678"), QStringLiteral("33"),
         QStringLiteral("France [33]")},
        {"another country re-expresses the national digits", AccountField::CountryList,
         QStringLiteral("Belgique [32]"), QStringLiteral("+32612345678"), QStringLiteral("32"),
         QStringLiteral("Belgique [32]")},
        {"a typed code selects its country", AccountField::CountryCode, QStringLiteral("41"),
         QStringLiteral("+41612345678"), QStringLiteral("41"), QStringLiteral("Suisse [41]")},
        // "<Autre pays>" stands for code 33 when the number is expressed again.
        {"an unknown code selects <Autre pays>", AccountField::CountryCode, QStringLiteral("999"),
         QStringLiteral("+33612345678"), QStringLiteral("999"), QStringLiteral("<Autre pays>")},
        {"a number in international form brings its own country", AccountField::Mobile,
         QStringLiteral("+32470123456"), QStringLiteral("+32470123456"), QStringLiteral("32"),
         QStringLiteral("Belgique [32]")},
        // Seventeen characters as typed, twelve without the blanks: none is lost.
        {"a number written with blanks, as people write it", AccountField::Mobile,
         QStringLiteral("+33 6 12 34 56 78"), QStringLiteral("+33612345678"), QStringLiteral("33"),
         QStringLiteral("France [33]")},
    };
    for (const Step& step : steps) {
        if (step.typedIn == AccountField::CountryList) {
            const int index = Countries()->findText(step.typed);
            ASSERT_GE(index, 0) << step.what;
            Countries()->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, so the signal is emitted here as a choice
            // in the list would.
            emit Countries()->activated(index);
        } else {
            Type(step.typedIn, step.typed);
        }
        EXPECT_EQ(Edit(AccountField::Mobile)->text(), step.mobile) << step.what;
        EXPECT_EQ(Edit(AccountField::CountryCode)->text(), step.code) << step.what;
        EXPECT_EQ(Countries()->currentText(), step.country) << step.what;
    }
    // None of the synchronisation steps shows a box.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AccountDialogTest, RefusesCharactersThatCannotBeSent) {
    Open(AccountMode::Creation);
    QLineEdit* name = Edit(AccountField::LastName);
    for (const QString& typed : {QStringLiteral("Z"), QStringLiteral("o"), QStringLiteral("ë"),
                                 QStringLiteral("Ł"), QStringLiteral("€")}) {
        // Sending Qt::Key_unknown with a text means only the text decides whether a key is
        // accepted.
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, typed, Qt::NoModifier);
    }
    // Inserted text goes through the same guard as typed keys.
    name->insert(QStringLiteral("\u0142"));  // pasted
    // € is kept, so the guard accepts more than Latin-1.
    EXPECT_EQ(name->text(), QStringLiteral("Zoë€")) << "Ł and ł have no Windows-1252 form";
}

TEST_F(AccountDialogTest, CancelInCreationModeClosesWithTheNoAccountNotice) {
    Open(AccountMode::Creation);
    // Escape rejects the dialog, and the flow shows exactly one notice.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(
        QStringLiteral("Un compte client est indispensable pour envoyer des SMS.")));
}

// "Fournisseur SMPP..." with the operator's fields left empty: after its question and the
// notice of where the account is filled in, the dialog ends with a provider's account.
TEST_F(AccountDialogTest, TheProviderChoiceNeedsNoOperatorField) {
    Open(AccountMode::Creation);
    ASSERT_TRUE(Edit(AccountField::UserId)->text().isEmpty());
    // The answerer says Ok to the question, so the flow goes on to its notice and then accepts the
    // dialog.
    QTest::mouseClick(form.providerButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("Envoyer par un fournisseur SMPP ?")));
    EXPECT_TRUE(boxes[1].startsWith(QStringLiteral("Renseignez votre compte")));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The provider choice makes the provider account the active one.
    EXPECT_EQ(program.Files().ActiveKind(), data::AccountKind::Provider);
}

}  // namespace
}  // namespace ondapost::ui
