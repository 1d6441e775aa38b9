// gateway-sim: the local gateway as a program, for the demo and for manual runs.
//
// Prints "tcp <port>" on standard output once it listens (then "http <port>" when the web
// side is asked for, and "modem <terminal path>" when the modem is), then serves until SIGINT or
// SIGTERM, writing one short line per request on standard error.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gateway-sim/core/gateway.h"
#include "gateway-sim/core/master_version.h"
#include "gateway-sim/modem/pty_modem.h"
#include "gateway-sim/tcp/tcp_server.h"
#include "gateway-sim/web/http_server.h"

namespace {

constexpr const char* kUsage =
    "Usage: gateway-sim [--tcp-port N] [--http-port N] [--modem] [--runtime-dir DIR]\n"
    "                   [--files-update] [--newest-program N] [--minimum-program N]\n"
    "\n"
    "The local SMS gateway: accounts, credits and messages, served over TCP and,\n"
    "when asked for, over HTTP (the command script, runtime file downloads and the\n"
    "web site's pages) and over a Hayes modem on a pseudo-terminal whose calls reach\n"
    "the Teletel service.\n"
    "\n"
    "  --tcp-port N      listen on TCP port N (0: an ephemeral port; default 0)\n"
    "  --http-port N     also serve the web side on port N (0: an ephemeral port)\n"
    "  --modem           also start the modem and record it in the registry store\n"
    "  --runtime-dir DIR the runtime files served under /download/ and by the modem's\n"
    "                    GETFILE (default: the shipped resources/RuntimeRes)\n"
    "  --files-update    refuse logins with 50 (runtime files obsolete) while the\n"
    "                    client's master file is older than the one served\n"
    "  --newest-program N  logins of a program below version N answer 3 (a newer\n"
    "                    program exists)\n"
    "  --minimum-program N logins of a program below version N are refused with 38\n"
    "  --help            show this text\n"
    "\n"
    "Once listening it prints \"tcp <port>\" on standard output, then \"http <port>\"\n"
    "for the web side and \"modem <path>\" for the modem. The account \"demo\" (password \"demo\", "
    "100 credits) is\n"
    "ready to use; /phones on the web side shows what the simulated phones received.\n";

struct Arguments {
    uint16_t tcp_port = 0;
    std::optional<uint16_t> http_port;
    std::optional<std::filesystem::path> runtime_dir;
    bool modem = false;
    bool files_update = false;
    int newest_program = 0;
    int minimum_program = 0;
};

bool ParsePort(std::string_view text, uint16_t& port) {
    if (text.empty() || text.size() > 5)
        return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

bool ParseVersionNumber(std::string_view text, int& version) {
    uint16_t value = 0;
    if (!ParsePort(text, value))
        return false;
    version = value;
    return true;
}

// 0: run; 1: stop with success (help shown); 2: bad arguments.
int ParseArguments(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return 1;
        }
        if (argument == "--tcp-port" && i + 1 < argc) {
            if (!ParsePort(argv[++i], arguments.tcp_port)) {
                std::fprintf(stderr, "gateway-sim: bad port \"%s\"\n", argv[i]);
                return 2;
            }
            continue;
        }
        if (argument == "--http-port" && i + 1 < argc) {
            uint16_t port = 0;
            if (!ParsePort(argv[++i], port)) {
                std::fprintf(stderr, "gateway-sim: bad port \"%s\"\n", argv[i]);
                return 2;
            }
            arguments.http_port = port;
            continue;
        }
        if (argument == "--modem") {
            arguments.modem = true;
            continue;
        }
        if (argument == "--files-update") {
            arguments.files_update = true;
            continue;
        }
        if ((argument == "--newest-program" || argument == "--minimum-program") && i + 1 < argc) {
            int& version = argument == "--newest-program" ? arguments.newest_program
                                                          : arguments.minimum_program;
            if (!ParseVersionNumber(argv[++i], version)) {
                std::fprintf(stderr, "gateway-sim: bad version \"%s\"\n", argv[i]);
                return 2;
            }
            continue;
        }
        if (argument == "--runtime-dir" && i + 1 < argc) {
            arguments.runtime_dir = argv[++i];
            continue;
        }
        if (argument.starts_with("--tcp-port=")) {
            if (!ParsePort(argument.substr(11), arguments.tcp_port)) {
                std::fprintf(stderr, "gateway-sim: bad port \"%s\"\n", argv[i]);
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "gateway-sim: unknown argument \"%s\"\n\n%s", argv[i], kUsage);
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    switch (ParseArguments(argc, argv, arguments)) {
        case 1:
            return EXIT_SUCCESS;
        case 2:
            return 2;
        default:
            break;
    }

    // The signals are taken by sigwait below; every thread started later inherits the mask.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    gateway_sim::Gateway gateway;
    gateway_sim::VersionRules rules;
    rules.newest_program_version = arguments.newest_program;
    rules.minimum_program_version = arguments.minimum_program;
    if (arguments.files_update) {
        rules.master_file_version = gateway_sim::MasterFileVersionOf(
            arguments.runtime_dir.value_or(gateway_sim::DefaultRuntimeFolder()));
    }
    gateway.SetVersionRules(rules);
    gateway_sim::TcpServerOptions options;
    // One write per line, so the connection threads' lines never interleave.
    options.log = [](const std::string& line) { std::fputs((line + '\n').c_str(), stderr); };
    gateway_sim::TcpServer tcp(gateway, options);
    std::string error;
    if (!tcp.Start(arguments.tcp_port, &error)) {
        std::fprintf(stderr, "gateway-sim: cannot listen on TCP port %u: %s\n", arguments.tcp_port,
                     error.c_str());
        return EXIT_FAILURE;
    }
    std::printf("tcp %u\n", tcp.port());
    std::fflush(stdout);

    gateway_sim::HttpServerOptions web_options;
    web_options.log = options.log;
    if (arguments.runtime_dir)
        web_options.runtime_folder = *arguments.runtime_dir;
    gateway_sim::HttpServer web(gateway, web_options);
    if (arguments.http_port) {
        if (!web.Start(*arguments.http_port, &error)) {
            std::fprintf(stderr, "gateway-sim: cannot listen on HTTP port %u: %s\n",
                         *arguments.http_port, error.c_str());
            tcp.Stop();
            return EXIT_FAILURE;
        }
        std::printf("http %u\n", web.port());
        std::fflush(stdout);
    }

    gateway_sim::ModemOptions modem_options;
    modem_options.line.runtime_folder = web_options.runtime_folder;
    modem_options.log = options.log;
    gateway_sim::PtyModem modem(gateway, modem_options);
    if (arguments.modem) {
        if (!modem.Start(&error)) {
            std::fprintf(stderr, "gateway-sim: cannot start the modem: %s\n", error.c_str());
            web.Stop();
            tcp.Stop();
            return EXIT_FAILURE;
        }
        std::printf("modem %s\n", modem.path().c_str());
        std::fflush(stdout);
    }

    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    std::fprintf(stderr, "gateway-sim: stopping (%s)\n", strsignal(signal_number));
    modem.Stop();
    web.Stop();
    tcp.Stop();
    return EXIT_SUCCESS;
}
