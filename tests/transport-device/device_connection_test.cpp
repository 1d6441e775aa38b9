/*
 * Tests DeviceConnection against a pseudo-terminal, whose other end plays the modem: opening and
 * its port settings, octet order both ways, the receive ring buffer, bounded reads, closing from
 * inside a wait, hang-up, reopening, and refusal of unsuitable descriptors or settings. Each
 * fixture test starts with the connection already open. The pump hook is a plain function, so
 * tests steer it through the globals pump_runs and pump_action to act in the middle of a blocking
 * Read or Write. TraceLog collects trace lines under a mutex because the connection's read and
 * write threads may trace concurrently. TearDown removes the hook and closes the connection so
 * nothing carries into the next test.
 */
#include "transport/device/device_connection.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pump.h"
#include "platform/waits.h"
#include "pseudo_terminal.h"

using namespace ondapost::platform;
using namespace ondapost::transport;

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The pump hook is a plain function: the tests steer it through these.
int pump_runs = 0;
// When set, runs inside every pump call after the count has gone up, so on the first call it sees
// pump_runs == 1.
std::function<void()> pump_action;

// Installed with SetPumpHook. The tests show it runs while Read and Write wait, and pump_runs
// counts how often it ran.
void CountingPump() {
    ++pump_runs;
    if (pump_action)
        pump_action();
}

// Counts the entries of /proc/self/task, one per thread of this process. Tests compare the count
// before and after a failed Open to show no thread was started.
std::size_t ThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

// Octet i is (7*i + seed) mod 256, for example 1, 8, 15 for seed 1. Because 7 is odd, 256
// consecutive octets take every value once, so a lost or reordered octet changes the text.
std::string Pattern(std::size_t size, unsigned seed) {
    std::string octets(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        octets[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return octets;
}

// Collects trace lines from any thread. Lines returns a copy, so a test can inspect it without
// holding the lock while the connection keeps tracing.
class TraceLog {
  public:
    // The sink captures `this`, so the TraceLog must outlive every connection using it.
    DeviceTraceSink Sink() {
        return [this](std::string_view line) {
            const std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        };
    }
    std::vector<std::string> Lines() {
        const std::lock_guard lock(mutex_);
        return lines_;
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Opens with the Teletel constants, which the traces show as 1200 baud and 7 data bits. The
// pseudo-terminal hands its port over only after Open succeeds, because on failure the caller
// keeps its descriptor.
bool OpenTeletel(DeviceConnection& connection, PseudoTerminal& pty,
                 std::size_t capacity = kTeletelBufferCapacity) {
    if (!connection.Open(pty.port(), kTeletelBaudRate, kTeletelDataBits, true, Parity::Even,
                         StopBits::One, capacity)) {
        return false;
    }
    pty.HandOverPort();
    return true;
}

// Each test starts with a fresh pseudo-terminal and a connection already open on it.
class DeviceConnectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pump_runs = 0;
        pump_action = nullptr;
        SetPumpHook(&CountingPump);
        // A failing ASSERT in SetUp skips the test body.
        ASSERT_TRUE(pty_.ok());
        ASSERT_TRUE(OpenTeletel(connection_, pty_));
    }
    void TearDown() override {
        // The hook goes first, so closing the connection cannot run a pump_action left over from
        // the test.
        SetPumpHook(nullptr);
        pump_action = nullptr;
        connection_.Close();
        SetTimeScale(0);
    }

    // Gives back a marker text on failure, so the comparison at the call site shows the failure
    // instead of zeros.
    std::string ReadOctets(std::size_t count) {
        std::string out(count, '\0');
        if (!connection_.Read(out.data(), count))
            return "<read failed>";
        return out;
    }

    // Declared before connection_, so it is built first and destroyed last, and the sink never
    // outlives it.
    TraceLog traces_;
    PseudoTerminal pty_;
    DeviceConnection connection_{traces_.Sink()};
};

// The port must come out of Open in raw mode: no echo, no canonical input, no signal characters,
// no output processing. The traces show the settings before and after.
TEST_F(DeviceConnectionTest, OpenPutsThePortInRawModeAndTracesTheSettings) {
    termios state{};
    ASSERT_EQ(tcgetattr(pty_.port(), &state), 0);
    EXPECT_EQ(cfgetospeed(&state), static_cast<speed_t>(B1200));
    EXPECT_EQ(state.c_lflag & (ECHO | ICANON | ISIG), 0u);
    EXPECT_EQ(state.c_oflag & OPOST, 0u);

    // Trace lines are Windows-1252 text, which is why the "after" line holds \xE8 for è.
    const std::vector<std::string> lines = traces_.Lines();
    EXPECT_THAT(lines, Contains(StartsWith("Avant : baud=")));
    EXPECT_THAT(lines, Contains("Apr\xE8s : baud=1200  parity=1 (2) data=7 stop=0\n"));
    // A pseudo-terminal may keep eight bits without parity; the connection says so and
    // carries on.
    if ((state.c_cflag & CSIZE) == CS8 && (state.c_cflag & PARENB) == 0) {
        EXPECT_THAT(lines, Contains("Port reports: baud=1200  parity=0 (0) data=8 stop=0\n"));
    } else {
        EXPECT_THAT(lines, Not(Contains(StartsWith("Port reports:"))));
    }
    EXPECT_TRUE(connection_.IsOpen());
    // A second Open while one port is open is refused.
    EXPECT_FALSE(connection_.Open(pty_.port(), kTeletelBaudRate, kTeletelDataBits, true,
                                  Parity::Even, StopBits::One, kTeletelBufferCapacity))
        << "a second port while one is open";
}

TEST_F(DeviceConnectionTest, WrittenOctetsArriveInOrder) {
    const std::string first = Pattern(300, 1);
    const std::string second = "ATDT3612\r";
    ASSERT_TRUE(connection_.Write(first.data(), first.size()));
    ASSERT_TRUE(connection_.Write(second.data(), second.size()));
    // Both writes must reach the modem side back to back in the order they were issued.
    EXPECT_EQ(pty_.ReceiveAtModem(first.size() + second.size()), first + second);
}

// Four octets are already held when the ten-octet Read starts. The first pump call during its wait
// sends the other six, and the Read completes with all ten.
TEST_F(DeviceConnectionTest, ReadOfTenIsCompletedByLaterArrivals) {
    ASSERT_TRUE(pty_.SendFromModem("0123"));
    ASSERT_TRUE(WaitUntil([&] { return connection_.HeldOctets() == 4; }));
    pump_action = [&] {
        if (pump_runs == 1) {
            ASSERT_TRUE(pty_.SendFromModem("456789"));
        }
    };
    EXPECT_EQ(ReadOctets(10), "0123456789");
    EXPECT_EQ(connection_.HeldOctets(), 0u);
}

// With the 2048-octet buffer, reading 2000 leaves the next write position at 2000. Of the next 100
// octets, 48 fit before the end and 52 wrap to the start.
TEST_F(DeviceConnectionTest, RingBufferWrapsAround) {
    const std::string first = Pattern(2000, 3);
    const std::string second = Pattern(100, 5);
    ASSERT_TRUE(pty_.SendFromModem(first));
    EXPECT_EQ(ReadOctets(2000), first);
    ASSERT_TRUE(pty_.SendFromModem(second));
    EXPECT_EQ(ReadOctets(100), second);  // stored across the end of the 2048-octet buffer
}

// Nothing arrives, so Read fails at its bound. More than one pump call shows the wait kept
// pumping, and the connection stays usable afterwards.
TEST_F(DeviceConnectionTest, ReadWithNothingArrivingFailsAfterItsBoundWhileThePumpRuns) {
    char octet = 0;
    EXPECT_FALSE(connection_.Read(&octet, 1));
    EXPECT_GT(pump_runs, 1);
    EXPECT_TRUE(connection_.IsOpen());
    // The link is still good afterwards.
    ASSERT_TRUE(pty_.SendFromModem("Z"));
    EXPECT_EQ(ReadOctets(1), "Z");
}

// At scale 1.0 a missed close would wait 30 seconds. Exactly one pump call shows the Read ended on
// the first pump after Close.
TEST_F(DeviceConnectionTest, CloseFromThePumpEndsAWaitingReadAtOnce) {
    SetTimeScale(1.0);  // a Read that missed the close would wait the full 30 seconds
    pump_action = [&] { connection_.Close(); };
    char octets[4] = {};
    EXPECT_FALSE(connection_.Read(octets, sizeof octets));
    EXPECT_EQ(pump_runs, 1);
    EXPECT_FALSE(connection_.IsOpen());
}

// A 1 MiB write fills the line's queues. Close on the third pump call must end the Write with no
// further pump, hence exactly 3.
TEST_F(DeviceConnectionTest, CloseFromThePumpEndsAWriteStuckOnAFullLine) {
    SetTimeScale(1.0);
    // Nobody reads the modem side, so the line's queues fill and the write thread must wait.
    const std::string flood(1 << 20, 'x');
    pump_action = [&] {
        if (pump_runs == 3)
            connection_.Close();
    };
    EXPECT_FALSE(connection_.Write(flood.data(), flood.size()));
    EXPECT_EQ(pump_runs, 3);
    EXPECT_FALSE(connection_.IsOpen());
}

// 0x0405 is 4*256 + 5 = 1029, the number the trace shows. The Write after it still reaches the
// modem, so the thread carried on.
TEST_F(DeviceConnectionTest, WriteThreadTracesAnUnknownMessageAndCarriesOn) {
    ASSERT_TRUE(connection_.PostThreadMessage(0x0405));
    ASSERT_TRUE(connection_.Write("SMS2", 4));
    EXPECT_EQ(pty_.ReceiveAtModem(4), "SMS2");
    EXPECT_THAT(traces_.Lines(),
                Contains("W:  Unexpected message posted to Write thread: 1029i\n"));
}

// After the modem side closes, the read thread stops. Octets already held are still delivered, but
// the next Read fails without pumping, and Write fails with the write thread stopped.
TEST_F(DeviceConnectionTest, HangUpEndsTheReadSideAndFailsReadsAndWritesAtOnce) {
    ASSERT_TRUE(pty_.SendFromModem("AB"));
    ASSERT_TRUE(WaitUntil([&] { return connection_.HeldOctets() == 2; }));
    pty_.CloseModemSide();
    ASSERT_TRUE(WaitUntil([&] { return !connection_.ReadThreadRunning(); }));
    EXPECT_THAT(traces_.Lines(), Contains("  R:  The line hung up\r\n"));

    SetTimeScale(1.0);
    EXPECT_EQ(ReadOctets(2), "AB") << "octets already received are still delivered";
    char octet = 0;
    EXPECT_FALSE(connection_.Read(&octet, 1));
    // pump_runs was reset in SetUp and nothing since has pumped, so 0 means this Read never
    // waited.
    EXPECT_EQ(pump_runs, 0) << "nothing more can arrive, so the read does not wait";
    EXPECT_FALSE(connection_.Write("x", 1));
    EXPECT_FALSE(connection_.WriteThreadRunning());
    EXPECT_THAT(traces_.Lines(), Contains("W:  Error to writing to CommFile\n"));
}

// The same DeviceConnection object opens a second pseudo-terminal after Close and carries octets
// both ways.
TEST_F(DeviceConnectionTest, OpensAgainAfterClose) {
    connection_.Close();
    PseudoTerminal next_call;
    ASSERT_TRUE(next_call.ok());
    ASSERT_TRUE(OpenTeletel(connection_, next_call));
    ASSERT_TRUE(connection_.Write("ATH\r", 4));
    EXPECT_EQ(next_call.ReceiveAtModem(4), "ATH\r");
    ASSERT_TRUE(next_call.SendFromModem("OK\r"));
    EXPECT_EQ(ReadOctets(3), "OK\r");
    connection_.Close();
}

// With an 8-octet buffer, 8 of the 12 octets are held and 4 stay in the port. After the first Read
// those 4 arrive ahead of "XY", and nothing is counted as dropped.
TEST(DeviceConnectionBuffer, OctetsBeyondAFullBufferWaitInThePortNotLost) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    DeviceConnection connection;
    ASSERT_TRUE(OpenTeletel(connection, pty, 8));
    ASSERT_TRUE(pty.SendFromModem("01234567abcd"));
    ASSERT_TRUE(WaitUntil([&] { return connection.HeldOctets() == 8; }));

    std::string out(8, '\0');
    ASSERT_TRUE(connection.Read(out.data(), out.size()));
    EXPECT_EQ(out, "01234567");
    ASSERT_TRUE(pty.SendFromModem("XY"));
    out.assign(6, '\0');
    ASSERT_TRUE(connection.Read(out.data(), out.size()));
    EXPECT_EQ(out, "abcdXY");
    EXPECT_EQ(connection.DroppedOctets(), 0u);
}

// A regular file, a pipe, /dev/null and -1 must each be refused. No connection may open, write or
// start a thread, and each real descriptor must stay open afterwards.
TEST(DeviceConnectionOpen, RefusesWhatIsNoTerminalAndStartsNoThread) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("device-open-" + std::to_string(getpid()));
    std::ofstream(file) << "not a port";
    const int regular = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    int pipe_ends[2] = {-1, -1};
    ASSERT_EQ(::pipe2(pipe_ends, O_CLOEXEC), 0);
    const int null_device = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    struct Case {
        const char* what;
        int fd;
    };
    const Case cases[] = {{"regular file", regular},
                          {"pipe", pipe_ends[0]},
                          {"character device that is no terminal", null_device},
                          {"no descriptor", -1}};
    const std::size_t threads_before = ThreadCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceConnection connection;
        EXPECT_FALSE(connection.Open(c.fd, kTeletelBaudRate, kTeletelDataBits, true, Parity::Even,
                                     StopBits::One, kTeletelBufferCapacity));
        EXPECT_FALSE(connection.IsOpen());
        EXPECT_FALSE(connection.Write("x", 1));
        EXPECT_EQ(ThreadCount(), threads_before);
        if (c.fd >= 0) {
            // F_GETFD gives -1 only for a closed descriptor.
            EXPECT_NE(::fcntl(c.fd, F_GETFD), -1) << "the caller keeps its descriptor";
        }
    }
    ::close(regular);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    ::close(null_device);
    std::filesystem::remove(file);
}

// A rejected speed, character size or zero capacity must leave the port's terminal flags and file
// status flags as they were and start no thread.
TEST(DeviceConnectionOpen, UnsupportedSettingsLeaveThePortAsItWas) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    termios before{};
    ASSERT_EQ(tcgetattr(pty.port(), &before), 0);
    const int flags_before = ::fcntl(pty.port(), F_GETFL);
    const std::size_t threads_before = ThreadCount();

    struct Case {
        const char* what;
        int baud_rate;
        int data_bits;
        std::size_t capacity;
    };
    const Case cases[] = {
        {"speed", 1234, 7, 2048}, {"character size", 1200, 9, 2048}, {"no buffer", 1200, 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TraceLog traces;
        DeviceConnection connection(traces.Sink());
        EXPECT_FALSE(connection.Open(pty.port(), c.baud_rate, c.data_bits, true, Parity::Even,
                                     StopBits::One, c.capacity));
        termios after{};
        ASSERT_EQ(tcgetattr(pty.port(), &after), 0);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        EXPECT_EQ(::fcntl(pty.port(), F_GETFL), flags_before);
        EXPECT_EQ(ThreadCount(), threads_before);
    }
}

// The file is read only after the block has destroyed the connection and the pseudo-terminal.
TEST(DeviceConnectionTraceFile, LinesGoToTheFileAsWindows1252) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("device-trace-" + std::to_string(getpid()));
    std::filesystem::remove(file);
    {
        PseudoTerminal pty;
        ASSERT_TRUE(pty.ok());
        DeviceConnection connection(TraceToFile(file));
        ASSERT_TRUE(OpenTeletel(connection, pty));
    }
    std::ifstream in(file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // è is the single octet \xE8 here, so the file is Windows-1252 and not UTF-8, which would
    // spell it with two octets.
    EXPECT_THAT(content, HasSubstr("\nApr\xE8s : baud=1200  parity=1 (2) data=7 stop=0\n"));
    EXPECT_THAT(content, StartsWith("Avant : baud="));
    std::filesystem::remove(file);
}

}  // namespace

// The modem link leaves its port raw at 1200 baud, 8 bits: the only change the link asks for
// then is the character format, which a pseudo-terminal refuses as a whole. The connection
// still opens, says what the device keeps, and carries octets.
TEST(DeviceConnectionFormat, OpensAPortWhoseOnlyChangeWouldBeTheCharacterFormat) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    termios state{};
    ASSERT_EQ(tcgetattr(pty.port(), &state), 0);
    // The port is put in raw mode at 1200 baud before Open, so only the character format differs
    // from what the link asks for.
    cfmakeraw(&state);
    cfsetispeed(&state, B1200);
    cfsetospeed(&state, B1200);
    ASSERT_EQ(tcsetattr(pty.port(), TCSANOW, &state), 0);

    TraceLog traces;
    DeviceConnection connection{traces.Sink()};
    ASSERT_TRUE(connection.Open(pty.port(), kTeletelBaudRate, kTeletelDataBits, true, Parity::Even,
                                StopBits::One, kTeletelBufferCapacity));
    pty.HandOverPort();
    // No tcsetattr failure may be traced for this port, even though the pseudo-terminal refuses
    // the format.
    EXPECT_THAT(traces.Lines(), Not(Contains(HasSubstr("tcsetattr"))));
    ASSERT_TRUE(pty.SendFromModem("OK\r"));
    char reply[3];
    ASSERT_TRUE(connection.Read(reply, sizeof reply));
    EXPECT_EQ(std::string(reply, sizeof reply), "OK\r");
    connection.Close();
}
