# Set-up, build and test in one step each; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
FILE ?=
PREFIX ?= /usr/local
FUZZ_TIME ?= 60
FUZZ_TARGET ?= read_image_fuzz
CMAKE_FLAGS ?=

.PHONY: all deps deps-gui configure build run test install fuzz bench clean format

all: build

deps:
	./scripts/install-deps.sh

deps-gui:
	./scripts/install-deps.sh --gui

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps-gui build
	./scripts/run-viewer.sh $(BUILD)/bin/kezview $(FILE)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The programs, the menu entry, the icon and kezconv's manual page under PREFIX.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, for FUZZ_TIME seconds.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DKEZ_FUZZ=ON -DKEZ_GUI=OFF -DKEZ_TESTS=OFF -DKEZ_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGET)
	./scripts/run-fuzz.sh build-fuzz/bin/$(FUZZ_TARGET) fuzz/corpus/$(FUZZ_TARGET) $(FUZZ_TIME)

bench: build
	$(BUILD)/bin/kez_bench $(BENCH_ARGS)

format:
	find core readers writers ops app tools cli tests bench fuzz \
	    -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-fuzz
