// A private X display for window tests and benchmarks: starts Xvfb on a display number it finds free,
// points DISPLAY at it, and stops it again. Mesa's software GL renders OpenGL ES 3 there.
#pragma once

#include <string>

#include <sys/types.h>

namespace sb::test {

class XvfbDisplay {
  public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool running() const { return pid_ > 0; }
    // Why the display did not start.
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace sb::test
