# `make run` starts the editor, `make test` runs the whole suite.
# Both install whatever is missing first (Debian 12).
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANIFRAME_WERROR=ON
# `make run` builds the program alone, and a newer compiler's new warnings
# must not keep a user from starting it: warnings are errors in the tests only.
RUN_BUILD ?= build-run
# The suite runs in the users' locale (decimal comma); install-deps generates it.
TEST_ENV = LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=offscreen

SANITIZED ?= build-sanitized
RELEASE ?= build-release
FUZZ_BUILD ?= build-fuzz
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS

.PHONY: all deps configure build run test test-sanitized fuzz bench package clean format check-format

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

run: deps
	@cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANIFRAME_TESTS=OFF >/dev/null
	@cmake --build $(RUN_BUILD) --target aniframe
	./$(RUN_BUILD)/app/aniframe

test: build
	cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure --no-tests=error

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer;
# the first report fails the run.
test-sanitized: deps
	@cmake -S . -B $(SANITIZED) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DANIFRAME_WERROR=ON \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" >/dev/null
	@cmake --build $(SANITIZED)
	cd $(SANITIZED) && $(TEST_ENV) \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure --no-tests=error

# Every benchmark, built in Release; figures are ratios measured side by side.
bench:
	@./scripts/install-deps.sh bench
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DANIFRAME_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE) --target aniframe_bench
	./$(RELEASE)/bench/aniframe_bench

# The Debian package, $(BUILD)/aniframe_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# Builds the fuzzers with clang and runs each for FUZZ_SECONDS.
FUZZ_SECONDS ?= 15
fuzz:
	@./scripts/install-deps.sh fuzz
	FUZZ_BUILD=$(FUZZ_BUILD) fuzz/run $(FUZZ_SECONDS)

# The tracked sources, as clang-format keeps them.
SOURCES = $$(git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(SOURCES)

# Fails, naming the lines, when a tracked source is not formatted.
check-format:
	@./scripts/install-deps.sh format
	@clang-format --dry-run -Werror $(SOURCES)

# Every build tree the targets above make.
clean:
	rm -rf $(BUILD) $(RUN_BUILD) $(SANITIZED) $(RELEASE) $(FUZZ_BUILD)
