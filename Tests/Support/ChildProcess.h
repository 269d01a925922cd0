/*
 * Spawns a program with its standard output and error on two pipes, then drains both in one poll
 * loop until each reaches end of file or the deadline passes. Only afterwards is the child reaped
 * and its wait status sorted into exit status or signal. When a pipe or the spawn fails, the
 * outcome comes back with started still false.
 */
#pragma once
// Runs a program of the test suite as a child process with a deadline: its exit status
// (or the signal that ended it), what it wrote to its standard output and standard
// error, and how long it ran. A child that outlives the deadline is killed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace KySdk {
namespace Testing {

struct ChildOutcome {
    bool started = false;
    bool killed = false;  // it outlived the deadline
    bool exited = false;  // it ended by returning from main or by exit
    int exitStatus = -1;
    int signal = 0;  // the signal that ended it, if any
    std::string output;
    std::string errors;
    std::chrono::steady_clock::time_point end;
    std::chrono::milliseconds duration{0};

    bool ExitedCleanly() const { return exited && exitStatus == 0; }
    std::string Describe() const {
        // Killed is tested first because a child ended by SIGKILL also carries signal 9, which
        // would hide the deadline as the cause.
        std::string text = killed ? "killed after the deadline" :
                           exited ? "exit status " + std::to_string(exitStatus) :
                                    "signal " + std::to_string(signal);
        // With 5000 characters of errors the text starts at 2000 and keeps the last 3000; with
        // 3000 or fewer it starts at 0.
        return text + "; stderr (tail): " + errors.substr(errors.size() > 3000 ? errors.size() - 3000 : 0);
    }
};

inline ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                             std::chrono::milliseconds deadline) {
    ChildOutcome outcome;
    int out[2];
    int err[2];
    // Close-on-exec keeps the original pipe descriptors out of the child; the duplicates made onto
    // its standard streams do not inherit the flag.
    if (pipe2(out, O_CLOEXEC) != 0) return outcome;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return outcome;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer into texts, which therefore must not change or go away before the spawn.
    for (auto& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must go, or the reads below would never see end of file.
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err[0]);
        return outcome;
    }
    outcome.started = true;
    pollfd pipes[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&outcome.output, &outcome.errors};
    int open = 2;
    while (open > 0) {
        const auto left = deadline - (std::chrono::steady_clock::now() - start);
        const auto leftMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (leftMs <= 0) {
            kill(pid, SIGKILL);
            outcome.killed = true;
            break;
        }
        // An interrupted poll goes round again with the time left worked out anew. A poll that
        // times out leaves revents at 0, and the check above then ends the loop.
        if (poll(pipes, 2, static_cast<int>(leftMs)) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(pipes[i].fd, buffer, sizeof(buffer));
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(got));
            } else {
                close(pipes[i].fd);
                // poll skips entries with a negative descriptor, which leaves the other pipe
                // served alone.
                pipes[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& entry : pipes)
        if (entry.fd >= 0) close(entry.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.end = std::chrono::steady_clock::now();
    outcome.duration = std::chrono::duration_cast<std::chrono::milliseconds>(outcome.end - start);
    if (WIFEXITED(status)) {
        outcome.exited = true;
        outcome.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

}  // namespace Testing
}  // namespace KySdk
