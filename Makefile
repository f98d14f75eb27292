# The two commands of the README: `make play` and `make test`; `make package` builds the Debian
# package into build/release/package/.
.PHONY: play test package setup build build-asan clean

setup:
	@scripts/setup

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

play: build
	@./build/release/lumora

package: build
	@cmake --build --preset release --target package

# Tests run with no sound device and no display of their own. The package's check builds the
# Debian package from the release build and runs last, on its own.
test: export ALSOFT_DRIVERS = null
test: build build-asan
	@ctest --preset release -j $$(nproc) -LE '^package$$'
	@ctest --preset asan -j $$(nproc)
	@ctest --preset release -L '^package$$'

clean:
	@rm -rf build
