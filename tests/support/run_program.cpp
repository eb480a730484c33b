/*
 * Runs a child program with its output captured, and manages the temporary directories used for
 * that. runProgram makes a TempDir, points the child's output at two files in it, waits for the
 * child, and reads both files back before the directory is removed on return.
 */
#include "tests/support/run_program.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sb::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "streetbrawl-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so path_ is taken from pattern
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args) {
    TempDir dir;
    const std::string outFile = dir.file("out"), errFile = dir.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Output goes to files, so a talkative child cannot block on a full pipe while the parent
    // waits.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Death by signal gives 128 plus its number: SIGKILL (9) reads as 137. A spawn error
        // leaves -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    return run;
}

}  // namespace sb::test
