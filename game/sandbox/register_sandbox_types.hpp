// The sandbox scene's component types.
#pragma once

namespace sb::sandbox {

void registerSandboxTypes();

}  // namespace sb::sandbox
