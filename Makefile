# A thin front to CMake: the build itself is described in CMakeLists.txt and
# CMakePresets.json, and each kind of build is one workflow preset there
# (cmake --workflow --preset NAME), in a folder of its own. Each target first
# asks scripts/packages.sh for what it needs: make run and make test install
# it (as root, or through sudo); the others name the command and stop.

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
TARGETS ?= $(shell sh scripts/targets.sh name)
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)
NEEDS = sh scripts/packages.sh --check
# The web edition's test tools, as tests/web/package-lock.json pins them.
WEB_TOOLS = cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null

.PHONY: all help manual program run test sanitize coverage fuzz lint bench install uninstall clean windows test-windows zip-windows dos test-dos zip-dos web test-web bench-web test-cross package dist rpm release reproducible

all: program  ## the program, build/encircle (the default)

# The program alone, in build/: no GoogleTest needed. Once make test has
# configured build/ with its tests, they stay configured.
program:  ## the program alone, build/encircle, with no tests
	@$(NEEDS) program
	@test -f build/CMakeCache.txt || cmake --preset program
	cmake --build build --target encircle

run:  ## installs what it needs, builds the program and starts it
	@sh scripts/packages.sh --install program
	@$(MAKE) --no-print-directory program
	./build/encircle

# The tests say little when they pass: the count, and where the log is.
test:  ## installs what it needs, builds and runs every test
	@sh scripts/packages.sh --install test
	@sh scripts/test-quietly.sh default build

sanitize:  ## the tests under AddressSanitizer and UBSan
	@$(NEEDS) sanitize
	@sh scripts/test-quietly.sh sanitize build-sanitize

# The manual page, as the build fills in its version: with man where it is
# installed, else through nroff.
manual:  ## shows the manual page
	@sh scripts/packages.sh --install manual
	@$(MAKE) --no-print-directory program >/dev/null
	@if command -v man >/dev/null 2>&1; then man -l build/encircle.1; else nroff -man build/encircle.1 | $${PAGER:-more}; fi

# Windows: cross-built with mingw-w64, tested under Wine. The zip is built
# in a folder of its own, with no tests: it needs no Wine.
windows:  ## the Windows program, cross-built with mingw-w64
	@$(NEEDS) windows
	cmake --preset windows
	cmake --build --preset windows

test-windows:  ## the Windows program and its tests under Wine
	@$(NEEDS) test-windows
	@sh scripts/test-quietly.sh windows build-windows

zip-windows:  ## the Windows zip: the program and its texts
	@$(NEEDS) zip-windows
	cmake --workflow --preset zip-windows

# MS-DOS: ENCIRCLE.EXE, its FreeDOS package and the tests' launcher, built
# in build-dos/ by clang and lld (cmake/dos-i386.cmake); then tested from
# this machine, in DOSBox, by a host build in build-dos-tests/.
dos:  ## the MS-DOS program, ENCIRCLE.EXE, built with clang
	@$(NEEDS) dos
	cmake --workflow --preset dos

test-dos:  ## the MS-DOS program and its tests in DOSBox
	@$(NEEDS) test-dos
	@cmake --workflow --preset dos >/dev/null
	@sh scripts/test-quietly.sh dos-tests build-dos-tests

zip-dos:  ## the FreeDOS package of the MS-DOS program
	@$(NEEDS) zip-dos
	cmake --workflow --preset dos

# The web edition: build-web/encircle.html, the module and its page in one
# file (cmake/wasm32.cmake). Its tests compare the module with the native
# program and run the page in headless Chromium and Firefox, driven by the
# puppeteer-core that tests/web/package-lock.json pins.
web:  ## the web edition, build-web/encircle.html
	@$(NEEDS) web
	cmake --workflow --preset web

test-web:  ## the web edition and its tests in node and browsers
	@$(NEEDS) test-web
	@sh scripts/test-quietly.sh default build >/dev/null
	@$(WEB_TOOLS)
	@sh scripts/test-quietly.sh web build-web

# The web edition's figures, in headless Chromium and Firefox, and
# Lighthouse's scores, which have a lock of their own; not a test.
bench-web: web  ## the page's size and times, long lines, heap, Lighthouse
	@$(NEEDS) test-web
	@$(WEB_TOOLS)
	@cd tests/web/audit && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null
	node tests/web/bench.mjs build-web/encircle.html build-web/encircle.wasm build-web/bench
	node tests/web/audit/audit.mjs build-web/encircle.html build-web/bench

# Other Linux architectures (cmake/linux-targets.txt): cross-built, tested
# under emulation, and compared byte for byte with the native program.
test-cross: program  ## builds and tests each Linux of cmake/linux-targets.txt
	JOBS=$(JOBS) sh scripts/test-cross.sh $(TARGETS)

# The Debian package (ARCH=arm64, or another Debian architecture of
# cmake/linux-targets.txt, cross-builds it; the script first checks what
# that needs), and a check that the same commit builds the same bytes.
package:  ## the Debian package (ARCH=arm64 for another)
	sh scripts/package.sh $(ARCH)

# The release: the source tarball of the last commit (in a tarball's tree,
# of that tree's files), the rpm built from it, and every download with its
# checksum.
dist:  ## the source tarball, build-dist/encircle-VERSION.tar.gz, tested
	@$(NEEDS) dist
	@sh scripts/git-tree.sh dist "make dist makes the tarball from a commit and tests it against it" || exit 1
	@sh scripts/dist.sh >/dev/null
	sh tests/dist_test.sh build-dist/encircle-*.tar.gz build-dist/check

rpm:  ## the rpm, built from the tarball into build-rpm/, and checked
	@$(NEEDS) rpm
	@sh scripts/dist.sh >/dev/null
	sh scripts/rpm.sh build-dist/encircle-*.tar.gz

release:  ## every download and SHA256SUMS, in build-release/
	@$(NEEDS) release
	sh scripts/release.sh

reproducible:  ## builds the release twice and compares the bytes
	@$(NEEDS) reproducible
	sh scripts/reproducible.sh

coverage:  ## line and branch coverage of both builds, with a floor
	@$(NEEDS) coverage
	sh scripts/coverage.sh

fuzz:  ## the fuzz targets, FUZZ_SECONDS each
	@$(NEEDS) fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) sh scripts/fuzz.sh

lint:  ## clang-format and clang-tidy over the tree
	@$(NEEDS) lint
	cmake --preset default
	cmake --build --preset default
	sh scripts/lint.sh

bench:  ## instructions, time and memory beside small programs
	@$(NEEDS) bench
	sh bench/run.sh

# DESTDIR and PREFIX mean the same to both, and reach the script through
# the environment, so that no character of theirs is read by the shell.
# The uninstall removes what an install of this build to PREFIX writes,
# where it holds those very bytes and no link is on its way, and then the
# folders that the install recorded in build/ as its own, once empty.
export PREFIX
install:  ## installs to PREFIX (default /usr/local), DESTDIR staged
	@sh scripts/install.sh check "$$PREFIX" build
	@$(MAKE) --no-print-directory program
	@sh scripts/install.sh install build "$$PREFIX"

uninstall:  ## removes what that install wrote, and nothing else
	@$(NEEDS) program
	@sh scripts/install.sh uninstall build "$$PREFIX"

# Every folder a target makes, in this tree wherever make was started:
# scripts/clean.sh names them. The tree is the folder of this Makefile,
# links resolved (a link to it elsewhere names this tree, not the link's
# folder), found from its own name, which make's words would split at a
# blank: it reaches the shell through the environment, whole, and the
# folder it names must be this tree.
export ENCIRCLE_MAKEFILE := $(MAKEFILE_LIST)
FIND_TOP = mf=$${ENCIRCLE_MAKEFILE\# }; mf=$$(readlink -f -- "$$mf") && \
	top=$$(cd -- "$$(dirname -- "$$mf")" 2>/dev/null && pwd) && \
	[ -f "$$mf" ] && [ -f "$$top/CMakeLists.txt" ] || \
	{ echo "make: cannot tell this tree's folder from the Makefile's name '$$mf'; nothing was done" >&2; exit 1; }
clean:  ## removes the build folders of this tree
	@$(FIND_TOP); sh "$$top/scripts/clean.sh" "$$top"

# Each target beside its own line of help.
help:  ## this list
	@$(FIND_TOP); sed -n 's/^\([a-z-]*\):.*\#\#  *\(.*\)$$/\1 \2/p' "$$top/Makefile" | \
	awk '{ name = $$1; $$1 = ""; printf "  make %-13s%s\n", name, $$0 }'
