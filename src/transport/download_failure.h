// Why a runtime file could not be downloaded, as far as asking again later could change it.
#pragma once

namespace ondapost::transport {

enum class DownloadFailure {
    None,     // the whole file arrived
    Passing,  // no usable answer: no connection, a broken one, a wait that ran out, a cancel,
              // a service error that names no file
    Lasting,  // the gateway answered about this file: it is not there or not acceptable (an
              // HTTP 4xx status, a redirect elsewhere, GETFILEERR, a number the line refuses),
              // or what came cannot be taken (larger than the buffer, not the file asked for)
};

}  // namespace ondapost::transport
