// Runs the streetbrawl program as a person would, with arguments, and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace sb::test {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts `program` with `args` (no shell involved) and waits for it.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args);

// A fresh temporary directory, removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

std::string readFile(const std::string& path);

}  // namespace sb::test
