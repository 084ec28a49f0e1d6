# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup configure build run test test-asan fuzz fuzz-ci fuzz-build bench soak tidy screenshots install package clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Tornel and what it loads (the runtime, Vismarc), not the tests and benchmarks.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target Tornel
	$(BUILD)/bin/Tornel

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole suite again in a build of its own with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer: any report ends the test that
# made it, so it fails. -O1 keeps the stacks readable and the run short.
ASAN_BUILD ?= build-asan
SANITIZER_ENV = QT_QPA_PLATFORM=offscreen \
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
		-DVISMARC_SANITIZE=ON -DVISMARC_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The fuzz targets of fuzz/ (libFuzzer) in a build of their own with clang 16,
# which fuzz-build installs, under AddressSanitizer and UndefinedBehaviorSanitizer;
# only the runtime, the engine, Vismarc and the targets are built. `make fuzz`
# runs each for FUZZ_SECONDS on a corpus kept in the build; `make fuzz-ci` each
# for a fixed number of inputs from the committed seeds (fuzz/run.sh).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz-build: setup
	@bash scripts/setup.sh clang-16 libclang-rt-16-dev
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DVISMARC_FUZZ=ON \
		-DVISMARC_TESTS=OFF -DVISMARC_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_BUILD) time $(FUZZ_SECONDS)
fuzz-ci: fuzz-build
	bash fuzz/run.sh $(FUZZ_BUILD) runs

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b; done

# The random-event walks of tests/soak with SOAK_EVENTS events per seed (make
# test runs them short), then bench_soak: 10,000 opens and closes of each dialog.
SOAK_EVENTS ?= 20000
soak: build
	VISMARC_RANDOM_EVENTS=$(SOAK_EVENTS) QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) \
		-R '^Seeds/Random' --output-on-failure -j $(JOBS)
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/bench_soak

# clang-tidy 16 or later (Debian 12: apt-get install clang-tidy-16); 14 cannot
# read g++ 12's <source_location>.
TIDY ?= run-clang-tidy-16
tidy: build
	$(TIDY) -p $(BUILD) -j $(JOBS) -quiet '$(CURDIR)/(engine|platform|calendar|months|demo|vismarc|client|tools|tests|bench)/'

screenshots: build
	QT_QPA_PLATFORM=offscreen bash scripts/screenshots.sh $(BUILD)

install: build
	cmake --install $(BUILD) --strip --prefix $(or $(PREFIX),$(BUILD)/install)

# The Debian packages (libformrt0.1, libvismarc-client0.1, libvismarc-dev and
# tornel), stripped, into $(BUILD) (CPack).
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
