// What the recipient views listen to: the pages and lists that show directory entries,
// groups or MS Outlook data refresh themselves when one of these changes, wherever the change
// was made (a page, a dialog, the send page's menu, the settings).
#pragma once

#include <QObject>

namespace ondapost::app {

class RecipientNotices : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    void NotifyDirectoryChanged() { emit directoryChanged(); }
    void NotifyGroupsChanged() { emit groupsChanged(); }
    void NotifyOutlookDisplayChanged() { emit outlookDisplayChanged(); }

  signals:
    // A directory entry or an MS Outlook contact was added, changed or deleted.
    void directoryChanged();
    // A group was created, changed, renamed or deleted.
    void groupsChanged();
    // "Afficher les données MS Outlook" was ticked or cleared (the configuration holds it).
    void outlookDisplayChanged();
};

}  // namespace ondapost::app
