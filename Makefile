# A thin front to CMake: the build itself is described in CMakeLists.txt and
# CMakePresets.json, and each kind of build is one workflow preset there
# (cmake --workflow --preset NAME), in a folder of its own.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
TARGETS ?= s390x aarch64 armhf i686
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)

.PHONY: all run test sanitize coverage fuzz lint bench install uninstall clean windows test-windows zip-windows dos test-dos zip-dos test-cross package reproducible

all: build/CMakeCache.txt
	cmake --build --preset default

build/CMakeCache.txt:
	cmake --preset default

run: all
	./build/encircle

test:
	cmake --workflow --preset default

sanitize:
	cmake --workflow --preset sanitize

# Windows: cross-built with mingw-w64, tested under Wine.
windows:
	cmake --workflow --preset windows

test-windows: windows
	JOBS=$(JOBS) sh scripts/test-windows.sh

zip-windows: windows
	cd build-windows && cpack

# MS-DOS: ENCIRCLE.EXE, built with clang and lld, tested in DOSBox, and its
# FreeDOS package.
dos:
	cmake --workflow --preset dos

test-dos:
	cmake --workflow --preset test-dos

zip-dos: dos
	cmake --build --preset dos --target encircle_dos_zip

# Other Linux architectures: cross-built, tested under emulation, and
# compared byte for byte with the native program.
test-cross: all
	JOBS=$(JOBS) sh scripts/test-cross.sh $(TARGETS)

# The Debian package (ARCH=arm64, armhf, s390x or i386 cross-builds it), and
# a check that the same commit builds the same bytes.
package:
	sh scripts/package.sh $(ARCH)

reproducible:
	sh scripts/reproducible.sh

coverage:
	sh scripts/coverage.sh

fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) sh scripts/fuzz.sh

lint: all
	sh scripts/lint.sh

bench:
	sh bench/run.sh

install: all
	cmake --install build --prefix "$(PREFIX)"

# What the last install from build/ put in place, as its manifest lists it.
uninstall:
	sh scripts/uninstall.sh build/install_manifest.txt

# Every folder a target or the README makes: the build folders (build,
# build-*, the README's plain out/) and what debhelper leaves in debian/.
clean:
	rm -rf build build-* out debian/.debhelper debian/encircle debian/files \
		debian/*.substvars debian/*.debhelper.log debian/debhelper-build-stamp
