# The two commands of the README: `make run` plays, `make test` builds and runs every test.
# Tests are built with warnings as errors and with AddressSanitizer + UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc)
RUN_DIR := build/release
TEST_DIR := build/test
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)

.PHONY: run test deps build-release build-test bench format clean

deps:
	@bash scripts/deps

$(RUN_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(RUN_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DSTREETBRAWL_BENCH=ON

$(TEST_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DSTREETBRAWL_WERROR=ON \
	  -DSTREETBRAWL_SANITIZE=ON -DSTREETBRAWL_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1" -DCMAKE_CXX_FLAGS_DEBUG="-g1"

build-release: deps $(RUN_DIR)/CMakeCache.txt
	cmake --build $(RUN_DIR) -j $(JOBS) --target streetbrawl

build-test: deps $(TEST_DIR)/CMakeCache.txt
	cmake --build $(TEST_DIR) -j $(JOBS)

run: build-release
	bash scripts/play $(RUN_DIR)/app/streetbrawl

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps $(RUN_DIR)/CMakeCache.txt
	cmake --build $(RUN_DIR) -j $(JOBS)
	bash scripts/bench $(RUN_DIR)

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
