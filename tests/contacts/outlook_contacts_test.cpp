// OutlookContacts against the MS Outlook in memory: what each operation returns, and that
// every failure of the automation, reported or thrown, becomes the operation's failure value.
#include "contacts/outlook_contacts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contacts/memory_outlook.h"
#include "contacts/outlook_members.h"

namespace ondapost::contacts {
namespace {

namespace m = members;

// Fixes five items at positions 1 to 5: a full contact, a contact without a mobile, the list
// "Famille" with three members, an item of class 43, and a contact in accented capitals.
class OutlookContactsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        outlook_.items = {
            MemoryItem::Contact("Dupont", "Jean", "+33612345678", "jean@dupont.fr", "+33144556677",
                                "Dupont SA"),
            MemoryItem::Contact("Martin", "Paul", ""),  // no mobile number
            MemoryItem::List(
                "Famille", {"jean DUPONT (jean@dupont.fr)", "Paul Martin", "\xc3\x89lodie Durand"}),
            MemoryItem::Other(43),
            MemoryItem::Contact("DURAND", "\xc3\x89LODIE", "+33698765432"),
        };
    }

    // An automation host held in memory; tests set its items and per-member failures and read back
    // its logon, logoff and save counts.
    MemoryOutlook outlook_;
};

TEST_F(OutlookContactsTest, ContactWithoutMobileNumberIsNeverReturned) {
    OutlookContacts contacts(&outlook_);
    ASSERT_TRUE(contacts.IsAvailable());
    // Count counts every item, lists and other items included, while ReadContact accepts only
    // contacts that have a mobile number.
    EXPECT_EQ(contacts.Count(), 5);
    OutlookContact contact;
    ASSERT_TRUE(contacts.ReadContact(1, &contact));
    EXPECT_EQ(contact.lastName, "Dupont");
    EXPECT_EQ(contact.firstName, "Jean");
    EXPECT_EQ(contact.mobileNumber, "+33612345678");
    EXPECT_EQ(contact.email, "jean@dupont.fr");
    EXPECT_EQ(contact.faxNumber, "+33144556677");
    EXPECT_EQ(contact.companyName, "Dupont SA");
    // No mobile number, a distribution list, another item, out of range.
    for (int position : {2, 3, 4, 0, 6, -1})
        EXPECT_FALSE(contacts.ReadContact(position, &contact)) << position;
    // Texts come back in Windows-1252.
    ASSERT_TRUE(contacts.ReadContact(5, &contact));
    // The UTF-8 pair C3 89 comes back as the single Windows-1252 byte C9.
    EXPECT_EQ(contact.firstName, "\xC9LODIE");
}

TEST_F(OutlookContactsTest, CharacterWithoutWindows1252FormReadsAsQuestionMark) {
    outlook_.items = {MemoryItem::Contact("\xc5\x81ukasz", "Zo\xc3\xab", "+48601234567")};
    OutlookContacts contacts(&outlook_);
    OutlookContact contact;
    ASSERT_TRUE(contacts.ReadContact(1, &contact));
    // Ł (C5 81) has no Windows-1252 byte and reads as '?', while ë maps to EB.
    EXPECT_EQ(contact.lastName, "?ukasz");
    EXPECT_EQ(contact.firstName, "Zo\xEB");
}

TEST_F(OutlookContactsTest, ListMemberResolvesToContactWithoutRegardToCase) {
    OutlookContacts contacts(&outlook_);
    std::string name;
    int members = 0;
    // ReadList gives a list's name and member count; at a contact's position it fails.
    ASSERT_TRUE(contacts.ReadList(3, &name, &members));
    EXPECT_EQ(name, "Famille");
    EXPECT_EQ(members, 3);
    EXPECT_FALSE(contacts.ReadList(1, &name, &members));

    OutlookContact contact;
    // "jean DUPONT (jean@dupont.fr)": cut at "(", trailing blank dropped, case ignored.
    ASSERT_TRUE(contacts.ReadListMember(3, 1, &contact));
    EXPECT_EQ(contact.lastName, "Dupont");
    EXPECT_EQ(contact.mobileNumber, "+33612345678");
    // Paul Martin has no mobile number: no contact of his counts.
    EXPECT_FALSE(contacts.ReadListMember(3, 2, &contact));
    // Accented capitals fold too.
    ASSERT_TRUE(contacts.ReadListMember(3, 3, &contact));
    EXPECT_EQ(contact.mobileNumber, "+33698765432");
    EXPECT_FALSE(contacts.ReadListMember(3, 4, &contact));
    EXPECT_FALSE(contacts.ReadListMember(1, 1, &contact));

    // NextListMember walks the member indices that resolve to a contact with a mobile. From 0 it
    // gives 1, from 1 it skips Paul Martin and gives 3, and after 3 it gives 0, meaning no more. A
    // position that is not a list also gives 0.
    EXPECT_EQ(contacts.NextListMember(3, 0), 1);
    EXPECT_EQ(contacts.NextListMember(3, 1), 3);
    EXPECT_EQ(contacts.NextListMember(3, 3), 0);
    EXPECT_EQ(contacts.NextListMember(1, 0), 0);
}

TEST_F(OutlookContactsTest, FindListIgnoresCaseAndFindsNothingInEmptyFolder) {
    outlook_.items.push_back(MemoryItem::List("Bureau", {}));
    OutlookContacts contacts(&outlook_);
    // FindList returns the list's 1-based position, ignoring case. It gives 0 when no list has
    // that subject, even if a contact is named so.
    EXPECT_EQ(contacts.FindList("FAMILLE"), 3);
    EXPECT_EQ(contacts.FindList("bureau"), 6);
    EXPECT_EQ(contacts.FindList("Dupont"), 0);

    MemoryOutlook empty;
    OutlookContacts none(&empty);
    // An empty folder counts 0, unlike an unreachable Outlook, which counts -1.
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.FindList("Famille"), 0);
}

TEST_F(OutlookContactsTest, ChangeContactSetsFullNameAndFileAs) {
    OutlookContacts contacts(&outlook_);
    // The fields are lastName, firstName, mobile, email, fax and company, in the order the read
    // test checks them.
    OutlookContact changed{"Dupond", "Jeanne", "+33611111111", "jeanne@dupond.fr", "", "Dupont SA"};
    ASSERT_TRUE(contacts.ChangeContact(1, changed));
    const MemoryItem& item = outlook_.items[0];
    // The full name and FileAs are first name then last name. The email display name adds the
    // address in parentheses, and each successful change saves once.
    EXPECT_EQ(item.fullName, "Jeanne Dupond");
    EXPECT_EQ(item.fileAs, "Jeanne Dupond");
    EXPECT_EQ(item.lastName, "Dupond");
    EXPECT_EQ(item.firstName, "Jeanne");
    EXPECT_EQ(item.mobileNumber, "+33611111111");
    EXPECT_EQ(item.email, "jeanne@dupond.fr");
    EXPECT_EQ(item.emailDisplayName, "Jeanne Dupond (jeanne@dupond.fr)");
    EXPECT_EQ(item.faxNumber, "");
    EXPECT_EQ(item.companyName, "Dupont SA");
    EXPECT_EQ(item.saves, 1);
    // Windows-1252 given, UTF-8 stored.
    changed.firstName = "\xC9lodie";
    ASSERT_TRUE(contacts.ChangeContact(1, changed));
    // The Windows-1252 byte C9 is stored as the UTF-8 pair C3 89.
    EXPECT_EQ(outlook_.items[0].firstName, "\xc3\x89lodie");
    // Only contacts change.
    EXPECT_FALSE(contacts.ChangeContact(3, changed));
    EXPECT_FALSE(contacts.ChangeContact(9, changed));
    // Refusing the list at position 3 leaves it unsaved.
    EXPECT_EQ(outlook_.items[2].saves, 0);
}

TEST_F(OutlookContactsTest, DeleteContactRemovesOnlyContacts) {
    OutlookContacts contacts(&outlook_);
    // The list and the class-43 item refuse deletion. Deleting position 1 shifts Martin to the
    // front and drops the count to 4.
    EXPECT_FALSE(contacts.DeleteContact(3));
    EXPECT_FALSE(contacts.DeleteContact(4));
    ASSERT_TRUE(contacts.DeleteContact(1));
    EXPECT_EQ(contacts.Count(), 4);
    EXPECT_EQ(outlook_.items[0].lastName, "Martin");
}

TEST_F(OutlookContactsTest, OpensOnceWithLogonWithoutDialogAndLogsOffOnce) {
    {
        OutlookContacts contacts(&outlook_);
        EXPECT_EQ(outlook_.logons, 0);  // nothing starts before the first call
        ASSERT_TRUE(contacts.Open());
        // A second Open reuses the session, so logons stays at 1.
        ASSERT_TRUE(contacts.Open());
        EXPECT_EQ(contacts.Count(), 5);
        EXPECT_EQ(outlook_.logons, 1);
        ASSERT_EQ(outlook_.logonArguments.size(), 4u);
        // Logon gets two empty strings, then 0 for showing a dialog and 1 for a new session.
        EXPECT_EQ(*outlook_.logonArguments[0].TextValue(), "");
        EXPECT_EQ(*outlook_.logonArguments[1].TextValue(), "");
        std::int32_t showDialog = -1;
        std::int32_t newSession = -1;
        EXPECT_TRUE(outlook_.logonArguments[2].ToInteger(&showDialog));
        EXPECT_TRUE(outlook_.logonArguments[3].ToInteger(&newSession));
        EXPECT_EQ(showDialog, 0);
        EXPECT_EQ(newSession, 1);
        // Close logs off, the next Count logs on again, and leaving the scope logs off that second
        // session, giving two of each.
        contacts.Close();
        EXPECT_EQ(outlook_.logoffs, 1);
        EXPECT_EQ(contacts.Count(), 5);  // opens again
    }
    EXPECT_EQ(outlook_.logons, 2);
    EXPECT_EQ(outlook_.logoffs, 2);
}

// Every operation's failure value, when nothing can be reached.
void ExpectEveryOperationFails(OutlookContacts& contacts) {
    OutlookContact contact;
    std::string name;
    int members = 0;
    // Each operation returns its own failure value: false, -1 for Count, or 0 for FindList and
    // NextListMember.
    EXPECT_FALSE(contacts.Open());
    EXPECT_EQ(contacts.Count(), -1);
    EXPECT_FALSE(contacts.ReadContact(1, &contact));
    EXPECT_FALSE(contacts.ChangeContact(1, contact));
    EXPECT_FALSE(contacts.DeleteContact(1));
    EXPECT_FALSE(contacts.ReadList(3, &name, &members));
    EXPECT_EQ(contacts.FindList("Famille"), 0);
    EXPECT_FALSE(contacts.ReadListMember(3, 1, &contact));
    EXPECT_EQ(contacts.NextListMember(3, 0), 0);
}

TEST_F(OutlookContactsTest, UnavailableWithoutAutomationOrRegistration) {
    OutlookContacts none(nullptr);
    EXPECT_FALSE(none.IsAvailable());
    ExpectEveryOperationFails(none);

    outlook_.registered = false;
    OutlookContacts unregistered(&outlook_);
    EXPECT_FALSE(unregistered.IsAvailable());
    ExpectEveryOperationFails(unregistered);
    // No logon was tried, since registration is checked before anything opens.
    EXPECT_EQ(outlook_.logons, 0);

    OutlookContacts system(SystemAutomationHost());
    EXPECT_FALSE(system.IsAvailable());
}

TEST_F(OutlookContactsTest, EveryOpeningStepFailureFailsEveryOperation) {
    struct Case {
        const char* what;
        std::function<void(MemoryOutlook&)> breakIt;
    };
    // Twelve cases: Outlook cannot start, the version string is empty, and each of five opening
    // members fails, once by report and once by exception.
    std::vector<Case> cases = {
        {"cannot start", [](MemoryOutlook& o) { o.startable = false; }},
        {"empty version", [](MemoryOutlook& o) { o.version.clear(); }},
    };
    for (DispatchId id :
         {m::kVersion, m::kCreateObject, m::kGetNamespace, m::kLogon, m::kGetDefaultFolder}) {
        for (MemoryFailure how : {MemoryFailure::Report, MemoryFailure::Throw}) {
            cases.push_back({how == MemoryFailure::Throw ? "throws" : "fails",
                             [id, how](MemoryOutlook& o) { o.FailMember(id, how); }});
        }
    }
    for (const Case& c : cases) {
        MemoryOutlook outlook;
        outlook.items = {MemoryItem::Contact("Dupont", "Jean", "+33612345678")};
        c.breakIt(outlook);
        {
            OutlookContacts contacts(&outlook);
            SCOPED_TRACE(c.what);
            // Availability holds even though opening fails, so IsAvailable does not depend on the
            // opening steps; every operation still returns its failure value and nothing stays
            // open.
            EXPECT_TRUE(contacts.IsAvailable());
            ExpectEveryOperationFails(contacts);
            EXPECT_FALSE(contacts.IsOpen());
        }
        // A logon that happened is always undone.
        EXPECT_EQ(outlook.logons, outlook.logoffs) << c.what;
    }
}

TEST_F(OutlookContactsTest, MemberFailuresAfterOpeningBecomeFailureValues) {
    struct Case {
        DispatchId id;
        std::function<bool(OutlookContacts&)> fails;  // true when the operation failed
    };
    // A valid contact used as input for ChangeContact and as output for ReadContact and
    // ReadListMember.
    OutlookContact contact{"A", "B", "+33600000000", "", "", ""};
    const std::vector<Case> cases = {
        {m::kItems, [](OutlookContacts& c) { return c.Count() == -1; }},
        {m::kCount, [](OutlookContacts& c) { return c.Count() == -1; }},
        {m::kItem, [&](OutlookContacts& c) { return !c.ReadContact(1, &contact); }},
        {m::kClass, [&](OutlookContacts& c) { return !c.DeleteContact(1); }},
        {m::kMobileTelephoneNumber,
         [&](OutlookContacts& c) { return !c.ReadContact(1, &contact); }},
        {m::kCompanyName, [&](OutlookContacts& c) { return !c.ReadContact(1, &contact); }},
        {m::kFileAs, [&](OutlookContacts& c) { return !c.ChangeContact(1, contact); }},
        {m::kSave, [&](OutlookContacts& c) { return !c.ChangeContact(1, contact); }},
        {m::kDelete, [&](OutlookContacts& c) { return !c.DeleteContact(1); }},
        {m::kSubject, [](OutlookContacts& c) { return c.FindList("Famille") == 0; }},
        {m::kMemberCount, [&](OutlookContacts& c) { return !c.ReadListMember(3, 1, &contact); }},
        {m::kGetMember, [](OutlookContacts& c) { return c.NextListMember(3, 0) == 0; }},
    };
    for (const Case& c : cases) {
        for (MemoryFailure how : {MemoryFailure::Report, MemoryFailure::Throw}) {
            // Each round rebuilds the five items and clears earlier failures before Open, so the
            // injected failure hits only the operation under test.
            SetUp();
            outlook_.Heal();
            OutlookContacts contacts(&outlook_);
            ASSERT_TRUE(contacts.Open());
            outlook_.FailMember(c.id, how);
            EXPECT_TRUE(c.fails(contacts)) << "member " << c.id;
            outlook_.Heal();
            // Nothing was changed by the failed call.
            EXPECT_EQ(outlook_.items.size(), 5u) << "member " << c.id;
            EXPECT_EQ(outlook_.items[0].saves, 0) << "member " << c.id;
            EXPECT_EQ(contacts.Count(), 5) << "member " << c.id;
        }
    }
}

}  // namespace
}  // namespace ondapost::contacts
