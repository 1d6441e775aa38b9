// An SMSC nobody here wrote, run by a test: node/server.js on the npm package smpp, or
// perl/server.pl on Net::SMPP's server mode. Each listens on an ephemeral port of 127.0.0.1
// and prints one line per event ("submit seq=3 to=... id=..."), which the test reads.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/spawned_program.h"

namespace interop_smpp {

// One line the server printed: its first word, then its key=value words.
struct Event {
    std::string kind;
    std::map<std::string, std::string> fields;

    const std::string& operator[](const std::string& key) const {
        static const std::string none;
        const auto found = fields.find(key);
        return found == fields.end() ? none : found->second;
    }
};

inline Event ParseEvent(const std::string& line) {
    Event event;
    std::istringstream words(line);
    words >> event.kind;
    std::string word;
    while (words >> word) {
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos)
            event.fields[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return event;
}

// The full path of a program found on the PATH, or "" when there is none.
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/" + name;
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            (info.st_mode & S_IXUSR) != 0) {
            return candidate;
        }
    }
    return "";
}

enum class SmscKind { kNode, kPerl };

inline const char* NameOf(SmscKind kind) {
    return kind == SmscKind::kNode ? "NodeSmpp" : "PerlNetSmpp";
}

class ScriptSmsc {
  public:
    // Empty when the server can run; else why not (a dependency truly absent), for the skip.
    static std::string WhyUnavailable(SmscKind kind) {
        if (kind == SmscKind::kNode) {
            if (FindProgram("node").empty())
                return "node is not installed (Debian package nodejs, see scripts/packages.txt)";
            struct stat info {};
            if (stat(ONDAPOST_INTEROP_NODE_DIR "/node_modules/smpp/package.json", &info) != 0)
                return "the npm package smpp is not installed in tests/interop-smpp/node "
                       "(scripts/npm-install.sh installs it; npm may be missing)";
            return "";
        }
        if (FindProgram("perl").empty())
            return "perl is not installed";
        if (std::system("perl -MNet::SMPP -e 1 >/dev/null 2>&1") != 0)
            return "Net::SMPP is not installed (Debian package libnet-smpp-perl, see "
                   "scripts/packages.txt)";
        return "";
    }

    // Starts the server and reads its port; port() is 0 when it did not come up.
    explicit ScriptSmsc(SmscKind kind) {
        if (kind == SmscKind::kNode) {
            program_ = std::make_unique<SpawnedProgram>(
                FindProgram("node"),
                std::vector<std::string>{ONDAPOST_INTEROP_NODE_DIR "/server.js", "0"});
        } else {
            program_ = std::make_unique<SpawnedProgram>(
                FindProgram("perl"),
                std::vector<std::string>{ONDAPOST_INTEROP_PERL_DIR "/server.pl", "0"});
        }
        const Event listening = ParseEvent(program_->ReadLine());
        if (listening.kind == "listening")
            port_ = static_cast<std::uint16_t>(std::atoi(listening["port"].c_str()));
    }

    std::uint16_t port() const { return port_; }

    // Reads the server's lines until one of `kind` comes (kept with the others for All), or
    // the server stays quiet for 10 s or ends: then nothing.
    std::optional<Event> WaitFor(const std::string& kind) {
        for (;;) {
            const std::string line = program_->ReadLine();
            if (line.empty() || line.back() != '\n')
                return std::nullopt;
            events_.push_back(ParseEvent(line));
            if (events_.back().kind == kind)
                return events_.back();
        }
    }

    // Reads until `count` events of `kind` have come in all; false when they did not.
    bool WaitForCount(const std::string& kind, std::size_t count) {
        while (All(kind).size() < count) {
            if (!WaitFor(kind))
                return false;
        }
        return true;
    }

    // Every event of `kind` read so far.
    std::vector<Event> All(const std::string& kind) const {
        std::vector<Event> found;
        for (const Event& event : events_) {
            if (event.kind == kind)
                found.push_back(event);
        }
        return found;
    }

  private:
    std::unique_ptr<SpawnedProgram> program_;
    std::uint16_t port_ = 0;
    std::vector<Event> events_;
};

}  // namespace interop_smpp
