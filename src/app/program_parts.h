// The parts of the program a flow is handed: each flow takes the narrowest that does.
#pragma once

#include "app/gateway_session.h"
#include "app/journal/delivery_notices.h"
#include "app/person.h"
#include "app/program_files.h"
#include "app/program_status.h"

namespace ondapost::app {

// A flow that runs gateway exchanges: it asks the person, drives the status bar, runs the
// session, reads and writes the files and tells the desktop of messages that finished.
struct ExchangeParts {
    Person& person;
    ProgramStatus& status;
    GatewaySession& session;
    ProgramFiles& files;
    DeliveryNotices& notices;
};

// A flow on the program's files alone (the directory, the groups, MS Outlook's flag): it asks
// the person and reads and writes the files.
struct PersonAndFiles {
    Person& person;
    ProgramFiles& files;
};

}  // namespace ondapost::app
