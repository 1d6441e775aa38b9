// Waiting in a test for what another thread (a modem, a service, a reader) does.
#pragma once

#include <chrono>
#include <thread>

// Polls the condition every millisecond until it holds or the bound passes (the bound only
// keeps a failing test from hanging).
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
