// The controls file: keys, gamepad buttons, the joystick and the focus control.
#include <vector>

#include "engine/host/control_bindings.hpp"

#include "tests/fuzz/fuzz_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<sb::LoadError> errors;
    (void)sb::ControlBindings::parse(sb::fuzz::textOf(data, size), "settings/controls.json", errors);
    return 0;
}
