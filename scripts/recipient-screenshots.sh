#!/usr/bin/env bash
# Pictures of the recipient pages and dialogs for the README, in French and English: the
# directory and groups pages in the main window, the recipient dialog, the recipient selection
# dialog, the group editor and the "Groupes..." menu, saved into docs/ (directory-page-fr.png,
# groups-page-en.png...). The capture program runs the real widgets under Xvfb, in a profile of
# its own, over sample recipients and an MS Outlook in memory.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target recipient_shots
mkdir -p docs
for code in fr en; do
    xvfb-run -a -s "-screen 0 1024x768x24" \
        build/default/tests/ui/recipients/recipient_shots docs "$code"
done
ls -l docs/directory-page-*.png docs/groups-page-*.png docs/recipient-dialog-*.png \
    docs/selection-dialog-*.png docs/group-editor-*.png docs/groups-menu-*.png
