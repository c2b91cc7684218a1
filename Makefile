# Two commands do everything: `make run` and `make test`.
JOBS ?= $(shell nproc)
PORT ?= 40404

.PHONY: deps run test bench fuzz debug asan release clean

deps:
	@scripts/deps

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: debug
	@scripts/run build/debug $(PORT)

test: debug asan
	ctest --preset debug -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS (default 60).
fuzz: deps
	@JOBS=$(JOBS) scripts/fuzz

bench: release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
