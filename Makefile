# A thin front to CMake: the build itself is described in CMakeLists.txt and
# CMakePresets.json, and each kind of build is one workflow preset there
# (cmake --workflow --preset NAME), in a folder of its own. Each target first
# asks scripts/packages.sh for what it needs: make run and make test install
# it (as root, or through sudo); the others name the command and stop.

# The tree this Makefile is in, whatever folder make was started from.
TOP := $(patsubst %/,%,$(dir $(abspath $(lastword $(MAKEFILE_LIST)))))
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
TARGETS ?= $(shell sh scripts/targets.sh name)
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)
NEEDS = sh scripts/packages.sh --check

.PHONY: all program run test sanitize coverage fuzz lint bench install uninstall clean windows test-windows zip-windows dos test-dos zip-dos test-cross package reproducible

all: program

# The program alone, in build/: no GoogleTest needed. Once make test has
# configured build/ with its tests, they stay configured.
program:
	@$(NEEDS) program
	@test -f build/CMakeCache.txt || cmake --preset program
	cmake --build build --target encircle

run:
	@sh scripts/packages.sh --install program
	@$(MAKE) --no-print-directory program
	./build/encircle

test:
	@sh scripts/packages.sh --install test
	cmake --workflow --preset default

sanitize:
	@$(NEEDS) sanitize
	cmake --workflow --preset sanitize

# Windows: cross-built with mingw-w64, tested under Wine. The zip is built
# in a folder of its own, with no tests: it needs no Wine.
windows:
	@$(NEEDS) windows
	cmake --preset windows
	cmake --build --preset windows

test-windows:
	@$(NEEDS) test-windows
	cmake --workflow --preset windows

zip-windows:
	@$(NEEDS) zip-windows
	cmake --workflow --preset zip-windows

# MS-DOS: ENCIRCLE.EXE, built with clang and lld, tested in DOSBox, and its
# FreeDOS package.
dos:
	@$(NEEDS) dos
	cmake --workflow --preset dos

test-dos:
	@$(NEEDS) test-dos
	cmake --workflow --preset test-dos

zip-dos: dos
	cmake --build --preset dos --target encircle_dos_zip

# Other Linux architectures (cmake/linux-targets.txt): cross-built, tested
# under emulation, and compared byte for byte with the native program.
test-cross: program
	JOBS=$(JOBS) sh scripts/test-cross.sh $(TARGETS)

# The Debian package (ARCH=arm64, or another Debian architecture of
# cmake/linux-targets.txt, cross-builds it; the script first checks what
# that needs), and a check that the same commit builds the same bytes.
package:
	sh scripts/package.sh $(ARCH)

reproducible:
	@$(NEEDS) reproducible
	sh scripts/reproducible.sh

coverage:
	@$(NEEDS) coverage
	sh scripts/coverage.sh

fuzz:
	@$(NEEDS) fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) sh scripts/fuzz.sh

lint:
	@$(NEEDS) lint
	cmake --preset default
	cmake --build --preset default
	sh scripts/lint.sh

bench:
	@$(NEEDS) bench
	sh bench/run.sh

# DESTDIR and PREFIX mean the same to both. The install keeps a record of
# what it wrote, in build/; the uninstall removes only files that still
# hold those bytes, and refuses another PREFIX or DESTDIR than the
# record's. After make clean, it removes what an install to PREFIX
# writes, where the bytes are the same.
install:
	@sh scripts/install.sh --check "$(PREFIX)"
	@$(MAKE) --no-print-directory program
	@sh scripts/install.sh build "$(PREFIX)" build/install-record.txt

uninstall:
	@$(NEEDS) program
	@sh scripts/uninstall.sh build "$(PREFIX)" build/install-record.txt

# Every folder a target or the README makes, in this tree wherever make
# was started: the build folders (build, build-*, the README's plain out/).
# What debhelper makes in debian/, scripts/package.sh has dh_clean remove
# as it ends.
clean:
	rm -rf "$(TOP)/build" "$(TOP)"/build-* "$(TOP)/out"
