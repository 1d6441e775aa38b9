// One TCP connection to the gateway: the socket and the connection's request counter.
//
// vostel creates it at connect time; the desktop program writes its account requests on the
// same socket and advances the same counter, so both sides share this one layout.
#pragma once

#include <cstdint>

struct GatewayConnection {
    int socket = -1;
    // Sequence number of the next request; 1 on a new connection, advanced after each write.
    std::uint32_t nextSequenceNumber = 1;
};
