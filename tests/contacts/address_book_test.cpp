// The desktop's vCard address book behind the automation seam: OutlookContacts over a folder
// of card files as vdirsyncer and desktop address books leave them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "contacts/outlook_contacts.h"
#include "contacts/vcard_address_book.h"

namespace ondapost::contacts {
namespace {

const std::string kBook = std::string(CONTACT_FIXTURES) + "/address_book";

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VcardAddressBook, ListsTheCardsWithAMobileNumberInPathOrder) {
    VcardAddressBook book(kBook);
    OutlookContacts contacts(&book);
    ASSERT_TRUE(contacts.IsAvailable());
    // Dupont, Sans Portable, Curie, Lefèvre; not the card too deep, the ".txt" or the file
    // that holds no card.
    ASSERT_EQ(contacts.Count(), 4);
    OutlookContact contact;
    ASSERT_TRUE(contacts.ReadContact(1, &contact));
    EXPECT_EQ(contact.lastName, "Dupont");
    EXPECT_EQ(contact.firstName, "Jean");
    EXPECT_EQ(contact.mobileNumber, "+33 6 12 34 56 78");
    EXPECT_EQ(contact.email, "jean@dupont.fr");
    EXPECT_EQ(contact.companyName, "Dupont SA");
    EXPECT_FALSE(contacts.ReadContact(2, &contact));  // two numbers, none a mobile
    ASSERT_TRUE(contacts.ReadContact(3, &contact));
    EXPECT_EQ(contact.mobileNumber, "+33-6-11-22-33-44");
    ASSERT_TRUE(contacts.ReadContact(4, &contact));
    EXPECT_EQ(contact.lastName, "Lef\xe8vre");  // Windows-1252, as OutlookContacts gives it
    EXPECT_EQ(contact.firstName, "\xc9lodie");
    EXPECT_EQ(contact.mobileNumber, "0698765432");
    EXPECT_EQ(contact.faxNumber, "0144556677");
    EXPECT_EQ(contacts.FindList("Famille"), 0);
}

TEST(VcardAddressBook, NeverWritesTheDesktopsCards) {
    const std::string card = kBook + "/personnel/1b2c-dupont.vcf";
    const std::string before = Bytes(card);
    VcardAddressBook book(kBook);
    OutlookContacts contacts(&book);
    OutlookContact contact;
    ASSERT_TRUE(contacts.ReadContact(1, &contact));
    contact.lastName = "Changed";
    EXPECT_FALSE(contacts.ChangeContact(1, contact));
    EXPECT_FALSE(contacts.DeleteContact(1));
    EXPECT_EQ(Bytes(card), before);
    EXPECT_EQ(contacts.Count(), 4);
}

TEST(VcardAddressBook, NoFolderNoAddressBook) {
    for (const std::string& folder :
         {std::string(), kBook + "/missing", kBook + "/personnel/1b2c-dupont.vcf"}) {
        VcardAddressBook book(folder);
        OutlookContacts contacts(&book);
        EXPECT_FALSE(contacts.IsAvailable()) << folder;
        EXPECT_EQ(contacts.Count(), -1) << folder;
    }
    VcardAddressBook book;
    EXPECT_FALSE(book.IsRegistered("Outlook.Application"));
    book.SetFolder(kBook);
    EXPECT_TRUE(book.IsRegistered("Outlook.Application"));
    EXPECT_FALSE(book.IsRegistered("Word.Application"));
}

}  // namespace
}  // namespace ondapost::contacts
