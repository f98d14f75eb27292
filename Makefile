# The two commands of the README: `make play` and `make test`.
.PHONY: play test setup build build-asan clean

export ALSOFT_DRIVERS ?= null

setup:
	@scripts/setup

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

play: build
	@echo "Lumora: the window is not built yet, so the game runs headless for 60 s of game time and reports as it goes."
	@./build/release/lumora --headless --frames 3600 --report-every 600

test: build build-asan
	@ctest --preset release
	@ctest --preset asan

clean:
	@rm -rf build
