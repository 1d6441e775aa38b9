// The members of the MS Outlook object model that OutlookContacts uses, by their dispatch
// identifiers, and the item classes it recognises.
#pragma once

#include "contacts/automation.h"

namespace ondapost::contacts::members {

// Application
inline constexpr DispatchId kGetNamespace = 272;
inline constexpr DispatchId kCreateObject = 277;
inline constexpr DispatchId kVersion = 278;
// NameSpace
inline constexpr DispatchId kLogon = 8453;
inline constexpr DispatchId kLogoff = 8454;
inline constexpr DispatchId kGetDefaultFolder = 8459;
// MAPIFolder
inline constexpr DispatchId kItems = 12544;
// Items
inline constexpr DispatchId kCount = 80;
inline constexpr DispatchId kItem = 81;
// Every item
inline constexpr DispatchId kClass = 61450;
// ContactItem
inline constexpr DispatchId kLastName = 14865;
inline constexpr DispatchId kFirstName = 14854;
inline constexpr DispatchId kFullName = 12289;
inline constexpr DispatchId kFileAs = 32773;
inline constexpr DispatchId kMobileTelephoneNumber = 14876;
inline constexpr DispatchId kEmail1Address = 32899;
inline constexpr DispatchId kEmail1DisplayName = 32896;
inline constexpr DispatchId kBusinessFaxNumber = 14884;
inline constexpr DispatchId kCompanyName = 14870;
inline constexpr DispatchId kSave = 61512;
inline constexpr DispatchId kDelete = 61514;
// DistListItem
inline constexpr DispatchId kSubject = 55;
inline constexpr DispatchId kMemberCount = 32843;
inline constexpr DispatchId kGetMember = 63749;
// Recipient
inline constexpr DispatchId kName = 12289;

// Item classes.
inline constexpr int kClassRecipient = 4;
inline constexpr int kClassContact = 40;
inline constexpr int kClassDistributionList = 69;

// The default folder of the contacts.
inline constexpr int kFolderContacts = 10;

inline constexpr char kApplicationId[] = "Outlook.Application";
inline constexpr char kNamespaceType[] = "MAPI";

}  // namespace ondapost::contacts::members
