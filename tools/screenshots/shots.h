// The screenshot program's parts: each draws the README's pictures of one part of the program
// into a folder, as "<name>-<code>.png" (code "fr" or "en"), in the current language.
#pragma once

#include <QString>

class QWidget;

namespace ondapost::shots {

// The send pages, the send options, the journal page and a group send's detail.
int ShootSendAndJournal(const QString& folder, const QString& code);
// The directory and groups pages, the recipient dialog, the recipient selection, the group
// editor and the "Groupes..." menu.
int ShootRecipients(const QString& folder, const QString& code);
// Another program's window (an X window id) into a PNG file.
int GrabWindow(const QString& id, const QString& file);

// Saves what a widget shows into "<folder>/<name>-<code>.png" and says so; false on failure.
bool SaveWidget(QWidget* widget, const QString& folder, const QString& name, const QString& code);

}  // namespace ondapost::shots
