/*
 * Forks a child whose standard output feeds a pipe, reads that pipe to its end, and only then
 * waits for the exit status. The order matters: a child that fills the pipe blocks in its write,
 * and a parent already waiting would never empty it.
 */
#include "Spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::bench {

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& directory, std::string* output)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        // Qt's warnings about the desktop session would drown the figures;
        // a failure still shows in the exit status.
        int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::close(quiet);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        if (::chdir(directory.c_str()) == 0)
            ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    ssize_t got;
    // Drained even without an output, so the child never blocks on a full pipe.
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        if (output)
            output->append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    // After a failed fork no writer is left, so the loop above ended at once.
    if (child < 0)
        return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace velmora::bench
