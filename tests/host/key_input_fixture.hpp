// A World test that hands input to InterfaceInput one frame at a time, as a window host does: keys
// pressed and released, taps, and whole frames of input.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/host/interface_input.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {

class KeyInputTest : public WorldTest {
  protected:
    // One frame with these keys pressed (true) or released (false).
    void keys(std::vector<std::pair<Key, bool>> events, bool repeat = false) {
        InputEvents in;
        for (auto [key, pressed] : events) in.keys.push_back({key, pressed, repeat});
        deliver(in);
    }
    void tap(Key key) {
        keys({{key, true}});
        keys({{key, false}});
    }
    void deliver(const InputEvents& in) {
        input_->deliver(in);
        frames(1);
    }

    std::unique_ptr<InterfaceInput> input_;
};

}  // namespace sb::test
