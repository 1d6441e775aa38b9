// A text link that records what is written and reads reply lines from a scripted stream of
// octets, the way the modem link's reader delivers them: a line ends at a CR or an LF, so a
// CR LF pair gives a line and then an empty one. The stream running dry is a read timeout.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "transport/link/text_link.h"

class ScriptedLink : public ondapost::transport::TextLink {
  public:
    explicit ScriptedLink(std::string_view incoming = {}) : incoming_(incoming) {}

    // Writes fail from the given call on (0 = the first).
    void FailWritesFrom(std::size_t call) { failFrom_ = call; }

    bool WriteTexts(std::string_view first, std::string_view second) override {
        if (writes_.size() >= failFrom_)
            return false;
        writes_.emplace_back(first, second);
        return true;
    }

    int ReadLine(char* buffer, std::size_t size) override {
        if (buffer == nullptr || size == 0)
            return 0;
        std::size_t length = 0;
        while (length + 1 < size) {
            if (at_ == incoming_.size()) {
                buffer[0] = '\0';
                return 0;
            }
            const char c = incoming_[at_++];
            if (c == '\r' || c == '\n')
                break;
            buffer[length++] = c;
        }
        buffer[length] = '\0';
        return static_cast<int>(length);
    }

    // Each write call: the first text and the second one.
    const std::vector<std::pair<std::string, std::string>>& Writes() const { return writes_; }

    // Everything written, in order.
    std::string Written() const {
        std::string all;
        for (const auto& [first, second] : writes_)
            all += first + second;
        return all;
    }

    bool AllRead() const { return at_ == incoming_.size(); }

  private:
    std::string incoming_;
    std::size_t at_ = 0;
    std::size_t failFrom_ = static_cast<std::size_t>(-1);
    std::vector<std::pair<std::string, std::string>> writes_;
};
