// The recipient pages of the main window: the directory page and the groups page.
#pragma once

#include "app/program.h"
#include "ui/page_panel.h"

namespace ondapost::ui {

// Makes the page of `index` when it is one of the recipient pages; null otherwise.
PagePanel* MakeRecipientPage(app::Program& program, PageIndex index, QWidget* parent);

}  // namespace ondapost::ui
