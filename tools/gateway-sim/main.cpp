// gateway-sim: the local gateway as a program, for the demo and for manual runs.
//
// Prints "tcp <port>" on standard output once it listens (then "http <port>" when the web
// side is asked for, "smpp <port>" for the standard-provider side and "modem <terminal path>"
// when the modem is), then serves until SIGINT or
// SIGTERM, writing one short line per request on standard error.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gateway-sim/core/gateway.h"
#include "gateway-sim/core/master_version.h"
#include "gateway-sim/modem/pty_modem.h"
#include "gateway-sim/smpp/smpp_server.h"
#include "gateway-sim/tcp/tcp_server.h"
#include "gateway-sim/web/http_server.h"

namespace {

// Printed whole on stdout for --help, and on stderr after an unknown argument.
constexpr const char* kUsage =
    "Usage: gateway-sim [--tcp-port N] [--http-port N] [--modem] [--runtime-dir DIR]\n"
    "                   [--files-update] [--newest-program N] [--minimum-program N]\n"
    "                   [--state FILE] [--smpp-port N] [--smpp-account ID:PASSWORD]...\n"
    "                   [--smpp-receipt-delay MS] [--smpp-tls-cert FILE --smpp-tls-key FILE]\n"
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
    "  --smpp-port N     also serve the standard-provider side (SMPP 3.4) on port N\n"
    "                    (0: an ephemeral port)\n"
    "  --smpp-account ID:PASSWORD  a system_id that may bind to it (repeatable;\n"
    "                    default: \"demo\" with the password \"demo\")\n"
    "  --smpp-receipt-delay MS  how long after a submit its receipt goes out\n"
    "                    (default 2000, scaled like every wait)\n"
    "  --smpp-tls-cert FILE, --smpp-tls-key FILE  serve the provider side over TLS\n"
    "                    with this certificate and private key (PEM)\n"
    "  --state FILE      start from the accounts, messages and phones kept in FILE\n"
    "                    (when it exists) and keep them there while serving and at\n"
    "                    the end; a FILE that cannot be read stops the start\n"
    "  --help            show this text\n"
    "\n"
    "Once listening it prints \"tcp <port>\" on standard output, then \"http <port>\"\n"
    "for the web side, \"smpp <port>\" for the provider side and \"modem <path>\" for the\n"
    "modem. The account \"demo\" (password \"demo\", "
    "100 credits) is\n"
    "ready to use; /phones on the web side shows what the simulated phones received.\n";

// An optional left empty means main keeps the server's own default (runtime folder, SMPP accounts,
// receipt delay) or skips that part (HTTP, SMPP, state file). The TLS strings are passed on as
// they are, empty when not given.
struct Arguments {
    // 0 asks the system for an ephemeral port, and main prints the port actually bound.
    uint16_t tcp_port = 0;
    std::optional<uint16_t> http_port;
    std::optional<std::filesystem::path> runtime_dir;
    bool modem = false;
    bool files_update = false;
    std::optional<std::filesystem::path> state_file;
    int newest_program = 0;
    int minimum_program = 0;
    std::optional<uint16_t> smpp_port;
    std::vector<gateway_sim::smpp::ProviderAccount> smpp_accounts;
    std::optional<int> smpp_receipt_delay_ms;
    std::string smpp_tls_certificate;
    std::string smpp_tls_key;
};

bool ParsePort(std::string_view text, uint16_t& port) {
    // At most five characters keeps the value below 100000, so it cannot overflow before the range
    // check. "065535" is refused for its length, "65536" by the range check, and signs or spaces
    // by the digit test.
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
    // The port is written only on success, so a failed parse leaves the previous value.
    port = static_cast<uint16_t>(value);
    return true;
}

// Versions follow the port's rules: decimal digits only, 0 to 65535.
bool ParseVersionNumber(std::string_view text, int& version) {
    uint16_t value = 0;
    if (!ParsePort(text, value))
        return false;
    version = value;
    return true;
}

// 0: run; 1: stop with success (help shown); 2: bad arguments.
int ParseArguments(int argc, char** argv, Arguments& arguments) {
    // An option taking a value checks i + 1 < argc first; without a value it falls through to the
    // unknown-argument error at the end. A repeated option overwrites its earlier value, except
    // --smpp-account, which adds one more account.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Help stops parsing at once, so the arguments after it are never checked.
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return 1;
        }
        if (argument == "--tcp-port" && i + 1 < argc) {
            // The ++i consumes the value, which is why the message prints argv[i] as the bad
            // value.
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
            // Both version options share this branch; the reference picks the field that receives
            // the number.
            int& version = argument == "--newest-program" ? arguments.newest_program
                                                          : arguments.minimum_program;
            if (!ParseVersionNumber(argv[++i], version)) {
                std::fprintf(stderr, "gateway-sim: bad version \"%s\"\n", argv[i]);
                return 2;
            }
            continue;
        }
        if (argument == "--smpp-port" && i + 1 < argc) {
            uint16_t port = 0;
            if (!ParsePort(argv[++i], port)) {
                std::fprintf(stderr, "gateway-sim: bad port \"%s\"\n", argv[i]);
                return 2;
            }
            arguments.smpp_port = port;
            continue;
        }
        if (argument == "--smpp-account" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            // The first colon splits the value, so the password may contain colons: "demo:a:b"
            // gives the id "demo" and the password "a:b".
            const size_t colon = value.find(':');
            // The bind's fields: system_id up to 15 characters, password up to 8.
            if (colon == std::string_view::npos || colon == 0 || colon > 15 ||
                value.size() - colon - 1 > 8) {
                std::fprintf(stderr, "gateway-sim: bad account \"%s\" (ID:PASSWORD)\n", argv[i]);
                return 2;
            }
            arguments.smpp_accounts.push_back(
                {std::string(value.substr(0, colon)), std::string(value.substr(colon + 1)), false});
            continue;
        }
        if (argument == "--smpp-receipt-delay" && i + 1 < argc) {
            int delay = 0;
            // The delay is read with the version rules, so it runs from 0 to 65535 milliseconds.
            if (!ParseVersionNumber(argv[++i], delay)) {
                std::fprintf(stderr, "gateway-sim: bad delay \"%s\"\n", argv[i]);
                return 2;
            }
            arguments.smpp_receipt_delay_ms = delay;
            continue;
        }
        if (argument == "--smpp-tls-cert" && i + 1 < argc) {
            arguments.smpp_tls_certificate = argv[++i];
            continue;
        }
        if (argument == "--smpp-tls-key" && i + 1 < argc) {
            arguments.smpp_tls_key = argv[++i];
            continue;
        }
        if (argument == "--runtime-dir" && i + 1 < argc) {
            arguments.runtime_dir = argv[++i];
            continue;
        }
        if (argument == "--state" && i + 1 < argc) {
            arguments.state_file = argv[++i];
            continue;
        }
        // Only the TCP port also takes the "--option=value" form; 11 is the length of
        // "--tcp-port=".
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

// A state file larger than this is not one of ours.
constexpr std::uintmax_t kMaxStateFileSize = 256u << 20;

// Loads the state file when it exists; false (after saying why) when it exists but does not
// read: the gateway must not start afresh and overwrite it.
bool LoadStateFile(const std::filesystem::path& path, gateway_sim::Gateway& gateway) {
    std::error_code error;
    // A file known to be absent means a fresh start. When exists itself fails, the open and the
    // sizing below decide.
    if (!std::filesystem::exists(path, error) && !error)
        return true;
    std::string why;
    std::ifstream in(path, std::ios::binary);
    // file_size overwrites error, so the size and the open are checked together below.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || !in || size > kMaxStateFileSize) {
        // The first failing reason is reported: a size error, then the open's errno, then the 256
        // MiB limit.
        why = error ? error.message() : !in ? std::strerror(errno) : "too large";
    } else {
        // The buffer is exactly the reported size, so a file that shrinks before it is read fails
        // the stream check below.
        std::string text(static_cast<size_t>(size), '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        if (!in)
            why = "cannot be read whole";
        else if (gateway.LoadState(text, &why))
            return true;
    }
    std::fprintf(stderr, "gateway-sim: cannot use the state file %s: %s\n", path.c_str(),
                 why.c_str());
    return false;
}

// Writes the state beside the file, then puts it in its place, so that the file is always a
// whole state. False (after saying why) when it could not be written.
bool SaveStateFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary name is the path with ".new" appended, for example "gw.state.new", in the same
    // directory as the state file.
    const std::filesystem::path temporary = path.string() + ".new";
    {
        // trunc replaces any .new left from an earlier attempt.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing before the check makes a write error show in the stream's state. The block then
        // closes the file before the rename.
        out.flush();
        if (!out) {
            std::fprintf(stderr, "gateway-sim: cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    // If this fails, the complete .new file stays beside the old state.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "gateway-sim: cannot replace %s: %s\n", path.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    // Help and bad arguments both return before any signal or server is set up.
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
    // State loads before any server starts, so the first request already sees it. A file that
    // exists but cannot be used ends the program and is left untouched.
    if (arguments.state_file && !LoadStateFile(*arguments.state_file, gateway))
        return EXIT_FAILURE;
    gateway_sim::VersionRules rules;
    rules.newest_program_version = arguments.newest_program;
    rules.minimum_program_version = arguments.minimum_program;
    if (arguments.files_update) {
        // The master file version is read only for --files-update, from --runtime-dir or else the
        // default runtime folder.
        rules.master_file_version = gateway_sim::MasterFileVersionOf(
            arguments.runtime_dir.value_or(gateway_sim::DefaultRuntimeFolder()));
    }
    gateway.SetVersionRules(rules);
    gateway_sim::TcpServerOptions options;
    // One write per line, so the connection threads' lines never interleave.
    options.log = [](const std::string& line) { std::fputs((line + '\n').c_str(), stderr); };
    gateway_sim::TcpServer tcp(gateway, options);
    std::string error;
    // TCP always starts first; the other sides start only when asked for, each in turn after it.
    if (!tcp.Start(arguments.tcp_port, &error)) {
        std::fprintf(stderr, "gateway-sim: cannot listen on TCP port %u: %s\n", arguments.tcp_port,
                     error.c_str());
        return EXIT_FAILURE;
    }
    // port() gives the port actually bound, which differs from the argument when 0 asked for an
    // ephemeral one. The flush sends each line at once to a reader on a pipe, where stdout is
    // fully buffered.
    std::printf("tcp %u\n", tcp.port());
    std::fflush(stdout);

    gateway_sim::HttpServerOptions web_options;
    // Every side shares this one log function, so each side writes its lines through the same
    // single fputs.
    web_options.log = options.log;
    if (arguments.runtime_dir)
        web_options.runtime_folder = *arguments.runtime_dir;
    gateway_sim::HttpServer web(gateway, web_options);
    if (arguments.http_port) {
        // A start failure stops the servers started before it, in reverse order, and exits with
        // failure.
        if (!web.Start(*arguments.http_port, &error)) {
            std::fprintf(stderr, "gateway-sim: cannot listen on HTTP port %u: %s\n",
                         *arguments.http_port, error.c_str());
            tcp.Stop();
            return EXIT_FAILURE;
        }
        std::printf("http %u\n", web.port());
        std::fflush(stdout);
    }

    gateway_sim::smpp::SmppServerOptions smpp_options;
    smpp_options.log = options.log;
    // Accounts replace the server's default list only when given.
    if (!arguments.smpp_accounts.empty())
        smpp_options.accounts = arguments.smpp_accounts;
    if (arguments.smpp_receipt_delay_ms)
        smpp_options.receipt_delay = std::chrono::milliseconds(*arguments.smpp_receipt_delay_ms);
    smpp_options.tls_certificate_file = arguments.smpp_tls_certificate;
    smpp_options.tls_key_file = arguments.smpp_tls_key;
    gateway_sim::smpp::SmppServer smpp(smpp_options);
    if (arguments.smpp_port) {
        if (!smpp.Start(*arguments.smpp_port, &error)) {
            std::fprintf(stderr, "gateway-sim: cannot listen on SMPP port %u: %s\n",
                         *arguments.smpp_port, error.c_str());
            web.Stop();
            tcp.Stop();
            return EXIT_FAILURE;
        }
        std::printf("smpp %u\n", smpp.port());
        std::fflush(stdout);
    }

    gateway_sim::ModemOptions modem_options;
    // The modem serves files from the web side's folder, whether that came from --runtime-dir or
    // from the HttpServerOptions default.
    modem_options.line.runtime_folder = web_options.runtime_folder;
    modem_options.log = options.log;
    gateway_sim::PtyModem modem(gateway, modem_options);
    if (arguments.modem) {
        if (!modem.Start(&error)) {
            std::fprintf(stderr, "gateway-sim: cannot start the modem: %s\n", error.c_str());
            smpp.Stop();
            web.Stop();
            tcp.Stop();
            return EXIT_FAILURE;
        }
        std::printf("modem %s\n", modem.path().c_str());
        std::fflush(stdout);
    }

    // Waits for the stop signal; meanwhile a changed state is written every few seconds, so
    // that little is lost should the gateway end without one.
    std::string saved = arguments.state_file ? gateway.SaveState() : std::string();
    int signal_number = -1;
    // sigtimedwait returns the signal number, or -1 after the 2-second wait or an interruption;
    // only a signal ends the loop.
    while (signal_number < 0) {
        const timespec interval{2, 0};
        signal_number = sigtimedwait(&stop_signals, nullptr, &interval);
        // A save is tried only when the state differs from the last one written. A failed write
        // leaves saved unchanged, so the next pass tries again.
        if (signal_number < 0 && arguments.state_file) {
            std::string now = gateway.SaveState();
            if (now != saved && SaveStateFile(*arguments.state_file, now))
                saved = std::move(now);
        }
    }
    std::fprintf(stderr, "gateway-sim: stopping (%s)\n", strsignal(signal_number));
    // Servers stop in the reverse of their start order, and the last save comes after all of them.
    modem.Stop();
    smpp.Stop();
    web.Stop();
    tcp.Stop();
    // A failed final save turns the exit status into a failure even after a clean stop.
    if (arguments.state_file && !SaveStateFile(*arguments.state_file, gateway.SaveState()))
        return EXIT_FAILURE;
    return EXIT_SUCCESS;
}
