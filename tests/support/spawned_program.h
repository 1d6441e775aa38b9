// A program started by a test, its standard output on a pipe the test reads and its standard
// error discarded.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

class SpawnedProgram {
  public:
    SpawnedProgram(const std::string& path, std::vector<std::string> arguments) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        arguments.insert(arguments.begin(), path);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        output_ = pipeFds[0];
    }
    // A program the test left running is killed, so that no test leaves one behind.
    ~SpawnedProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0)
            close(output_);
    }
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // What the program writes up to and with `stop`, or until it closes its output or stays
    // quiet for 10 s.
    std::string ReadThrough(char stop) {
        std::string text;
        char octet;
        while (text.empty() || text.back() != stop) {
            pollfd ready{output_, POLLIN, 0};
            if (poll(&ready, 1, 10000) != 1 || read(output_, &octet, 1) != 1)
                break;
            text.push_back(octet);
        }
        return text;
    }
    std::string ReadLine() { return ReadThrough('\n'); }

    bool Signal(int number) { return started() && kill(pid_, number) == 0; }

    // Waits for the program's end: its exit status, or -1 when it was not started, could not be
    // waited for or ended on a signal.
    int ExitStatus() {
        if (!started())
            return -1;
        int status = 0;
        const pid_t waited = waitpid(pid_, &status, 0);
        pid_ = -1;
        return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};
