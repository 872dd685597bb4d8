# The two commands: `make run` builds and starts the game, `make test` builds and runs every test.
# Both install what is missing first.
.PHONY: run test build release deps bench clean

PRESET ?= dev
JOBS ?= $(shell nproc)

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: release
	./build/release/swish $(ARGS)

test: build
	ctest --preset $(PRESET)

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
