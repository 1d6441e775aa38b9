/*
 * Builds the recipient page for a page index: the directory page or the groups page, created with
 * the given parent. Any other index gives null.
 */
#include "ui/recipients/recipient_pages.h"

#include "ui/recipients/directory_page.h"
#include "ui/recipients/groups_page.h"

namespace ondapost::ui {

PagePanel* MakeRecipientPage(app::Program& program, PageIndex index, QWidget* parent) {
    switch (index) {
        case PageIndex::Directory:
            return new DirectoryPage(program, parent);
        case PageIndex::Groups:
            return new GroupsPage(program, parent);
        default:
            return nullptr;
    }
}

}  // namespace ondapost::ui
