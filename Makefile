# The two commands of the README: `make play` and `make test`.
.PHONY: play test setup build build-asan clean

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

# Tests run with no sound device and no display of their own.
test: export ALSOFT_DRIVERS = null
test: build build-asan
	@ctest --preset release -j $$(nproc)
	@ctest --preset asan -j $$(nproc)

clean:
	@rm -rf build
