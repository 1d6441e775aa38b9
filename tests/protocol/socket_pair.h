// A connected socket pair standing in for the gateway: the code under test writes on one end,
// the test reads the request and queues the reply on the other.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <new>

#include "protocol/gateway_connection.h"
#include "support/use_utc.h"
#include "support/wire.h"

class GatewayPair : public ::testing::Test {
  protected:
    void SetUp() override {
        UseUtc();
        Open();
    }
    void TearDown() override { Close(); }

    // A fresh pair and a fresh connection on it.
    void Reopen() {
        Close();
        connection_.~GatewayConnection();
        new (&connection_) GatewayConnection;
        Open();
    }

    // Bytes the gateway sends (already waiting when the client reads).
    void QueueFromGateway(const Bytes& bytes) {
        ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Everything the client has written so far (nothing waits).
    Bytes WrittenByClient() {
        Bytes all;
        unsigned char chunk[4096];
        for (;;) {
            const ssize_t got = recv(fds_[1], chunk, sizeof chunk, MSG_DONTWAIT);
            if (got <= 0)
                break;
            all.insert(all.end(), chunk, chunk + got);
        }
        return all;
    }

    void Open() {
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds_), 0);
        connection_.socket = fds_[0];
        connection_.nextSequenceNumber = 1;
    }
    void Close() {
        for (int& fd : fds_) {
            if (fd >= 0)
                close(fd);
            fd = -1;
        }
    }

    int fds_[2] = {-1, -1};
    GatewayConnection connection_;
};
