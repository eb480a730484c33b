# The two commands of the README: `make run` plays, `make test` builds and runs every test.
# Tests are built with warnings as errors and with AddressSanitizer + UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc)
RUN_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)

.PHONY: run test deps deps-fuzz build-release build-test bench fuzz format clean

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

# The fuzz targets of tests/fuzz as libFuzzer programs (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer), each fuzzed for FUZZ_SECONDS from its committed corpus.
deps-fuzz:
	@bash scripts/deps fuzz

$(FUZZ_DIR)/CMakeCache.txt: | deps-fuzz
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DSTREETBRAWL_FUZZ=ON -DSTREETBRAWL_SANITIZE=ON -DSTREETBRAWL_BENCH=OFF \
	  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
	  -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only"

fuzz: deps-fuzz $(FUZZ_DIR)/CMakeCache.txt
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_programs
	bash scripts/fuzz $(FUZZ_DIR) $(FUZZ_SECONDS)

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
