/*
 * Starts a program with fork and execv, feeds it input from a temporary file and gathers its two
 * output streams through pipes. RunProgram prepares the descriptors, the child turns them into its
 * standard streams in ExecChild, and the parent drains the pipes in Collect before it waits for
 * the exit status. Failures before the program starts are reported in err, with status left at -1.
 */
#include "tests/support/program_run.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

// The input goes through an unlinked temporary file rather than a pipe: the program may exit
// without reading it, and a large input can never block while its output is collected.
std::FILE* InputFile(const std::string& input) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        return nullptr;
    }
    // The child reads the descriptor, not this FILE's buffer, so the bytes must be flushed to it.
    if (std::fwrite(input.data(), 1, input.size(), file) != input.size() ||
        std::fflush(file) != 0) {
        std::fclose(file);
        return nullptr;
    }
    // The child shares the file offset, so without this it would start reading at the end.
    std::rewind(file);
    return file;
}

[[noreturn]] void ExecChild(const std::string& path, const std::vector<std::string>& args, int inFd,
                            int outFd, int errFd) {
    dup2(inFd, STDIN_FILENO);
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    // execv takes pointers to non-const characters, so the arguments are copied; the copies must
    // stay alive until the call.
    std::vector<std::string> copies = args;
    std::string program = path;
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv failed. The parent sees this text in err, as descriptor 2 is already
    // its pipe.
    const std::string reason = "cannot run " + path + ": " + std::strerror(errno) + "\n";
    (void)!write(STDERR_FILENO, reason.data(), reason.size());
    // Leaves without running exit handlers or flushing stdio buffers inherited from the parent,
    // which could write the parent's pending output twice.
    _exit(127);
}

// Reads both pipes until each is closed, whichever the program writes first.
void Collect(int outFd, int errFd, ProgramRun* run) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&run->out, &run->err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up without data must be read too: the read then returns 0, which is what
            // closes the pipe and ends the loop.
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the closed pipe is ignored while the other
                // is still read.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) {
            close(fd.fd);
        }
    }
}

}  // namespace

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::string& input) {
    ProgramRun run;
    std::FILE* in = InputFile(input);
    if (in == nullptr) {
        run.err = "cannot write the input of " + path;
        return run;
    }
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0) {
        std::fclose(in);
        run.err = "cannot make a pipe";
        return run;
    }
    if (pipe(errPipe) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        std::fclose(in);
        run.err = "cannot make a pipe";
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        ExecChild(path, args, fileno(in), outPipe[1], errPipe[1]);
    }
    std::fclose(in);
    // The parent's write ends must go before Collect, or the reads would never return 0 and the
    // loop would not end.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        run.err = "cannot start " + path;
        return run;
    }
    // Drained before waitpid, since a program that fills a pipe blocks until someone reads it and
    // would never exit.
    Collect(outPipe[0], errPipe[0], &run);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit with 3 gives 3; a death by signal gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // "a\n\nb\n" gives "a", "" and "b". A \r before the line end stays in the line.
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}
